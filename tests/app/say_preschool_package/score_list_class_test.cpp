// The report card: rows and their places, scrolling, colours, the cross,
// taps and drags, closing and re-arming.
#include "app/say_preschool_package/score_list_class.h"

#include <gtest/gtest.h>

#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "app/say_preschool_package/say_class.h"
#include "app/say_preschool_package/sente_speech_class.h"
#include "app/say_preschool_package/words_speech_class.h"
#include "platform/core/runtime.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"

namespace {

using lendora::say_class;
using lendora::score_list_class;
using lendora::statics;

// A word screen that builds nothing of its own: it only holds a say stage
// with the card and notes what the card calls back.
class Host : public lendora::words_speech_class {
 public:
  // The directory need not exist, because build is overridden below to make nothing from it.
  Host() : words_speech_class("/nowhere") {}
  void replay_from_children_function(const std::string& mode) override { calls.push_back("replay " + mode); }
  void external_question_control_function(int index) override {
    calls.push_back("row " + std::to_string(index));
  }
  // Noting the call is not enough here: opening the card comes through this method, and it is what
  // fills the rows. They are taken from list_var, so a test has to set that before it opens the
  // card.
  void call_score_list_function(const std::string& mode, bool) override {
    calls.push_back("open " + mode);
    score_list_var->new_init_words_listing_function(list_var, mode);
  }
  // Calls in the order they came, each as a word and its argument. Comparing the whole list also
  // shows that nothing else was called.
  std::vector<std::string> calls;

 protected:
  void build() override {}
};

platform::Value bools(const std::vector<bool>& said) {
  auto a = std::make_shared<platform::Array>(said.size());
  // Indexing a vector of bool can give a proxy object, so the cast makes sure that Value is built
  // from a plain bool.
  for (size_t i = 0; i < said.size(); ++i) (*a)[i] = platform::Value(static_cast<bool>(said[i]));
  return platform::Value(a);
}

class Card : public ::testing::Test {
 protected:
  // The order counts. The stage clip can be created only once the libraries are loaded, and it
  // must be in place before init_score_list_function, since the card belongs on that stage.
  void SetUp() override {
    ASSERT_TRUE(lendora::ui_links::load_libraries(lendora::ui_links::default_assets_dir()));
    host = std::make_shared<Host>();
    stage->add_child(host);
    host->say_stage_var = lendora::ui_links::create_as<platform::Clip>("zov_ui.say_stage_link");
    ASSERT_TRUE(host->say_stage_var);
    host->add_child(host->say_stage_var);
    host->init_score_list_function();
    card = host->score_list_var;
    ASSERT_TRUE(card);
  }
  static platform::ArrayRef words(int n, const std::string& tag = "empty") {
    auto list = std::make_shared<platform::Array>();
    for (int i = 0; i < n; ++i)
      list->push_back(platform::make_record(
          {{statics::SPEECH_LIST_CONTENT, "w" + std::to_string(i)}, {statics::SPEECH_LIST_TAG, tag}}));
    return list;
  }
  // Fills just three of the eight slots: 0 the text, 3 the tag and 4 one Boolean for each word.
  // "Hi you" has two words and gets two Booleans, so text and results match in number.
  static platform::ArrayRef sentences(int n) {
    auto list = std::make_shared<platform::Array>();
    for (int i = 0; i < n; ++i) {
      auto item = std::make_shared<platform::Array>(8);
      (*item)[0] = platform::Value("Hi you");
      (*item)[3] = platform::Value("wrong");
      (*item)[4] = bools({true, false});
      list->push_back(item);
    }
    return list;
  }
  // Rows are named from 0. The result is null when there is no such row, which the tests use to
  // check where a list ends.
  std::shared_ptr<platform::DisplayObject> row(int i) const {
    return card->say_list_var()->child_by_name("list_object_" + std::to_string(i));
  }
  // The centre is taken in stage coordinates, because that is what the stage's tap works in. The
  // row must exist, as its pointer is not checked.
  void tap_row(int i) {
    auto r = row(i)->bounds_in(nullptr);
    stage->tap(r.x + r.width / 2, r.y + r.height / 2);
  }
  void tap(const platform::DisplayObject& o) {
    auto r = o.bounds_in(nullptr);
    stage->tap(r.x + r.width / 2, r.y + r.height / 2);
  }

  // Declared first, so it is constructed before the stage, host and card and destroyed after them.
  platform::Runtime runtime;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1024, 768);
  std::shared_ptr<Host> host;
  std::shared_ptr<score_list_class> card;
};

TEST_F(Card, FacesMarkersAndTheScrollRange) {
  EXPECT_EQ(1, score_list_class::marker_frame_of("empty"));
  EXPECT_EQ(2, score_list_class::marker_frame_of("correct"));
  EXPECT_EQ(3, score_list_class::marker_frame_of("wrong"));
  // An unknown tag falls back to frame 1, the same as "empty", while an unknown mode further down
  // falls back to frame 3, the same as "scorePlay".
  EXPECT_EQ(1, score_list_class::marker_frame_of("anything"));
  EXPECT_EQ(1, score_list_class::cross_face_of("scoreClose"));
  EXPECT_EQ(2, score_list_class::cross_face_of("scoreReplay"));
  EXPECT_EQ(3, score_list_class::cross_face_of("scorePlay"));
  EXPECT_EQ(3, score_list_class::cross_face_of("other"));
  // The two sizes differ by 600.6; the range comes out as a whole number slightly beyond that.
  EXPECT_EQ(606, score_list_class::scroll_range_of(1000.6, 400));
  EXPECT_EQ(score_list_class::FRAME_CLOSED, card->btn_list_var->current_frame());
}

