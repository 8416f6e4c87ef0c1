/*
 * Checks how a practice screen waits for a spoken answer, gives up on time, and judges each try
 * once. The system's text selects a timer plan, and the fixture replaces that shared text for each
 * case and restores it afterwards, while a simulated runtime moves the clock. Answers arrive as
 * manager events handed straight to the screen, before or after the give-up. Further tests cover
 * the pure text helpers of the sentence screen, the tags of the word screen, and what a release of
 * the record button does to pending tweens. A runtime has to exist before a screen is made or a
 * timer started.
 */
#include "app/say_preschool_package/speech_practice_frame.h"

#include <gtest/gtest.h>

#include "app/ManagerEvent.h"
#include "app/misc_package/statics.h"
#include "app/say_preschool_package/sente_speech_class.h"
#include "app/say_preschool_package/words_speech_class.h"
#include "platform/core/runtime.h"
#include "platform/display/clip.h"
#include "platform/display/events.h"
#include "platform/tween/tween_engine.h"

namespace {

using lendora::ManagerEvent;
using lendora::speech_practice_frame;

// The texts carry versions and other words around the system's name, so the plan depends on a part
// of the text, not on the whole. An unknown system and an empty text share one plan, which gives
// up at tick 1 although it has 3 ticks.
TEST(SpeechPracticeFrame, TheAnswerTimerFollowsTheSystemsText) {
  struct Case {
    const char* os;
    int ticks, give_up_at;
    bool stop_listen;
  } cases[] = {{"iPhone OS 17.2", 14, 14, true},
               {"Linux 6.1 (Android)", 3, 3, false},
               {"Windows", 3, 1, false},
               {"", 3, 1, false}};
  for (const auto& c : cases) {
    auto plan = speech_practice_frame::timer_plan_for(c.os);
    EXPECT_EQ(c.ticks, plan.ticks) << c.os;
    EXPECT_EQ(c.give_up_at, plan.give_up_at) << c.os;
    EXPECT_EQ(c.stop_listen, plan.stop_listen_each_tick) << c.os;
  }
}

TEST(SpeechPracticeFrame, StoredNumbersReadAsWholeNumbers) {
  // Text and numbers both convert. Text that is no number and an empty value both give 0, so a
  // caller cannot tell them from a stored zero. The last case is 2^32 + 1, which wraps to 1.
  EXPECT_EQ(12, speech_practice_frame::whole(platform::Value(std::string("12"))));
  EXPECT_EQ(13, speech_practice_frame::whole(platform::Value(13.0)));
  EXPECT_EQ(0, speech_practice_frame::whole(platform::Value(std::string("none"))));
  EXPECT_EQ(0, speech_practice_frame::whole(platform::Value()));
  // Beyond 32 bits: wrapped, never undefined.
  EXPECT_EQ(1, speech_practice_frame::whole(platform::Value(std::string("4294967297"))));
}

class FrameTimer : public ::testing::Test {
 protected:
  // The system's text is a static shared by every test in the process, so a value left behind
  // would change the timer plan of later tests.
  void TearDown() override { lendora::statics::CURRENT_OS_STATIC = saved_; }
  // The result is the common base type, which lets one test body run the same steps on the word
  // screen and on the sentence screen.
  static std::shared_ptr<speech_practice_frame> make_screen(bool words) {
    if (words) return std::make_shared<lendora::words_speech_class>("/nowhere");
    return std::make_shared<lendora::sente_speech_class>("/nowhere");
  }
  platform::Runtime runtime;
  // This initializer runs while the fixture is built, before a test body overwrites the static, so
  // it holds the value to restore.
  std::string saved_ = lendora::statics::CURRENT_OS_STATIC;
};

// The times are whole ticks of 1150 ms: 14 ticks make 16100, 3 make 3450, and 1 makes 1150,
// matching give_up_at in the plans above.
TEST_F(FrameTimer, NoAnswerGivesUpAtTheSystemsTimeAndCountsOneTry) {
  struct Case {
    const char* os;
    double give_up_ms;
  } cases[] = {{"iPhone OS", 16100}, {"Linux", 3450}, {"other", 1150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.os);
    lendora::statics::CURRENT_OS_STATIC = c.os;
    // A new screen for each system starts with no tries and no armed timer, so the counts below
    // belong to this case alone.
    auto screen = std::make_shared<lendora::words_speech_class>("/nowhere");
    screen->start_timer_function();
    // The clock stops 10 ms short of the deadline and then moves 10 ms past it, which pins the
    // give-up to a 20 ms window.
    runtime.advance(c.give_up_ms - 10);
    EXPECT_TRUE(screen->timer_armed());
    EXPECT_EQ(0, screen->current_num_of_tries_var);
    runtime.advance(20);
    EXPECT_FALSE(screen->timer_armed());
    EXPECT_EQ(1, screen->current_num_of_tries_var);
    // Another 20 seconds is longer than any of the plans, so a timer that went on ticking would
    // show up as a second try.
    runtime.advance(20000);
    EXPECT_EQ(1, screen->current_num_of_tries_var) << "judged once";
  }
}

TEST_F(FrameTimer, AnAnswerStopsTheTimerAndIsJudgedOnce) {
  lendora::statics::CURRENT_OS_STATIC = "Linux";
  for (bool words : {true, false}) {
    SCOPED_TRACE(words ? "words" : "sentences");
    auto screen = make_screen(words);
    screen->start_timer_function();
    // One second is well before the 3450 ms give-up for this system, so the timer is still armed
    // when the answer comes.
    runtime.advance(1000);
    screen->sr_manager_status_function(ManagerEvent(ManagerEvent::TYPE_ON_RESULT, 0, "cat"));
    EXPECT_FALSE(screen->timer_armed());
    EXPECT_EQ(1, screen->current_num_of_tries_var);
    EXPECT_EQ("cat", screen->current_answer_gotten_var.value_or("<none>"));
    // The clock now stands at 6000 ms, past the 3450 ms at which the stopped timer would have
    // given up and counted a second try.
    runtime.advance(5000);
    EXPECT_EQ(1, screen->current_num_of_tries_var) << "the timer gave up on nothing";
  }
}

TEST_F(FrameTimer, AnAnswerAfterTheGiveUpIsNotJudgedOnItsItemsBehalfElsewhere) {
  lendora::statics::CURRENT_OS_STATIC = "other";
  for (bool words : {true, false}) {
    SCOPED_TRACE(words ? "words" : "sentences");
    auto screen = make_screen(words);
    screen->start_timer_function();
    // This system gives up after one tick of 1150 ms, so at 1200 ms the try has already been
    // counted and the event below is late.
    runtime.advance(1200);
    ASSERT_EQ(1, screen->current_num_of_tries_var);
    // The word screen never judges it; the sentence screen only for the
    // sentence of that try while it is still shown (here no try was pressed
    // on the item shown), so no other sentence gets its score.
    screen->sr_manager_status_function(ManagerEvent(ManagerEvent::TYPE_NOT_RECOGNIZED));
    EXPECT_EQ(1, screen->current_num_of_tries_var);
    // The fallback text separates an answer that is held but empty from no answer at all.
    EXPECT_EQ("", screen->current_answer_gotten_var.value_or("<none>")) << "held, not judged";
  }
}

TEST(SenteSpeechClass, PictureNamesAndWordSpans) {
  using lendora::sente_speech_class;
  EXPECT_EQ("Iseeacat", sente_speech_class::picture_name_of("I see a cat."));
  EXPECT_EQ("thecatsatonthemat", sente_speech_class::picture_name_of("the cat sat on the mat"));
  EXPECT_EQ("etc", sente_speech_class::picture_name_of("../../etc"));  // never a path
  using Spans = std::vector<std::pair<int, int>>;
  // Each pair is a start and an end one past the last character. "Yes," fills places 0 to 3 and
  // gives {0, 4}, and the blank at 4 belongs to no word. Punctuation stays with its word, so
  // "is!!" ends at 12.
  EXPECT_EQ((Spans{{0, 4}, {5, 7}, {8, 12}}), sente_speech_class::word_spans("Yes, it is!!"));
  // Two spaces make an empty word and keep the places aligned.
  EXPECT_EQ((Spans{{0, 1}, {2, 2}, {3, 4}}), sente_speech_class::word_spans("a  b"));
  // Places are characters, as the text field counts them, not UTF-8 bytes.
  EXPECT_EQ((Spans{{0, 5}, {6, 9}}), sente_speech_class::word_spans("Let\u2019s go!"));
  // The curly apostrophe is one character but three bytes in UTF-8. Counted in characters it
  // stands at 3 and the "!" at 8, while counting bytes would put the "!" at 10.
  EXPECT_EQ((std::vector<int>{3, 8}), sente_speech_class::neutral_positions("Let\u2019s go!"));
  // The comma and both exclamation marks are listed, but the blanks at 4 and 7 are not.
  EXPECT_EQ((std::vector<int>{3, 10, 11}), sente_speech_class::neutral_positions("Yes, it is!!"));
}

TEST(WordsSpeechClass, TagsAndShownWords) {
  lendora::words_speech_class screen("/nowhere");
  // A score of 0 means no try yet, 4 a failed word, and 3 a word said at the third try. The calls
  // share one screen, so the list flag read after them reflects the calls before it.
  EXPECT_EQ("empty", screen.marking_tag_update_function(0));
  EXPECT_FALSE(screen.show_list_var);
  EXPECT_EQ("wrong", screen.marking_tag_update_function(4));
  EXPECT_EQ("correct", screen.marking_tag_update_function(3));
  EXPECT_TRUE(screen.show_list_var);
  // The capital is given to the whole words "sun" and "moon" only. "sunny" merely starts with one
  // of them and stays as it is.
  EXPECT_EQ("Sun", lendora::words_speech_class::shown_word("sun"));
  EXPECT_EQ("Moon", lendora::words_speech_class::shown_word("moon"));
  EXPECT_EQ("sunny", lendora::words_speech_class::shown_word("sunny"));
}

}  // namespace

