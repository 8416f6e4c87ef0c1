#include "app/reader_package/phonics_package/reader_phonics_class.h"

#include "app/misc_package/statics.h"
#include "platform/display/text_field.h"
#include "tests/app/activity_fixture.h"

namespace lendora_test {
namespace {

using lendora::reader_phonics_class;
using lendora::statics;

// The sample phonics story (book 301): 0 cover, 1 sub-title with hotspots
// (voice, dumb, voice), 2 and 3 story pages, 4 a sub-title page inside the
// story (with the clip's speaker), 5 interactive, 6 empty.
class PhonicsReaderTest : public ActivityFixture {
 protected:
  void open_reader() {
    open_book("301", 3, 1);
    app->container_var->held_cat_var = platform::make_record({{"catlevel", "tphonics"}});
    reader = std::make_shared<reader_phonics_class>();
    host->open(reader);
    EXPECT_FALSE(app->clicks_allowed());
    ASSERT_TRUE(reader->book_swf_var);
    EXPECT_EQ(7, reader->book_swf_var->total_frames());
    EXPECT_EQ(2, reader->trigger_stop_point_var);
    wait_real([&] { return reader->loaded_registery_var == std::array<bool, 3>{true, true, true}; }, 20000);
    ASSERT_TRUE(app->clicks_allowed());
    runtime.advance(500);  // the overlay's hide
    EXPECT_EQ(0, reader->current_page_var);
    EXPECT_TRUE(reader->btn_read_to_me_var->visible());
    EXPECT_TRUE(reader->btn_read_by_myself_var->visible());
    EXPECT_FALSE(reader->btn_blue_speaker_var->visible());
  }
  // Lets the sound now on the shared voice channel end (at most 5 s of
  // virtual time); what its end starts may play on.
  void finish_voice() {
    auto channel = lendora::main::sound_channel_var;
    ASSERT_TRUE(channel && channel->playing());
    for (int i = 0; i < 500 && channel->playing(); ++i) runtime.advance(10);
    ASSERT_FALSE(channel->playing());
  }
  // Beside the word pop-up, on the story clip.
  void swipe(int direction) { stage->swipe(60, 450, direction, 0); }
  std::shared_ptr<platform::Clip> clip(const std::string& name) {
    return std::dynamic_pointer_cast<platform::Clip>(reader->book_swf_var->child_by_name(name));
  }
  std::shared_ptr<platform::TextField> field(const std::string& name) {
    return std::dynamic_pointer_cast<platform::TextField>(reader->book_swf_var->child_by_name(name));
  }
  std::shared_ptr<platform::TextField> pop_text() {
    return reader->box_var ? reader->box_var->child_as<platform::TextField>("pop_text_var") : nullptr;
  }
  // The glow colour of the pop-up's characters [begin, end), nullopt when not all alike.
  std::optional<uint32_t> colour(int begin, int end) { return pop_text()->text_format(begin, end).color; }
  void tap_word(const std::string& field_name, const std::string& link) {
    platform::Event e(platform::event::link, true);
    e.text = link;
    field(field_name)->dispatch(e);
  }
  void tap_box(const char* button) { tap(*reader->box_var->child_by_name(button)); }
  std::shared_ptr<reader_phonics_class> reader;
};

TEST_F(PhonicsReaderTest, ReadToMeVoicesEachPageItsVoiceHotspotsInTurnAndTurnsTwoSecondsLater) {
  open_reader();
  tap(*reader->btn_read_to_me_var);
  EXPECT_EQ(statics::MODE_AUTO, reader->mode_var);
  EXPECT_EQ(1, reader->current_page_var);
  EXPECT_EQ(2, reader->book_swf_var->current_frame());
  EXPECT_FALSE(reader->btn_read_to_me_var->visible());
  EXPECT_TRUE(reader->sw_var->visible());
  EXPECT_TRUE(reader->swipes_on());
  EXPECT_TRUE(voice_playing());
  EXPECT_EQ((std::vector<int>{0, 2}), reader->hotspots_array_var);
  finish_voice();
  EXPECT_EQ(clip("btn_0_var")->frame_of("click"), clip("btn_0_var")->current_frame());
  EXPECT_TRUE(voice_playing());
  finish_voice();
  EXPECT_EQ(clip("btn_2_var")->frame_of("click"), clip("btn_2_var")->current_frame());
  EXPECT_NE(clip("btn_1_var")->frame_of("click"), clip("btn_1_var")->current_frame());  // the dumb one waits
  finish_voice();
  runtime.advance(1990);
  EXPECT_EQ(1, reader->current_page_var);
  runtime.advance(20);
  EXPECT_EQ(2, reader->current_page_var);  // a story page: voiced, the speaker shown
  EXPECT_TRUE(voice_playing());
  EXPECT_TRUE(reader->btn_blue_speaker_var->visible());
  EXPECT_FALSE(reader->sw_var->visible());
  EXPECT_EQ(" The cat sat on a mat.", field("text_0_var")->text());
  finish_voice();
  runtime.advance(2010);
  EXPECT_EQ(3, reader->current_page_var);
  EXPECT_EQ("\"banana-yum\"!", field("text_0_var")->text());
  EXPECT_EQ("A ship and a fish.", field("text_1_var_mul")->text());
  EXPECT_TRUE(field("text_1_var_mul")->multiline());
  finish_voice();
  runtime.advance(2010);
  // The sub-title page inside the story: its voice and voice hotspot, then on.
  EXPECT_EQ(4, reader->current_page_var);
  finish_voice();
  finish_voice();
  runtime.advance(2010);
  EXPECT_EQ(5, reader->current_page_var);
  finish_voice();
  runtime.advance(2010);
  EXPECT_EQ(6, reader->current_page_var);  // the empty last page: silent, and reading ends
  EXPECT_FALSE(voice_playing());
  EXPECT_FALSE(reader->btn_blue_speaker_var->visible());
  runtime.advance(5000);
  EXPECT_EQ(6, reader->current_page_var);
}

TEST_F(PhonicsReaderTest, TheSpeakerOnASubTitlePageInsideTheStoryReplaysAndThePageStays) {
  open_reader();
  tap(*reader->btn_read_to_me_var);
  for (int i = 0; i < 3; ++i) swipe(-1);
  ASSERT_EQ(4, reader->current_page_var);
  auto speaker = clip("speaker_link");
  ASSERT_TRUE(speaker);
  tap(*speaker);
  EXPECT_TRUE(voice_playing());
  EXPECT_EQ(speaker->frame_of("click"), speaker->current_frame());
  finish_voice();
  EXPECT_EQ(speaker->frame_of("static"), speaker->current_frame());
  runtime.advance(5000);
  EXPECT_EQ(4, reader->current_page_var);
  // A hotspot tap plays its sound and shows "click" until it ends.
  tap(*clip("btn_0_var"));
  EXPECT_TRUE(voice_playing());
  EXPECT_EQ(clip("btn_0_var")->frame_of("click"), clip("btn_0_var")->current_frame());
  finish_voice();
  EXPECT_EQ(1, clip("btn_0_var")->current_frame());  // restarted from frame 1
  runtime.advance(5000);
  EXPECT_EQ(4, reader->current_page_var);  // a hotspot tap halts reading
}

TEST_F(PhonicsReaderTest, ReadByMyselfSwipesBackAndClosing) {
  open_reader();
  tap(*reader->btn_read_by_myself_var);
  EXPECT_TRUE(voice_playing());  // a sub-title page speaks on arrival
  swipe(+1);
  EXPECT_EQ(1, reader->current_page_var);  // the cover is reached only by Back
  swipe(-1);
  EXPECT_EQ(2, reader->current_page_var);
  EXPECT_FALSE(voice_playing());  // a story page waits for the speaker
  tap(*reader->btn_blue_speaker_var);
  EXPECT_TRUE(voice_playing());
  finish_voice();
  runtime.advance(5000);
  EXPECT_EQ(2, reader->current_page_var);
  swipe(0);
  EXPECT_EQ(2, reader->current_page_var);
  tap(*reader->btn_back_var);
  EXPECT_EQ(statics::MODE_EMPTY, reader->mode_var);
  EXPECT_EQ(0, reader->current_page_var);
  EXPECT_TRUE(reader->btn_read_to_me_var->visible());
  EXPECT_FALSE(reader->swipes_on());
  swipe(-1);
  EXPECT_EQ(0, reader->current_page_var);
  tap(*reader->btn_back_var);
  EXPECT_FALSE(app->clicks_allowed());
  runtime.advance(1150);
  EXPECT_EQ(0, host->cleared);
  runtime.advance(100);
  EXPECT_EQ(1, host->cleared);
  EXPECT_TRUE(app->clicks_allowed());
  EXPECT_FALSE(reader->book_swf_var);
  EXPECT_TRUE(reader->book_var.empty());
}

TEST_F(PhonicsReaderTest, AWordLightsPartByPartThenWhole) {
  open_reader();
  tap(*reader->btn_read_by_myself_var);
  swipe(-1);
  ASSERT_EQ(2, reader->current_page_var);
  tap_word("text_0_var", "c-a-t_0_2_0_1");
  ASSERT_TRUE(reader->box_var);
  EXPECT_EQ(reader->box_var.get(), reader->children().back().get());
  EXPECT_EQ("cat", pop_text()->text());
  auto plain = pop_text()->text_format(0, 3).color;
  EXPECT_FALSE(voice_playing());
  runtime.advance(200);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(k, reader->current_part_var);
    EXPECT_EQ(std::optional<uint32_t>(0xFF8800), colour(k, k + 1));
    if (k > 0) {
      EXPECT_EQ(plain, colour(0, k));
    }
    EXPECT_TRUE(voice_playing());
    finish_voice();
  }
  EXPECT_EQ(plain, colour(0, 3));  // the unlit pause
  EXPECT_FALSE(voice_playing());
  runtime.advance(400);
  EXPECT_EQ(3, reader->current_part_var);
  EXPECT_EQ(std::optional<uint32_t>(0xFF8800), colour(0, 3));
  EXPECT_TRUE(voice_playing());
  finish_voice();
  EXPECT_EQ(plain, colour(0, 3));
  EXPECT_EQ(0, reader->current_part_var);

