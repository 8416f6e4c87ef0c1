// Pictures of The Minute Quiz at the two screen sizes the stand-in art is
// made for: a question, a right answer, a shown answer, a run's end and a
// time up, written where the road tests write theirs.
#include <gtest/gtest.h>

#include "app/play_package/preschool/activity_theminutequiz/TMQManager1.h"
#include "tests/app/play_package/quiz_fixture.h"

namespace {

class TestTMQ : public lendora::TMQManager1 {
 public:
  using TMQManager1::answer_option;
  using TMQManager1::TMQManager1;
};

class MinuteQuizShots : public lendora_test::QuizFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    stage = std::make_shared<platform::Stage>(GetParam(), GetParam() * 3 / 4);
    QuizFixture::SetUp();
  }
  std::shared_ptr<TestTMQ> open(const std::vector<std::string>& words) {
    auto game = std::make_shared<TestTMQ>(0, false, questions(words));
    host->open(game);
    runtime.drain();
    return game;
  }
  void shot(const std::string& name) {
    auto canvas = QuizFixture::shot("minute_quiz_" + name + "_" + std::to_string(GetParam()));
    // Something is drawn: the backdrop's orange at a corner of the play area.
    EXPECT_NE(canvas->pixel(canvas->width() / 2, canvas->height() / 20),
              canvas->pixel(0, canvas->height() - 1));
  }
};

TEST_P(MinuteQuizShots, QuestionAnswersAndEnds) {
  std::vector<std::string> words = {"dog", "log", "frog", "sun", "ox", "bus"};
  auto game = open(words);
  wait(0.4);
  shot("question");
  tap(*game->answer_option());
  wait(0.2);
  shot("right_answer");
  wait(3);
  for (int i = 1; i < 6; ++i) {
    tap(*game->answer_option());
    wait(3.05);
  }
  shot("run_end");
  host->close();

  game = open(words);
  wait(60.4);
  shot("shown_answer");
  wait(1);
  shot("time_up");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MinuteQuizShots, ::testing::Values(1024, 2048));

}  // namespace
