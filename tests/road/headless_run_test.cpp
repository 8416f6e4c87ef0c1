/*
 * Drives a session with small text scripts of taps, drags, typing and waits, then checks the exit
 * status, the failure message and the state left behind. All the tests but the last build a
 * Session on the virtual clock and look straight at its objects, the device or the files it wrote.
 * What one script does to a session is still there for the next one in the same test, so the order
 * of the calls matters. The last test goes through run_lendora instead, with script files on disk,
 * and sees no more than exit statuses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "build_paths.h"
#include "cli/run.h"
#include "cli/script_runner.h"
#include "cli/session.h"
#include "platform/core/trace.h"
#include "platform/device/device.h"
#include "platform/display/clip.h"
#include "platform/speech/audio_source.h"
#include "tests/road/stand_in_scene.h"

using namespace cli;
using road::build_stand_in_scene;

namespace {

Settings headless_settings() {
  Settings s;
  s.mode = RunMode::headless;
  s.shots_dir = testing::TempDir() + "lendora_shots";
  return s;
}

// The name t.script given to the parser comes back at the front of failure messages, which the
// tests below compare in full. A parse error is reported with EXPECT, since ASSERT cannot be used
// in a function that returns a value, and the early return keeps the empty script from being
// dereferenced.
ScriptResult run_text(Session& session, std::string_view text) {
  auto parsed = parse_script(text, "t.script");
  EXPECT_TRUE(parsed.script) << parsed.error;
  if (!parsed.script) return {};
  return run_script(session, *parsed.script);
}

std::string write_temp(const std::string& name, std::string_view text) {
  std::string path = testing::TempDir() + name;
  // The unnamed stream is closed at the end of this statement, so the text is on disk before the
  // path is returned. Binary mode keeps the line ends as written.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

}  // namespace

TEST(HeadlessRun, ScriptDrivesTapsDragsAndSwipesIntoTheRightObjects) {
  Session session(headless_settings(), platform::ClockKind::virtual_clock, build_stand_in_scene);
  auto star = session.find("star");
  ASSERT_TRUE(star);
  double star_x = star->x();
  // The panel starts on frame 1, so two swipes left reach frame 3, named by its label here, and
  // one swipe right goes back to frame 2, named by its number.
  ScriptResult r = run_text(session,
                            "wait 100\n"
                            "drag star to 300 600\n"
                            "swipe left\n"
                            "swipe left\n"
                            "expect panel frame three visible\n"
                            "swipe right\n"
                            "expect panel frame 2\n");
  EXPECT_EQ(0, r.exit_status) << r.message;
  EXPECT_NE(star_x, star->x());
  // Three swipes ran after the drag, yet the pointer must still read the x at which the drag
  // ended.
  platform::Point centre = session.stage().pointer();
  EXPECT_EQ(300, centre.x);
  // The star followed the finger by the offset at which it was grabbed.
  platform::Rect b = star->bounds_in(nullptr);
  EXPECT_TRUE(b.contains(300, 600)) << b.x << "," << b.y;
  // Let go over the panel, which lies above it: the star stays where it was left.
  EXPECT_EQ(0, run_text(session, "drag star to 800 540\ntap name_field\n").exit_status);
  // The rectangle is a copy taken before the second drag, so it has to be read again.
  b = star->bounds_in(nullptr);
  EXPECT_TRUE(b.contains(800, 540)) << b.x << "," << b.y;
}

TEST(HeadlessRun, ScriptTapsAndTypesIntoTheRightFields) {
  Session session(headless_settings(), platform::ClockKind::virtual_clock, build_stand_in_scene);
  // The tap at 5 5 must miss the counter, which stays at 2. The field goes from Mia to Miax, back
  // to Mia with Backspace, then gains a space and "& Leo" before Enter updates the greeting.
  ScriptResult r = run_text(session,
                            "tap counter\n"
                            "tap counter\n"
                            "tap 5 5\n"
                            "expect counter/label text \"Taps: 2\"\n"
                            "tap name_field\n"
                            "type Mia\n"
                            "key x\n"
                            "key Backspace\n"
                            "key Space\n"
                            "type \"& Leo\"\n"
                            "key Enter\n"
                            "expect name_field text \"Mia & Leo\"\n"
                            "expect greeting text \"Hi, Mia & Leo!\"\n"
                            "wait 50\n");
  EXPECT_EQ(0, r.exit_status) << r.message;
  // Enter has not closed the keyboard; taking the focus away below does.
  EXPECT_TRUE(platform::device::keyboard().active);
  session.stage().set_focus(nullptr);
  session.wait(50);
  EXPECT_FALSE(platform::device::keyboard().active) << "the keyboard goes with the focus";
}

TEST(HeadlessRun, FailedExpectEndsTheRunNamingItsLine) {
  Session session(headless_settings(), platform::ClockKind::virtual_clock, build_stand_in_scene);
  ScriptResult r = run_text(session,
                            "wait 10\n"
                            "# a comment\n"
                            "expect panel frame two\n"
                            "tap counter\n");
  EXPECT_EQ(1, r.exit_status);
  EXPECT_EQ(2, r.lines_run);
  EXPECT_EQ("t.script:3: expect panel frame two failed: panel is on frame 1 (label \"one\")", r.message);

  struct Case {
    std::string line;
    std::string message;
  };
  // The cases share one session, and "type hello" relies on no field having the focus, so a case
  // that taps a field must not be put before it.
  std::vector<Case> cases = {
      {"expect nothing_here",
       "no nothing_here in the stage (children: title, counter, star, name_field, greeting, panel, ball)"},
      {"expect counter/label[3]", "no label[3] in counter (children: label)"},
      {"expect counter/label/x", "no x in counter/label (it holds no children)"},
      {"expect title text \"Hi\"", "title has text \"Hello from lendora\""},
      {"expect star text \"x\"", "star is not a text field"},
      {"key Hyper", "no key is called 'Hyper'"},
      {"expect panel absent", "panel is there"},
      {"expect star hidden", "star is visible"},
      {"expect star frame 1", "star is not a clip with frames"},
      {"type hello", "no input field has the focus (tap one first)"},
      {"say /no/such.wav", "no sound file /no/such.wav"},
  };
  for (const auto& c : cases) {
    ScriptResult one = run_text(session, c.line);
    EXPECT_EQ(1, one.exit_status) << c.line;
    // The failing line is repeated word for word between its position and the reason, as in
    // "t.script:1: key Hyper failed: no key is called 'Hyper'".
    EXPECT_EQ("t.script:1: " + c.line + " failed: " + c.message, one.message);
  }
}

TEST(HeadlessRun, ObjectsArePickedByClassAndPosition) {
  Session session(headless_settings(), platform::ClockKind::virtual_clock, build_stand_in_scene);
  auto extra = std::make_shared<platform::Container>();
  extra->set_name("star");
  extra->set_class_name("demo_scene.big_star");
  session.stage().add_child(extra);
  // Positions count from 0: the scene's own star is star[0], and this one, added to the stage
  // later, is star[1].
  EXPECT_EQ(extra, session.find("star[1]"));
  EXPECT_EQ(extra, session.find("@big_star"));
  EXPECT_EQ(extra, session.find("@demo_scene.big_star"));
  // Here the position is among all the children of the stage: title is #0 and counter #1.
  EXPECT_EQ(session.find("counter"), session.find("#1"));
  // After @ the class counts, with or without its package, and not the object's name. Part of a
  // class name is not enough either, or big_star would match.
  EXPECT_FALSE(session.find("@star"));
}

TEST(HeadlessRun, HiddenObjectsCannotBeTapped) {
  Session session(headless_settings(), platform::ClockKind::virtual_clock, build_stand_in_scene);
  session.find("panel")->set_visible(false);
  // The page itself is not switched off; the message has to name the parent that hides it. The run
  // ends at this tap, so the expect on the second line is tried again below in a script of its
  // own.
  ScriptResult r = run_text(session, "tap panel/page\nexpect panel hidden\n");
  EXPECT_EQ("t.script:1: tap panel/page failed: panel/page is hidden (panel has visible = false)", r.message);
  EXPECT_EQ(0, run_text(session, "expect panel hidden").exit_status);
}

TEST(HeadlessRun, SaidFilesQueueForTheRecogniser) {
  Session session(headless_settings(), platform::ClockKind::virtual_clock);
  std::string wav = testing::TempDir() + "said.wav";
  {
    // A 22050 Hz mono WAV of 0.1 s of silence.
    std::ofstream out(wav, std::ios::binary);
    // The number's bytes go out as they lie in memory, which gives the little-endian order WAV
    // needs on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t samples = 2205;
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of header and 2205 * 2 = 4410 bytes
    // of samples make 4446.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    // Bytes per second: 22050 samples of 2 bytes each.
    u32(44100);
    u16(2);
    u16(16);
    out << "data";
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) u16(0);
  }
  // The stream was closed with the block above, so the file is complete when the script opens it.
  EXPECT_EQ(0, run_text(session, "say " + wav).exit_status);
  // The cast gives null if the default source is not a queue, and the test then stops before using
  // it.
  auto queue = std::dynamic_pointer_cast<platform::QueueAudioSource>(platform::default_speech_audio_source());
  ASSERT_TRUE(queue);
  EXPECT_EQ(1u, queue->pending());
}

TEST(HeadlessRun, LongWaitsTakeNoRealTime) {
  Session session(headless_settings(), platform::ClockKind::virtual_clock, build_stand_in_scene);
  int frames = 0;
  session.stage().add_listener(platform::event::enter_frame, [&](platform::Event&) { ++frames; });
  ScriptResult r = run_text(session, "wait 60000\n");
  EXPECT_EQ(0, r.exit_status);
  // The clock starts at 0 and building the scene takes none of its time, so the wait alone
  // accounts for the full minute.
  EXPECT_EQ(60000, session.runtime().now_ms());
  // 60 seconds at 24 frames a second.
  EXPECT_EQ(1440, frames);
}

TEST(HeadlessRun, TiltRollsTheBall) {
  Session session(headless_settings(), platform::ClockKind::virtual_clock, build_stand_in_scene);
  auto ball = session.find("ball");
  // The x is kept as a number because ball is the live object and moves with the script.
  double x = ball->x();
  EXPECT_EQ(0, run_text(session, "tilt 0.5 0\nwait 500\ntilt 0 0\n").exit_status);
  EXPECT_GT(ball->x(), x + 50);
}

TEST(HeadlessRun, ShotsAreWrittenAtTheStageSize) {
  Settings s = headless_settings();
  s.screen_width = 640;
  s.screen_height = 480;
  // A first.png left by an earlier run would otherwise satisfy the check for the file.
  std::filesystem::remove_all(s.shots_dir);
  Session session(s, platform::ClockKind::virtual_clock, build_stand_in_scene);
  EXPECT_EQ(0, run_text(session, "shot first\n").exit_status);
  std::string path = s.shots_dir + "/first.png";
  ASSERT_TRUE(std::filesystem::exists(path));
  std::ifstream in(path, std::ios::binary);
  // A PNG opens with 8 bytes of signature, then the length and type of its first chunk, 4 bytes
  // each; width and height follow at 16 and 20. The bytes are unsigned so that values from 128 up
  // do not turn negative when shifted and joined: 640 is 0, 0, 2, 128, and 2 * 256 + 128 = 640.
  unsigned char header[24];
  in.read(reinterpret_cast<char*>(header), 24);
  auto be32 = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  EXPECT_EQ(640, be32(16));
  EXPECT_EQ(480, be32(20));
}

TEST(HeadlessRun, TheDocumentedExampleScriptHolds) {
  Session session(headless_settings(), platform::ClockKind::virtual_clock, build_stand_in_scene);
  ScriptResult r = run_script_file(session, std::string(build_paths::source) + "/docs/example.script");
  EXPECT_EQ(0, r.exit_status) << r.message;
}

TEST(HeadlessRun, ExecutableRunsAScriptAndReportsItsExitStatus) {
  // The application starts on a first start's login screen.
  std::string good = write_temp("good.script", "wait 5000\nexpect main/login_main_class/panel_var visible\n");
  // Nobody logs in during the good script, so with the same storage the container cannot be there
  // and this expect fails.
  std::string bad = write_temp("bad.script", "wait 1000\nexpect main/container\n");
  std::string shots = testing::TempDir() + "lendora_exe_shots";
  std::string storage = testing::TempDir() + "lendora_exe_storage";
  // Stored files from an earlier run could take the application past the login screen the good
  // script expects.
  std::filesystem::remove_all(storage);
  EXPECT_EQ(0, run_lendora({"--headless", "--script", good, "--shots", shots, "--storage", storage}));
  platform::TraceCapture trace;
  EXPECT_EQ(1, run_lendora({"--headless", "--script", bad, "--shots", shots, "--storage", storage}));
  // Arguments that cannot be used give 2, while a script that fails or cannot be found gives 1.
  EXPECT_EQ(2, run_lendora({"--screen", "big"}));
  EXPECT_EQ(1, run_lendora({"--headless", "--script", testing::TempDir() + "missing.script"}));
}