TEST_F(Card, WordRowsTakeTwoColumnsAndScrollAboveTwenty) {
  // Odd counts leave the last line with a single row, and 20 and 21 lie on either side of the
  // scroll limit. The same card is listed anew each time, so every pass also has to replace the
  // rows of the one before.
  for (int n : {1, 3, 5, 20, 21}) {
    SCOPED_TRACE(n);
    auto listed = card->new_init_words_listing_function(words(n), statics::SPEECH_NAVI_CLOSE);
    auto list = card->say_list_var();
    ASSERT_TRUE(list);
    EXPECT_EQ(static_cast<size_t>(n), listed->size());
    auto d0 = list->child_by_name("dummy_0"), d1 = list->child_by_name("dummy_1"),
         d2 = list->child_by_name("dummy_2"), d3 = list->child_by_name("dummy_3");
    // The dummies mark the places of the first rows: 0 and 1 head the two columns, and 2 lies one
    // line under 0, which gives the step. Row 4 is even and 4 / 2 is 2, so it belongs at dummy_0's
    // x, two steps down.
    double s = d2->y() - d0->y();
    for (int i = 0; i < std::min(n, 5); ++i) {
      const auto& column = i % 2 ? d1 : d0;
      EXPECT_EQ(column->x(), row(i)->x()) << i;
      EXPECT_EQ(column->y() + (i / 2) * s, row(i)->y()) << i;
    }
    // A dummy shows only if a row takes its place: with three words 1 and 2 are visible and 3 is
    // hidden.
    EXPECT_EQ(n > 1, d1->visible());
    EXPECT_EQ(n > 2, d2->visible());
    EXPECT_EQ(n > 3, d3->visible());
    // Twenty words fill ten lines of two and the next one starts an eleventh, which is where
    // scrolling begins. The arrow has to agree with the range.
    EXPECT_EQ(n > 20, card->scroll_amount_var > 0);
    EXPECT_EQ(n > 20, card->btn_list_var->child_by_name("white_arrow_var")->visible());
  }
}

TEST_F(Card, SentenceRowsListTheFirstNAndScrollAboveTen) {
  struct Case {
    // The last case has 12 items but asks for 10. It must give ten rows and no scrolling, so the
    // number asked for decides, not the length of the list.
    int items, n;
    bool scrolls;
  } cases[] = {{10, 10, false}, {11, 11, true}, {12, 10, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items);
    auto items = sentences(c.items);
    auto listed = card->init_sentences_listing_function(items, c.n, statics::SPEECH_NAVI_CLOSE);
    ASSERT_EQ(static_cast<size_t>(c.n), listed->size());
    EXPECT_EQ((*items)[0], (*listed)[0]) << "the same item";
    EXPECT_TRUE(row(c.n - 1));
    EXPECT_FALSE(row(c.n));
    EXPECT_EQ(c.scrolls, card->scroll_amount_var > 0);
    EXPECT_FALSE(card->say_list_var()->child_by_name("dummy_0")->visible());
  }
}

TEST_F(Card, SentenceColoursByTag) {
  auto field = std::make_shared<platform::TextField>();
  // A span without a single colour reads as 0xABCDEF, so a missing colour cannot pass for black,
  // which is 0.
  auto colour_at = [&](int i) { return field->text_format(i, i + 1).color.value_or(0xABCDEF); };
  const uint32_t blue = say_class::text_color_correct, red = say_class::text_color_wrong, black = 0;
  struct Case {
    std::vector<bool> said;
    std::string tag, back;
    uint32_t h, comma, y, bang;
  } cases[] = {
      {{true, false}, "wrong", "wrong", blue, black, red, black},
      {{true, true}, "correct", "correct", blue, blue, blue, blue},
      {{true, true}, "empty", "empty", black, black, black, black},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    // In this text H is at 0, the comma at 2, y at 4 and the exclamation mark at 7. Under "wrong"
    // each word takes the colour of its own Boolean and punctuation stays black; under "correct"
    // punctuation turns blue as well; under "empty" everything is black even though both Booleans
    // are true.
    field->set_text("Hi, you!");
    EXPECT_EQ(c.back, score_list_class::colour_sentence_function(*field, bools(c.said), c.tag));
    EXPECT_EQ(c.h, colour_at(0));
    EXPECT_EQ(c.comma, colour_at(2));
    EXPECT_EQ(c.y, colour_at(4));
    EXPECT_EQ(c.bang, colour_at(7));
  }
  // A character beyond ASCII: the colours stay on their characters.
  field->set_text("Let\u2019s go!");
  EXPECT_EQ("wrong", score_list_class::colour_sentence_function(*field, bools({true, false}), "wrong"));
  EXPECT_EQ(blue, colour_at(0));
  EXPECT_EQ(black, colour_at(3));
  EXPECT_EQ(blue, colour_at(4));
  EXPECT_EQ(red, colour_at(6));
  EXPECT_EQ(black, colour_at(8));
  // Three words, two Booleans: no colours, shown as not tried.
  field->set_text("a b c");
  // The rule is that a mismatch changes nothing, not that it turns the text black, so the earlier
  // colour is the one to compare with.
  uint32_t before = colour_at(0);
  EXPECT_EQ("empty", score_list_class::colour_sentence_function(*field, bools({true, true}), "correct"));
  EXPECT_EQ(before, colour_at(0));
  EXPECT_EQ("wrong", score_list_class::colour_sentence_function(*field, platform::Value(), "wrong"))
      << "no array: the tag as it came";
}

