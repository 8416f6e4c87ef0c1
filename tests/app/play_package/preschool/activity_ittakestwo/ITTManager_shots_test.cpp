// Pictures of It Takes Two at the two screen sizes the stand-in art is made
// for: cards face down, type 6's peek, a match and a grey reveal, written
// where the road tests write theirs.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/play_package/preschool/activity_ittakestwo/ITTManager.h"
#include "build_paths.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "tests/app/play_package/quiz_fixture.h"

namespace {

const std::vector<std::string> kSix = {"dog", "log", "frog", "sun", "ox", "bus"};

class ItTakesTwoShots : public lendora_test::QuizFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    stage = std::make_shared<platform::Stage>(GetParam(), GetParam() * 3 / 4);
    QuizFixture::SetUp();
  }
  template <class T>
  std::shared_ptr<T> open(int tries) {
    auto game = std::make_shared<T>(tries, false, questions(kSix));
    host->open(game);
    runtime.drain();
    return game;
  }
  void shot(const std::string& name) {
    platform::Canvas canvas(static_cast<int>(stage->stage_width()), static_cast<int>(stage->stage_height()));
    platform::Renderer renderer;
    renderer.render_always(*stage, canvas);
    std::filesystem::create_directories(build_paths::road_shots);
    auto path = std::string(build_paths::road_shots) + "/it_takes_two_" + name + "_" +
                std::to_string(GetParam()) + ".png";
    EXPECT_TRUE(canvas.write_png(path)) << path;
    // Something is drawn: a card's back differs from the sky at a corner.
    EXPECT_NE(canvas.pixel(0, canvas.height() - 1),
              canvas.pixel(canvas.width() * 392 / 1024, canvas.height() / 3));
  }
  int partner(const lendora::ITTManager& g, int i) {
    for (int j = 0; j < static_cast<int>(g.display_bag_var.size()); ++j)
      if (j != i && g.display_bag_var[static_cast<size_t>(j)]->name() ==
                        g.display_bag_var[static_cast<size_t>(i)]->name())
        return j;
    return -1;
  }
};

TEST_P(ItTakesTwoShots, FaceDownPeekMatchAndReveal) {
  auto g = open<lendora::ITTManager1>(1);
  wait(0.3);
  shot("face_down");
  tap(*g->card(0));
  wait(0.8);
  tap(*g->card(partner(*g, 0)));
  wait(0.6);
  shot("match");
  wait(1.3);
  // The other pair: a last miss needs a card of each pair, so deal again.
  host->close();
  g = open<lendora::ITTManager1>(1);
  wait(0.3);
  int other = partner(*g, 0) == 1 ? 2 : 1;
  tap(*g->card(0));
  wait(0.8);
  tap(*g->card(other));
  wait(0.5 + (lendora_test::kWrongMs + lendora_test::kAnswerMs) / 1000.0 + 1.0);
  shot("grey_reveal");
  host->close();

  auto six = open<lendora::ITTManager6>(2);
  wait(1);
  shot("peek");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ItTakesTwoShots, ::testing::Values(1024, 2048));

}  // namespace