namespace {

// A word screen on a bare stage holding only its record button.
class BareWordScreen : public lendora::words_speech_class {
 public:
  // The button must carry this exact name and sit on the stage clip, since the screen finds it
  // there. Its timeline does not loop, and both labels lie within its 50 frames.
  BareWordScreen() : words_speech_class("/nowhere") {
    auto timeline = std::make_shared<platform::Timeline>();
    timeline->total_frames = 50;
    timeline->loops = false;
    timeline->labels = {{"green", 17}, {"recognising", 45}};
    auto button = std::make_shared<platform::Clip>(timeline);
    button->set_name("btn_record_var");
    say_stage_var = std::make_shared<platform::Clip>();
    say_stage_var->add_child(button);
  }
  using speech_practice_frame::set_record_enabled;
};

void send(platform::DisplayObject& target, std::string_view type) {
  platform::Event e(type, true);
  target.dispatch(e);
}

}  // namespace

TEST_F(FrameTimer, AWordReleaseStopsWhatTheCompletedStepsStartedAnew) {
  lendora::statics::CURRENT_OS_STATIC = "other";
  auto screen = std::make_shared<BareWordScreen>();
  screen->set_record_enabled(true);
  runtime.advance(600);  // the press handler comes 0.5 s after enabling
  auto button = screen->btn_record_var();
  ASSERT_TRUE(button);
  bool chained_step_ran = false;
  auto& engine = platform::TweenEngine::main();
  // The outer call is due long after the test ends, so it can run only if the release completes it
  // early. Doing so schedules the inner call 0.1 s later, which is the new work that must be
  // stopped too.
  engine.delayed_call(5.0, [&] { engine.delayed_call(0.1, [&] { chained_step_ran = true; }); });
  send(*button, platform::event::mouse_down);
  send(*button, platform::event::mouse_up);
  EXPECT_TRUE(screen->timer_armed());
  EXPECT_EQ("recognising", button->current_label());
  // 200 ms is twice the inner call's delay, so an inner call left alive would have set the flag by
  // now.
  runtime.advance(200);
  EXPECT_FALSE(chained_step_ran) << "every tween and delayed call is stopped as well as completed";
}