  // Repeat in the pause starts again at part 0, and no whole-word step cuts in.
  tap_box("btn_repeat_var");
  finish_voice();
  finish_voice();
  finish_voice();  // the pause after the last part
  tap_box("btn_repeat_var");
  EXPECT_EQ(std::optional<uint32_t>(0xFF8800), colour(0, 1));
  runtime.advance(450);
  EXPECT_EQ(0, reader->current_part_var);
  EXPECT_EQ(std::optional<uint32_t>(0xFF8800), colour(0, 1));
  EXPECT_EQ(plain, colour(1, 3));

  // The same word restarts in the box; another word replaces it.
  auto box = reader->box_var;
  tap_word("text_0_var", "c-a-t_0_2_0_1");
  EXPECT_EQ(box, reader->box_var);
  runtime.advance(200);
  EXPECT_EQ(0, reader->current_part_var);
  tap_word("text_0_var", "mat__2_0_5");  // no case rule: capitals
  EXPECT_NE(box, reader->box_var);
  EXPECT_EQ("MAT", pop_text()->text());
  // A link naming no word, or a word text holding "_", opens nothing.
  box = reader->box_var;
  tap_word("text_0_var", "cat_0_2_0_9");
  tap_word("text_0_var", "my_cat_0_2_0_1");
  EXPECT_EQ(box, reader->box_var);
  // A page turn closes it.
  swipe(-1);
  EXPECT_FALSE(reader->box_var);
}

TEST_F(PhonicsReaderTest, ASpartWordLightsItsGroupsAndPunctuationStaysSilent) {
  open_reader();
  tap(*reader->btn_read_by_myself_var);
  swipe(-1);
  swipe(-1);
  ASSERT_EQ(3, reader->current_page_var);
  tap_word("text_1_var_mul", "sh-i-p_x_3_1_1");
  EXPECT_EQ("SHIP", pop_text()->text());
  runtime.advance(200);
  EXPECT_EQ(std::optional<uint32_t>(0xFF0000), colour(0, 2));
  EXPECT_NE(std::optional<uint32_t>(0xFF0000), colour(2, 3));
  finish_voice();
  EXPECT_EQ(std::optional<uint32_t>(0xFF0000), colour(2, 3));
  tap_box("btn_close_var");
  EXPECT_FALSE(reader->box_var);
  EXPECT_FALSE(voice_playing());
  tap_word("text_0_var", "@_0_3_0_2");
  ASSERT_TRUE(reader->box_var);
  EXPECT_EQ("@", pop_text()->text());
  runtime.advance(300);
  EXPECT_FALSE(voice_playing());
  // The reader's removal takes the box and its pending steps with it.
  tap_word("text_0_var", "b-a-n-a-n-a_0_3_0_1");
  host->clear_intereactivity_function();
  runtime.advance(500);
  EXPECT_FALSE(reader->box_var);
  EXPECT_FALSE(voice_playing());
}

}  // namespace
}  // namespace lendora_test
