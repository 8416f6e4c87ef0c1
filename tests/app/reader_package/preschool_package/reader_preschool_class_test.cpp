/*
 * Drives the preschool reader through page turns, the word card, leaving, and a page clip that
 * cannot be loaded. The tests tap and swipe on the fixture's stage and move a virtual clock by
 * hand, so every delay is under their control. Most start with open_reader, which leaves the
 * reader on page 1 with its narration begun and input on; the test without a clip opens its own
 * reader, because open_reader insists on a loaded one. The last test needs no stage and checks
 * only how a word's text is split.
 */
#include "app/reader_package/preschool_package/reader_preschool_class.h"

#include "app/reader_package/preschool_package/dictionary_page_class.h"
#include "platform/assets/registry.h"
#include "platform/display/text_field.h"
#include "tests/app/activity_fixture.h"

namespace lendora_test {
namespace {

using lendora::dictionary_page_class;
using lendora::reader_preschool_class;

class ReaderTest : public ActivityFixture {
 protected:
  // The reader of book 101 on the host, loaded and set up.
  void open_reader() {
    open_book("101", 1, 1);
    reader = std::make_shared<reader_preschool_class>();
    host->open(reader);
    // Loading is waited for in real time, not by advancing the virtual clock; a filled voice list
    // is the sign that it has finished.
    wait_real([&] { return !reader->page_vo_array_var.empty(); });
    ASSERT_EQ(4, reader->reader_clip_var->total_frames());  // title, two sentences, the end
    EXPECT_FALSE(app->clicks_allowed());
    // Narration comes before input: at 300 ms the voice plays while clicks are still locked, and
    // by 400 ms they are allowed.
    runtime.advance(300);
    EXPECT_TRUE(voice_playing());  // page 1 narrated, its speaker hidden
    EXPECT_FALSE(reader->btn_speaker_var->visible());
    EXPECT_FALSE(app->clicks_allowed());
    runtime.advance(100);
    EXPECT_TRUE(app->clicks_allowed());
    runtime.advance(150);  // the overlay's delayed hide
  }
  // Direction -1 turns forward, +1 turns back and 0 stands for a vertical swipe.
  void swipe(int direction) { stage->swipe(60, 500, direction, 0); }
  std::shared_ptr<reader_preschool_class> reader;
};

TEST_F(ReaderTest, SwipesTurnPagesAndEveryArrivalAtTheLastPageReportsTheBookRead) {
  open_reader();
  EXPECT_EQ(platform::TouchMode::gesture, stage->touch_mode());
  EXPECT_EQ(2, reader_preschool_class::connection_limit(5));
  // One swipe and the state expected after it. The field read_all tells whether this very swipe
  // set the flag, since the loop clears it beforehand.
  struct Step {
    int direction, page;
    bool speaker, hint, read_all, narrated;
  };
  const Step steps[] = {
      {+1, 1, false, true, false, true},  // back on page 1: its narration again
      {0, 1, false, true, false, true},   // vertical: the same
      {-1, 2, true, false, false, true},   {-1, 3, true, false, false, true},
      {-1, 4, false, false, true, false},   // the last page is silent
      {-1, 4, false, false, false, false},  // nothing further, nothing sent
      {+1, 3, true, false, false, true},   {-1, 4, false, false, true, false},  // a second request
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.direction) + " to " + std::to_string(s.page));
    // Flag and voice are reset before each swipe so that nothing left by the step before can pass
    // for this one's result. Without this the second forward swipe on page 4 would still find the
    // flag set.
    app->container_var->setting_read_all_var = false;
    if (lendora::main::sound_channel_var) lendora::main::sound_channel_var->stop();
    swipe(s.direction);
    EXPECT_EQ(s.page, reader->current_page_number_var);
    // Pages count from 1 just as the clip's frames do, so the two numbers must agree without an
    // offset.
    EXPECT_EQ(s.page, reader->reader_clip_var->current_frame());
    EXPECT_EQ(s.speaker, reader->btn_speaker_var->visible());
    EXPECT_EQ(s.hint, reader->sw_var->visible());
    EXPECT_EQ(s.read_all, app->container_var->setting_read_all_var);
    EXPECT_EQ(s.narrated, voice_playing());
  }
}

