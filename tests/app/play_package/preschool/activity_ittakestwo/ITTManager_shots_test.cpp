// Pictures of It Takes Two at the two screen sizes the stand-in art is made
// for: cards face down, type 6's peek, a match and a grey reveal, written
// where the road tests write theirs.
#include <gtest/gtest.h>

#include "tests/app/play_package/preschool/activity_ittakestwo/itt_fixture.h"

namespace {

class ItTakesTwoShots : public lendora_test::ItTakesTwoFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    stage = std::make_shared<platform::Stage>(GetParam(), GetParam() * 3 / 4);
    ItTakesTwoFixture::SetUp();
  }
  void shot(const std::string& name) {
    auto canvas = QuizFixture::shot("it_takes_two_" + name + "_" + std::to_string(GetParam()));
    // Something is drawn: a card's back differs from the sky at a corner.
    EXPECT_NE(canvas->pixel(0, canvas->height() - 1),
              canvas->pixel(canvas->width() * 392 / 1024, canvas->height() / 3));
  }
};

TEST_P(ItTakesTwoShots, FaceDownPeekMatchAndReveal) {
  auto g = open("ITTManager1", 1);
  ASSERT_TRUE(g);
  wait(0.3);
  shot("face_down");
  tap_card(*g, 0);
  wait(0.8);
  tap_card(*g, partner(*g, 0));
  wait(0.6);
  shot("match");
  wait(1.3);
  // The other pair: a last miss needs a card of each pair, so deal again.
  host->close();
  g = open("ITTManager1", 1);
  ASSERT_TRUE(g);
  wait(0.3);
  miss(*g, 0);
  wait((lendora_test::kWrongMs + lendora_test::kAnswerMs) / 1000.0 + 1.0);
  shot("grey_reveal");
  host->close();

  g = open("ITTManager6", 2);
  wait(1);
  shot("peek");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ItTakesTwoShots, ::testing::Values(1024, 2048));

}  // namespace
