// Match The Sounds (both types) and Shadow Match as a child plays them from
// book 102's list: the cards turn over, the word is heard (or a silhouette
// shows), ana taps the card that matches, moves on with Next and leaves
// with Back; the percentage goes to the service, the record and the row.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/misc_package/statics.h"
#include "app/play_package/preschool/activity_matchthesounds/MTSManager1.h"
#include "app/play_package/preschool/activity_matchthesounds/MTSStatic.h"
#include "app/play_package/preschool/activity_shadowmatch/SMGManager1.h"
#include "tests/road/picture_quiz_road.h"

namespace {

using lendora::MTSManager1;
using lendora::MTSManager2;
using lendora::MTSStatic;
using lendora::SMGManager1;
using lendora::statics;

class MatchRoad : public road::PictureQuizRoad {
 protected:
  static const MTSManager1& mts(const lendora::quiz_game_frame& game) {
    return dynamic_cast<const MTSManager1&>(game);
  }
  static const SMGManager1* shadows(const lendora::quiz_game_frame& game) {
    return dynamic_cast<const SMGManager1*>(&game);
  }
  // Whether a card shows `w`: as its picture (a copy named by the word), or
  // as its first visible text.
  static bool shows(const platform::Clip& card, const std::string& w) {
    if (auto pic = card.child_by_name(w); pic && !std::dynamic_pointer_cast<platform::TextField>(pic))
      return true;
    for (const auto& child : card.children())
      if (auto field = std::dynamic_pointer_cast<platform::TextField>(child); field && field->visible())
        return field->text() == w;
    return false;
  }
  // The card showing the current word, or one showing another.
  static Clip card(const MTSManager1& game, bool right) {
    for (const auto& c : game.cards())
      if (shows(*c, word(game)) == right) return c;
    return nullptr;
  }
  // The voice a right answer and the answer shown say: the part voice in
  // the picture type of Match The Sounds, else the word.
  static std::shared_ptr<platform::Sound> answer_voice(const MTSManager1& game) {
    bool part = dynamic_cast<const MTSManager2*>(&game) != nullptr;
    return voice(question(game), part ? statics::OBJ_PROP_VO_2 : statics::OBJ_PROP_WHOLEVO);
  }
  // The cards and the panel open; Match The Sounds says the word, Shadow
  // Match shows the silhouette alone.
  void asked(const lendora::quiz_game_frame& frame) override {
    auto& game = mts(frame);
    ASSERT_TRUE(wait_for([&] {
      for (const auto& c : game.cards())
        if (c->alpha() < 1) return false;
      return game.panel()->alpha() >= 1;
    }));
    if (auto smg = shadows(game)) {
      auto shadow = SMGManager1::shadow_of(question(game));
      ASSERT_TRUE(shadow);
      EXPECT_TRUE(shadow->visible());
      EXPECT_EQ(smg->tint_color, shadow->color_transform());
      EXPECT_EQ("", smg->word_field()->text());
    } else {
      EXPECT_TRUE(game.speaker_live());
      EXPECT_TRUE(saying(voice(question(game)))) << "the word when the panel has opened";
    }
  }
  void answer(const lendora::quiz_game_frame& frame, bool right) override {
    auto& game = mts(frame);
    auto c = card(game, right);
    ASSERT_TRUE(c);
    ASSERT_EQ("", tap_at(c));
    EXPECT_EQ(right ? MTSStatic::CARD_RIGHT : MTSStatic::CARD_WRONG, c->current_frame());
    if (right) {
      ASSERT_TRUE(wait_question_over(game));
    } else {
      ASSERT_TRUE(wait_retry());
      EXPECT_EQ(MTSStatic::CARD_PLAIN, c->current_frame());
    }
  }
  // The card marked and shaken, its voice said; Shadow Match shows the
  // silhouette in colour and writes the word.
  void missed(const lendora::quiz_game_frame& frame) override {
    auto& game = mts(frame);
    auto right = card(game, true);
    ASSERT_TRUE(right);
    auto vo = answer_voice(game);
    std::string asked_word = word(game);
    double rest = right->x();
    ASSERT_NO_FATAL_FAILURE(answer(game, false));
    ASSERT_EQ("", tap_at(card(game, false)));
    bool shaken = false;
    for (int t = 0; t < 30000 && !question_over(game); t += 50) {
      session->wait(50);
      shaken = shaken || right->x() != rest;
    }
    ASSERT_TRUE(question_over(game));
    EXPECT_TRUE(shaken);
    EXPECT_EQ(MTSStatic::CARD_RIGHT, right->current_frame());
    EXPECT_TRUE(saying(vo)) << "the voice after the shake";
    if (auto smg = shadows(game)) {
      EXPECT_EQ(asked_word, smg->word_field()->text());
      EXPECT_EQ(smg->default_color, SMGManager1::shadow_of(question(game))->color_transform());
    }
  }
  // Shadow Match: only the current silhouette shows.
  void replayed(const lendora::quiz_game_frame& game) override {
    if (!shadows(game)) return;
    int shown = 0;
    for (const auto& child : mts(game).panel()->children())
      if (child->name() != "pic_placemat" && !child->name().empty() && child->visible()) ++shown;
    EXPECT_EQ(1, shown);
  }
};

TEST_F(MatchRoad, MatchTheSoundsWordsPlayedThroughSendsItsPercentagesAndReplayStartsAgain) {
  plays_through<MTSManager1>("Match The Sounds (1)");
}

TEST_F(MatchRoad, MatchTheSoundsPicturesPlayedThroughSendsItsPercentagesAndReplayStartsAgain) {
  plays_through<MTSManager2>("Match The Sounds (2)");
}

TEST_F(MatchRoad, ShadowMatchPlayedThroughSendsItsPercentagesAndReplayStartsAgain) {
  plays_through<SMGManager1>("Shadow Match (1)");
}

}  // namespace