TEST_F(ReaderTest, AWordOpensOneCardWithItsTenseAndTheCrossClosesIt) {
  open_reader();
  swipe(-1);  // "the cat sat on the mat"
  auto sat = reader->reader_clip_var->child_by_name("btn_1");
  ASSERT_TRUE(sat);
  tap(*sat);
  auto card = reader->dictionary_var;
  ASSERT_TRUE(card);
  EXPECT_EQ(card.get(), reader->children().back().get());  // above every part of the reader
  auto field = [&](const char* name) { return card->box_var->child_as<platform::TextField>(name); };
  EXPECT_EQ("sat ", field("word_textfield_var")->text());
  EXPECT_EQ("(sit)", field("tense_textfield_var")->text());
  EXPECT_TRUE(card->box_var->child_by_name("picture_var"));
  EXPECT_TRUE(voice_playing());
  // The veil takes the taps: a second word opens nothing.
  tap(*reader->reader_clip_var->child_by_name("btn_0"));
  EXPECT_EQ(card, reader->dictionary_var);
  tap(*card->box_var->child_by_name("btn_red_cross_var"));
  EXPECT_FALSE(reader->dictionary_var);
  // Closing the card also ends the voice that opening it started.
  EXPECT_FALSE(voice_playing());
}

TEST_F(ReaderTest, BackSlidesTheReaderDownAndTheMenuRemovesIt) {
  open_reader();
  tap(*reader->btn_back_var);
  EXPECT_FALSE(app->clicks_allowed());
  // The removal falls between 1100 and 1250 ms after the tap, so it is checked from both sides;
  // the reader must stay on the host while it is still sliding.
  runtime.advance(1100);
  EXPECT_EQ(0, host->cleared);
  runtime.advance(150);
  EXPECT_EQ(1, host->cleared);
  EXPECT_FALSE(reader->parent_ptr());
  EXPECT_FALSE(reader->reader_clip_var);
  EXPECT_TRUE(app->clicks_allowed());
  // The page library left the class space with the reader.
  EXPECT_FALSE(platform::assets::Registry::shared().has_class("reader_clip_k_1_1.reader_clip_k_1_1"));
}

TEST_F(ReaderTest, AMissingPageClipShowsTheFileMissingPanel) {
  open_book("101", 1, 1);
  // Spoils the unit after open_book has filled the record, so the reader is made for a book whose
  // clip cannot be loaded. It must then hold no clip and still leave clicks allowed.
  app->container_var->held_bk_var->set("bookunit", "../../x");
  auto lone = std::make_shared<reader_preschool_class>();
  host->open(lone);
  EXPECT_FALSE(lone->reader_clip_var);
  EXPECT_TRUE(app->clicks_allowed());
}

TEST(WordCard, TextsOfAWord) {
  struct Row {
    const char* word;
    const char* shown;
    std::optional<std::string> tense;
  };
  // The word keeps the space before its bracket, so "went (go)" gives "went " and "(go)". A
  // bracket that ends the text, as in "go(", splits nothing and gives no tense at all, whereas
  // ")x(y" does split but gives an empty tense; null and empty are different results. The accent
  // is added to the lower-case "cafe" but not to "Cafe".
  const Row rows[] = {
      {"went (go)", "went ", "(go)"},      {"go(", "go(", std::nullopt},   {")x(y", ")x", ""},
      {"cafe", "caf\u00e9", std::nullopt}, {"Cafe", "Cafe", std::nullopt}, {"cat", "cat", std::nullopt},
  };
  for (const Row& r : rows) {
    auto t = dictionary_page_class::texts_of(r.word);
    EXPECT_EQ(r.shown, t.word) << r.word;
    EXPECT_EQ(r.tense, t.tense) << r.word;
  }
}

}  // namespace
}  // namespace lendora_test
