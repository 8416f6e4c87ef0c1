// Pictures of Shutter Click (both types), Match The Sounds (three layouts)
// and Shadow Match on their stand-in art, at the screen sizes the art is
// made for, written where the road tests write theirs.
#include <gtest/gtest.h>

#include <set>

#include "app/play_package/preschool/activity_matchthesounds/MTSManager1.h"
#include "app/play_package/preschool/activity_shadowmatch/SMGManager1.h"
#include "app/play_package/preschool/activity_shutterclick/SCGManager2.h"
#include "platform/render/canvas.h"
#include "tests/app/play_package/quiz_fixture.h"

using namespace lendora;

namespace {

template <class Base>
class Open : public Base {
 public:
  using Base::Base;
  using Base::option_clips;
  using Base::option_word;
};

struct Size {
  int w, h;
};

class PictureQuizShots : public lendora_test::QuizFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    stage = std::make_shared<platform::Stage>(GetParam().w, GetParam().h);
    QuizFixture::SetUp();
  }
  template <class G>
  std::shared_ptr<G> open(platform::ArrayRef list, int tries = 2) {
    auto game = std::make_shared<G>(tries, 3, false, list);
    host->open(game);
    runtime.drain();
    return game;
  }
  void shot(const std::string& name, bool covered = false) {
    auto drawn =
        QuizFixture::shot(name + "_" + std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h));
    const platform::Canvas& canvas = *drawn;
    // Something is drawn over the backdrop, or the curtain covers it all.
    std::set<uint32_t> colours;
    for (int y = 1; y < 16; ++y)
      for (int x = 1; x < 16; ++x)
        colours.insert(canvas.pixel(canvas.width() * x / 16, canvas.height() * y / 16));
    EXPECT_EQ(covered, colours.size() == 1) << name;
  }
  template <class G>
  static std::shared_ptr<platform::Clip> shutter_card(G& game) {
    auto word = quiz_game_frame::word_of(game.current_question());
    for (auto& c : game.option_clips())
      if (auto pic = game.chosen_picture(*c); pic && pic->name() == word) return c;
    return nullptr;
  }
  template <class G>
  static std::shared_ptr<platform::Clip> card(G& game, bool right) {
    auto word = quiz_game_frame::word_of(game.current_question());
    for (auto& c : game.cards())
      if (!game.option_word(*c).empty() && (game.option_word(*c) == word) == right) return c;
    return nullptr;
  }
  static platform::ArrayRef without_pictures(platform::ArrayRef list) {
    for (auto& e : *list) e.record()->set(statics::OBJ_PROP_PIC, platform::Value());
    return list;
  }
};

const std::vector<std::string> kSix = {"dog", "log", "frog", "sun", "ox", "bus"};

TEST_P(PictureQuizShots, ShutterClick) {
  auto game = open<Open<SCGManager1>>(questions(kSix));
  shot("shutter_click_curtain_down", true);
  if (GetParam().w != 1024) return;  // the other sizes show the stretched stage only
  wait(4);
  shot("shutter_click_stage");
  tap(*shutter_card(*game));
  wait(4.35);
  shot("shutter_click_photo_landing");
  wait(0.2);
  tap(*game->film(0));
  wait(0.6);
  shot("shutter_click_open_film");
}

TEST_P(PictureQuizShots, ShutterClickStageStretched) {
  open<Open<SCGManager1>>(questions(kSix));
  wait(4);
  shot("shutter_click_stage");
}

TEST_P(PictureQuizShots, ShutterClickPhonicsCameraAndKeywords) {
  if (GetParam().w != 1024) return;
  auto list = questions(kSix);
  for (auto& e : *list)
    e.record()->set(statics::OBJ_PROP_PHONICS, quiz_game_frame::word_of(e.record()).substr(0, 1));
  auto game = open<Open<SCGManager2>>(list);
  wait(4);
  tap(*game->keywords());
  tap(*shutter_card(*game));
  wait(0.55);
  shot("shutter_click_2_camera_keywords");
}

TEST_P(PictureQuizShots, MatchTheSoundsModes) {
  if (GetParam().w != 1024) return;
  auto words = open<Open<MTSManager1>>(without_pictures(questions(kSix)));
  wait(1.1);
  shot("match_the_sounds_words");
  host->close();
  auto letters = open<Open<MTSManager1>>(without_pictures(questions({"a", "b", "c", "d"})));
  wait(1.1);
  shot("match_the_sounds_letters");
  host->close();
  auto pictures = open<Open<MTSManager2>>(questions(kSix));
  wait(1.1);
  shot("match_the_sounds_pictures");
}

TEST_P(PictureQuizShots, ShadowMatchSilhouetteAndReveal) {
  if (GetParam().w != 1024) return;
  auto game = open<Open<SMGManager1>>(questions(kSix), 1);
  wait(1.1);
  shot("shadow_match_silhouette");
  tap(*card(*game, false));
  wait(3.5);
  shot("shadow_match_reveal");
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureQuizShots,
                         ::testing::Values(Size{1024, 768}, Size{2048, 1536}, Size{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
