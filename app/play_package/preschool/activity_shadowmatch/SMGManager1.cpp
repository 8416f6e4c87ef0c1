/*
 * Turns the quiz of MTSManager1 into shadow matching: a copy of each question's picture lies on
 * the placemat, tinted while the question is asked and in its own colours once the word is spoken.
 * The copies share one spot, so questioning_function shows only the current one. Its steps wrap
 * those of the base class, which still runs the quiz.
 */
#include "app/play_package/preschool/activity_shadowmatch/SMGManager1.h"

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/play_package/preschool/activity_matchthesounds/MTSStatic.h"
#include "app/play_package/preschool/activity_shadowmatch/SMGStatic.h"
#include "platform/display/text_field.h"

namespace lendora {

namespace {

constexpr std::string_view kMovieclip = "movieclip";
// The silhouette is the copy stored under this key, which shadow_of reads back.
constexpr std::string_view kShadow = "text";

quiz_game_frame::Config smg_config() {
  return MTSManager1::layout("SMG.blackbg", "SMG.SMG");
}

}  // namespace

SMGManager1::SMGManager1(int numTries, int numOp, bool randomize_question, platform::ArrayRef loaded_array)
    : MTSManager1(smg_config(), {.pictures = true, .word_key = statics::OBJ_PROP_WHOLEVO, .all_fields = true},
                  numTries, numOp, randomize_question, std::move(loaded_array)),
      tint_color(platform::ColorTransform::tint(0x000000, SMGStatic::SHADOW_TINT)),
      default_color() {}

// Gives null for a missing question or when the entry holds no clip, so callers check before use.
std::shared_ptr<platform::Clip> SMGManager1::shadow_of(const platform::RecordRef& question) {
  return question ? question->get(kShadow).object<platform::Clip>() : nullptr;
}

std::shared_ptr<platform::TextField> SMGManager1::word_field() const {
  return activity_var ? activity_var->child_as<platform::TextField>("word_var") : nullptr;
}

void SMGManager1::make_display_copies() {
  // Without a picture no silhouette can be made: the question shows an empty box.
  copy_pictures({kMovieclip, kShadow});
}

void SMGManager1::place_shadows_function() {
  auto box = panel();
  if (!box) return;
  // Only this pass's silhouettes stay in the box.
  for (const auto& old : placed_)
    if (old->parent_ptr() == box.get()) box->remove_child(old);
  // The list is rebuilt on each pass, so the next one knows which silhouettes to take out.
  placed_.clear();
  auto placemat = box->child_by_name("pic_placemat");
  for (const auto& entry : loaded_array_var) {
    auto shadow = shadow_of(entry.record());
    if (!shadow || !placemat) continue;
    shadow->set_scale(1);
    shadow->set_width(placemat->width());
    shadow->set_height(placemat->height());
    if (shadow->parent_ptr() != box.get()) box->add_child(shadow);
    // A clip's origin need not be its top left corner, so the silhouette is moved by the gap
    // between the two bounds. With x 0, a left edge at -50 and the placemat's at 100, x becomes
    // 150. It has to be sized and in the box before this.
    auto r = shadow->bounds_in(box.get());
    auto m = placemat->bounds_in(box.get());
    shadow->set_position(shadow->x() + m.x - r.x, shadow->y() + m.y - r.y);
    placed_.push_back(shadow);
  }
}

void SMGManager1::close_circles_function(double seconds, std::function<void()> then) {
  MTSManager1::close_circles_function(seconds, std::move(then));
  if (auto word = word_field()) word->set_text("");
}

void SMGManager1::questioning_function() {
  if (!running() || !activity_var) return;
  // Clears the last answer's word, which would otherwise give text to the new question.
  if (auto word = word_field()) word->set_text("");
  for (const auto& entry : loaded_array_var)
    if (auto shadow = shadow_of(entry.record())) {
      // Tinted again each time, because voice_words_function took the tint off the last one
      // answered.
      shadow->set_color_transform(tint_color);
      shadow->set_visible(false);
    }
  if (auto shadow = shadow_of(current_question())) shadow->set_visible(true);
  MTSManager1::questioning_function();
}

void SMGManager1::voice_words_function() {
  auto question = current_question();
  if (auto word = word_field()) word->set_text(word_of(question));
  // Removing the tint reveals the picture together with its word, before the base class goes on.
  if (auto shadow = shadow_of(question)) shadow->set_color_transform(default_color);
  MTSManager1::voice_words_function();
}

}  // namespace lendora