TEST_F(Card, TheCrossSendsItsModeClosesAndTheButtonComesBackAfterHalfASecond) {
  host->list_var = words(3);
  host->open_card_function(statics::SPEECH_NAVI_REPLAY, false);
  ASSERT_TRUE(card->is_open());
  EXPECT_EQ(2, card->btn_cross_var()->current_frame());
  tap(*card->btn_cross_var());
  EXPECT_EQ((std::vector<std::string>{"open scoreReplay", "replay scoreReplay"}), host->calls);
  EXPECT_EQ(score_list_class::FRAME_CLOSED, card->btn_list_var->current_frame());
  tap(*card->btn_list_var);
  EXPECT_FALSE(card->is_open()) << "not yet re-armed";
  // Just past the half second for which the button stays dead after a close; the tap before this
  // had to be ignored.
  runtime.advance(510);
  tap(*card->btn_list_var);
  EXPECT_TRUE(card->is_open());
  // The button opens the card in the close mode whatever mode it had last, so the cross goes from
  // face 2 back to face 1.
  EXPECT_EQ("open scoreClose", host->calls.back());
  EXPECT_EQ(1, card->btn_cross_var()->current_frame());
  // Listing again on the open card replaces its rows, the face following.
  card->new_init_words_listing_function(words(2), statics::SPEECH_NAVI_PLAY);
  EXPECT_FALSE(row(2));
  EXPECT_EQ(3, card->btn_cross_var()->current_frame());
}

TEST_F(Card, TheDropStartsTwoStageHeightsAboveAndLandsInASecond) {
  host->list_var = words(3);
  host->say_stage_var->set_scale(1.5);  // the stage scaled to the screen
  // Both are read after the scaling and before the drop, because the drop moves y away at once and
  // its start is measured by the scaled stage.
  double place = card->y(), stage_height = host->say_stage_var->height();
  host->drop_report_card_function(statics::SPEECH_NAVI_PLAY);
  EXPECT_TRUE(card->is_open());
  EXPECT_DOUBLE_EQ(-2 * stage_height, card->y());
  // The card must be short of its place at 990 ms and exactly on it at 1010 ms, which brackets the
  // one-second fall.
  runtime.advance(990);
  EXPECT_LT(card->y(), place);
  runtime.advance(20);
  EXPECT_DOUBLE_EQ(place, card->y());
}

TEST_F(Card, ATapTakesItsRowADragTakesNone) {
  host->list_var = words(30);
  host->open_card_function(statics::SPEECH_NAVI_CLOSE, false);
  auto list = card->say_list_var();
  double home = list->y();
  ASSERT_GT(card->scroll_amount_var, 0);
  // A drag upwards that ends over a row: the list moves, no row is taken.
  auto r = row(4)->bounds_in(nullptr);
  double x = r.x + r.width / 2, y = r.y + r.height / 2;
  stage->pointer_down(x, y);
  // Sixty pixels are enough to turn the press into a drag. From then on the rows are shut off from
  // the pointer, so the release over one of them cannot count as a tap.
  stage->pointer_move(x, y - 60);
  EXPECT_TRUE(card->allow_drag_var);
  EXPECT_FALSE(list->mouse_children());
  stage->pointer_move(x, y - 5000);
  EXPECT_EQ(home - card->scroll_amount_var, list->y()) << "held in its range";
  stage->pointer_move(x, y - 60);
  // After being held at the end of its range the list returns to exactly 60 above home. Its place
  // follows the pointer's distance from the press, so moves beyond the range leave no offset
  // behind.
  EXPECT_EQ(home - 60, list->y());
  stage->pointer_up(x, y - 60);  // over a row
  EXPECT_FALSE(card->allow_drag_var);
  EXPECT_TRUE(list->mouse_children());
  EXPECT_TRUE(card->is_open());
  // The single call noted is the opening itself, so the release asked for no row.
  EXPECT_EQ(1u, host->calls.size());
  // A tap on the row of item 12, now in sight.
  list->set_y(home - 100);
  tap_row(12);
  EXPECT_EQ("row 12", host->calls.back());
  // Taking a row closes the card as well as reporting its index, unlike the drag above, which left
  // it open.
  EXPECT_FALSE(card->is_open());
}

}  // namespace
