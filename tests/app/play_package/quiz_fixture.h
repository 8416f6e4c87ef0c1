// A quiz game hosted where the games launcher stands: the application
// started on its stage, feedback voices of known lengths, question objects
// as the launcher builds them ("word", "vo" a sound, "pic" a bitmap), and a
// host that records Back's hand-over and, when asked, answers it as the
// service would.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main.h"
#include "app/misc_package/screen.h"
#include "app/misc_package/statics.h"
#include "app/play_package/game_contract.h"
#include "build_paths.h"
#include "platform/display/bitmap.h"
#include "platform/display/clip.h"
#include "platform/display/text_field.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"
#include "tests/app/shell_fixture.h"

namespace lendora_test {

// Stands where the launcher stands: records each hand-over; with `reply`
// set it calls the callback with it, and removes the game on
// process_score_function (at once: the launcher's 1 s wait is its own).
class QuizHost : public lendora::Screen, public lendora::quiz_game_parent {
 public:
  struct Call {
    int currnt_q_id, current_tries;
    double archieved, max;
  };
  std::vector<Call> calls;
  std::vector<std::string> scores;
  std::string reply;
  std::shared_ptr<platform::DisplayObject> game;

  void open(std::shared_ptr<platform::DisplayObject> g) {
    game = std::move(g);
    add_child(game);
  }
  void close() {
    if (game && game->parent_ptr() == this) remove_child(game);
  }
  void score_calculator_function(int currnt_q_id, int current_tries, double archieved, double max,
                                 std::function<void(const std::string&)> function_var) override {
    calls.push_back({currnt_q_id, current_tries, archieved, max});
    if (!reply.empty()) function_var(reply);
  }
  void process_score_function(const std::string& data) override {
    scores.push_back(data);
    close();
  }
};

// Voice lengths (ms) of the stand-in feedback voices.
constexpr int kPromptMs = 1200, kPraiseMs = 900, kWrongMs = 600, kTryAgainMs = 800, kAnswerMs = 700,
              kPingMs = 300, kWordMs = 500;

class QuizFixture : public ShellFixture {
 protected:
  static std::shared_ptr<platform::Sound> sound_of(int ms) {
    return platform::Sound::from_samples(std::vector<int16_t>(static_cast<size_t>(ms) / 20 * 441), 22050);
  }
  static platform::Array bank_of(size_t count, int ms) {
    platform::Array bank;
    for (size_t i = 0; i < count; ++i) bank.push_back(sound_of(ms));
    return bank;
  }
  void SetUp() override {
    ShellFixture::SetUp();
    start();
    using lendora::statics;
    statics::question_vo_array_var = bank_of(7, kPromptMs);
    statics::rewards_vo_array = bank_of(13, kPraiseMs);
    statics::misc_wrong_sound_var = bank_of(2, kWrongMs);
    statics::misc_try_again_sound_var = bank_of(2, kTryAgainMs);
    statics::misc_the_ans_is_sound_var = bank_of(2, kAnswerMs);
    statics::misc_correct_sound_var = bank_of(1, kPingMs);
    lendora::main::sound_banks_ready = true;
    host = std::make_shared<QuizHost>();
    app->add_child(host);
  }
  void TearDown() override {
    if (host) host->close();
    lendora::main::sound_channel_var = nullptr;
    lendora::main::sound_banks_ready = false;
    ShellFixture::TearDown();
  }

  // A question object: a square picture of its own colour, a voice of kWordMs.
  static platform::RecordRef question(const std::string& word) {
    uint32_t colour = 0xFF000000u | static_cast<uint32_t>(std::hash<std::string>{}(word)&0xFFFFFF);
    auto pic = std::make_shared<platform::BitmapData>(64, 64, colour);
    return platform::make_record({{lendora::statics::OBJ_PROP_WORD, word},
                                  {lendora::statics::OBJ_PROP_WHOLEVO, sound_of(kWordMs)},
                                  {lendora::statics::OBJ_PROP_PIC, pic}});
  }
  static platform::ArrayRef questions(const std::vector<std::string>& words) {
    auto list = platform::make_array();
    for (const auto& w : words) list->push_back(question(w));
    return list;
  }

  // The game opened on the host and built.
  template <class Game>
  std::shared_ptr<Game> opened(std::shared_ptr<Game> game) {
    host->open(game);
    runtime.drain();
    return game;
  }
  // Taps the option with the answer, or (`right` false) the first other
  // option that shows a word; the game's test class makes answer_option and
  // option_clips public.
  template <class Game>
  void answer(Game& game, bool right) {
    auto right_one = game.answer_option();
    auto target = right_one;
    if (!right)
      for (auto& o : game.option_clips())
        if (o != right_one && !o->template child_as<platform::TextField>("label_var")->text().empty())
          target = o;
    ASSERT_TRUE(target);
    tap(*target);
  }

  void tap(const platform::DisplayObject& o) {
    auto r = o.bounds_in(nullptr);
    stage->tap(r.x + r.width / 2, r.y + r.height / 2);
  }
  void wait(double seconds) { runtime.advance(seconds * 1000); }
  bool input_allowed() const { return app->clicks_allowed(); }
  // The stage drawn and written where the road tests write their pictures,
  // as <file>.png; the canvas stays for a look at what it shows.
  std::unique_ptr<platform::Canvas> shot(const std::string& file) {
    auto canvas = std::make_unique<platform::Canvas>(static_cast<int>(stage->stage_width()),
                                                     static_cast<int>(stage->stage_height()));
    platform::Renderer renderer;
    renderer.render_always(*stage, *canvas);
    std::filesystem::create_directories(build_paths::road_shots);
    auto path = std::string(build_paths::road_shots) + "/" + file + ".png";
    auto written = canvas->write_png(path);
    EXPECT_TRUE(written) << path;
    return canvas;
  }

  std::shared_ptr<QuizHost> host;
};

}  // namespace lendora_test
