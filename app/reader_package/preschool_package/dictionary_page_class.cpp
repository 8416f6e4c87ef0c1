/*
 * Shows one word as a panel over a half-transparent black veil and speaks it. The constructor just
 * stores its arguments; build() silences the shared voice channel, draws the veil, attaches the
 * panel, picks its frame, fills it and only then plays the word. The speaker button replays the
 * word, and the red cross hands removal to the parent reader. Every voice goes through
 * main::sound_channel_var, so stopping it here also cuts off a voice started elsewhere on that
 * channel.
 */
#include "app/reader_package/preschool_package/dictionary_page_class.h"

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/reader_package/preschool_package/reader_preschool_class.h"
#include "platform/display/text_field.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"

namespace lendora {
namespace {

void stop_voice() {
  if (main::sound_channel_var) main::sound_channel_var->stop();
}

}  // namespace

dictionary_page_class::dictionary_page_class(std::string word, std::shared_ptr<platform::Sound> sound,
                                             std::shared_ptr<platform::BitmapData> picture, std::string mode,
                                             std::optional<std::string> meaning)
    : word_var(std::move(word)),
      sound_var(std::move(sound)),
      picture_var(std::move(picture)),
      mode_var(std::move(mode)),
      meaning_var(std::move(meaning)) {}

// Brackets stay in the tense and the space before them stays in the word: "run (ran)" has open 4
// and close 8, giving "run " and "(ran)". Text after the ")" is dropped. With either bracket
// missing, the word is returned whole and the tense is unset.
dictionary_page_class::Texts dictionary_page_class::texts_of(std::string_view word) {
  // The one word shown other than as written.
  std::string shown = word == "cafe" ? std::string("caf\u00e9") : std::string(word);
  size_t open = shown.find('('), close = shown.find(')');
  if (open == std::string::npos || close == std::string::npos) return {shown, std::nullopt};
  // From the first "(" to the first ")": empty when the ")" comes first.
  std::string tense = close > open ? shown.substr(open, close - open + 1) : std::string();
  return {shown.substr(0, open), tense};
}

void dictionary_page_class::build() {
  stop_voice();
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  // The veil takes every tap outside the panel.
  graphics().clear();
  graphics().begin_fill(0x000000, 0.5);
  graphics().draw_rect(0, 0, w, h);
  graphics().end_fill();

  attach<platform::Clip>(box_var, "zov_ui.bg_dictionary_link", "box_var", [&](platform::Clip& box) {
    box.goto_and_stop(1);
    // Scale comes before position, because centring uses the scaled size. With h 780 and a panel
    // 300 high, the scale is 600 / 300 = 2.
    box.set_scale(h / 1.3 / box.height());
    box.set_position(w / 2 - box.width() / 2, h / 2 - box.height() / 2);
  });
  if (!box_var) return;
  Texts texts = texts_of(word_var);
  bool with_picture = mode_var == statics::PICTURE_WITHOUT_MEANING;
  // Picture mode stays on frame 1. The frame is settled before the fields are looked up by name,
  // and each lookup is checked for null.
  if (!with_picture) box_var->goto_and_stop(texts.tense ? 3 : 2);
  auto field = [&](std::string_view name) { return box_var->child_as<platform::TextField>(name); };
  if (auto word = field("word_textfield_var")) word->set_text(texts.word);
  if (auto tense = field("tense_textfield_var")) {
    tense->set_visible(texts.tense.has_value());
    if (texts.tense) tense->set_text(*texts.tense);
  }
  if (with_picture) {
    auto place = box_var->child_by_name("picture_placement_var");
    if (picture_var && place) {
      picture_on_panel_ = std::make_shared<platform::Bitmap>(picture_var, true);
      picture_on_panel_->set_name("picture_var");
      picture_on_panel_->set_width(place->width());
      picture_on_panel_->set_height(place->height());
      // The placeholder's own coordinates fit because the bitmap joins the same parent, box_var,
      // and so scales with it.
      picture_on_panel_->set_position(place->x(), place->y());
      box_var->add_child(picture_on_panel_);
    }
  } else if (meaning_var && !meaning_var->empty()) {
    if (auto meaning = field("meaning_textfield_var")) meaning->set_text(*meaning_var);
  }
  if (auto speaker = box_var->child_by_name("btn_dictionary_speaker_var"))
    listen(*speaker, platform::event::click, [this](platform::Event&) {
      // Stopping first makes repeated taps restart the word instead of overlapping it.
      stop_voice();
      play_word();
    });
  if (auto cross = box_var->child_by_name("btn_red_cross_var"))
    listen(*cross, platform::event::click, [this](platform::Event&) {
      stop_voice();
      // Only the picture-book reader closes its card.
      if (auto* reader = dynamic_cast<reader_preschool_class*>(parent_ptr()))
        reader->delete_dictionary_function();
    });
  play_word();
}

void dictionary_page_class::play_word() {
  if (sound_var) main::sound_channel_var = sound_var->play();
}

void dictionary_page_class::teardown() {
  stop_voice();
  graphics().clear();
  // This must run before drop(box_var), since it needs the panel to detach the bitmap from.
  if (picture_on_panel_ && box_var && picture_on_panel_->parent_ptr() == box_var.get())
    box_var->remove_child(picture_on_panel_);
  picture_on_panel_.reset();
  drop(box_var);
  // A runtime with a collector would be asked here to finish a pending
  // cycle; memory is freed as references go.
}

}  // namespace lendora
