/*
 * Lays out the speech menu from the screen size and passes its taps to the say_class above it. The
 * order in build() matters, because later parts are measured from earlier ones: the bar leaves the
 * height for the two mode buttons, Sentences bounds the bulb, and Words bounds the instruction
 * panel. A mode button leads to selection_class and Home to remove_menu_3_function, while the bulb
 * opens a help screen as a child of this menu.
 */
#include "app/say_preschool_package/menu_3_class.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/say_preschool_package/say_class.h"
#include "app/say_preschool_package/speech_help_class.h"

namespace lendora {

// Looked up at each tap, not stored; null when the parent is missing or of another type, so
// callers check it.
say_class* menu_3_class::holder() const {
  return dynamic_cast<say_class*>(parent_ptr());
}

// A height of 100.5 with a limit of 80 loses ceil(20.5) = 21 pixels and becomes 79.5, so the
// result can end just under the limit. The negated comparisons also hand back the height unchanged
// when either number is NaN.
double menu_3_class::fitted_bulb_height(double height, double limit) {
  if (!(height > limit) || !(height > 1)) return height;
  // As many whole pixels off as it takes to reach the limit, stopping at 1.
  return std::max(height - std::ceil(height - limit), 1.0);
}

void menu_3_class::build() {
  // A repeated build() would draw and add listeners twice; teardown clears the flag.
  if (built_) return;
  built_ = true;
  using platform::DisplayObject;
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight, g = statics::app_gap;

  // The white ground shows through the grain picture, which is only a fifth opaque.
  graphics().begin_fill(0xFFFFFF, 1);
  graphics().draw_rect(0, 0, w, h);
  graphics().end_fill();

  attach<DisplayObject>(bg_var, "zov_ui.bg_grain_link", "bg_var", [&](DisplayObject& bg) {
    bg.set_width(w);
    bg.set_height(h);
    bg.set_position(0, 0);
    bg.set_alpha(0.2);
  });
  attach<platform::Container>(bar_var, "zov_ui.bar_home_only_link", "bar_var", [&](platform::Container& bar) {
    bar.set_scale(w / bar.width());
    bar.set_position(0, h - bar.height());
  });
  // Without a bar the layout uses the full height.
  double bar_y = bar_var ? bar_var->y() : h;
  double area = h - (bar_var ? bar_var->height() : 0);
  // Nine gaps are taken off: three above Words, three between the buttons' heights and three below
  // Sentences. With an area of 690 and a gap of 10 each button is 300 high: Words spans 30 to 330,
  // Sentences 360 to 660.
  double button_height = (area - 9 * g) / 2;
  attach<DisplayObject>(btn_words_var, "zov_ui.btn_word_link", "btn_words_var", [&](DisplayObject& b) {
    b.set_scale(button_height / b.height());
    b.set_position(0, 3 * g);
  });
  attach<DisplayObject>(btn_sentences_var, "zov_ui.btn_sentence_link", "btn_sentences_var",
                        [&](DisplayObject& b) {
                          b.set_scale(button_height / b.height());
                          b.set_position(w - b.width(), bar_y - 3 * g - b.height());
                        });
  if (btn_sentences_var)
    attach<DisplayObject>(btn_bulb_var, "common_ui.speech_help_linkage", "btn_bulb_var",
                          [&](DisplayObject& b) {
                            const DisplayObject& s = *btn_sentences_var;
                            // First fitted to the strip's width less a gap on either side, then
                            // cut down if it is taller than the Sentences button.
                            b.set_scale((s.x() - 2 * g) / b.width());
                            // Taken before the height changes, so the width can follow in
                            // proportion.
                            double ratio = b.width() / b.height();
                            double fitted = fitted_bulb_height(b.height(), s.height());
                            if (fitted != b.height()) {
                              b.set_height(fitted);
                              b.set_width(fitted * ratio);
                            }
                            b.set_position(s.x() / 2 - b.width() / 2, s.y() + s.height() - b.height());
                          });
  if (btn_words_var)
    attach<DisplayObject>(
        bg_instruction_var, "zov_ui.bg_instruction_link", "bg_instruction_var", [&](DisplayObject& p) {
          const DisplayObject& words = *btn_words_var;
          // Centres the panel in the room right of Words: with w = 1000 and Words 300 wide, around
          // x = 650. It has to run again after each change of scale, as it uses the panel's
          // current size.
          auto centre = [&] {
            p.set_position(words.x() + words.width() + (w - words.width()) / 2 - p.width() / 2,
                           words.y() + words.height() / 2 - p.height() / 2);
          };
          p.set_scale((w - words.width() - 2 * g) / p.width());
          centre();
          if (p.height() > words.height()) {
            // A panel 400 high beside a button 300 high is shrunk to three quarters of its scale.
            p.set_scale(p.scale_x() * words.height() / p.height());
            centre();
          }
        });

  auto home = bar_var ? bar_var->child_by_name("btn_home_var") : nullptr;
  if (home)
    listen(*home, platform::event::click, [this](platform::Event&) {
      // Clicks stay off while the holder slides out; teardown allows them again under the same
      // name.
      main::allow_click_function(false, "menu_3_class");
      if (auto* say = holder()) say->remove_menu_3_function();
    });
  if (btn_bulb_var)
    listen(*btn_bulb_var, platform::event::click, [this](platform::Event&) { open_help_function(); });
  if (btn_words_var)
    listen(*btn_words_var, platform::event::click, [this](platform::Event&) {
      if (auto* say = holder()) say->selection_class(say_class::WORDS_MODE);
    });
  if (btn_sentences_var)
    listen(*btn_sentences_var, platform::event::click, [this](platform::Event&) {
      if (auto* say = holder()) say->selection_class(say_class::SENTENCES_MODE);
    });
  if (main::instance) main::instance->stop_loading_function();
}

// The help screen is kept in no member; closing finds it by its type among the children.
void menu_3_class::open_help_function() {
  auto help = std::make_shared<speech_help_class>(0);
  help->set_name("speech_help");
  add_child(help);
  if (auto close = help->btn_close_var())
    listen(*close, platform::event::click, [this](platform::Event&) { close_help_function(); });
}

void menu_3_class::close_help_function() {
  // Gathered first and removed afterwards, because removing inside the loop would shift the
  // indexes and skip a child.
  std::vector<std::shared_ptr<platform::DisplayObject>> helps;
  for (int i = 0; i < num_children(); ++i)
    if (auto child = child_at(i); std::dynamic_pointer_cast<speech_help_class>(child)) helps.push_back(child);
  for (auto& help : helps) remove_child(help);
}

void menu_3_class::teardown() {
  close_help_function();
  drop(bg_var);
  drop(bar_var);
  drop(btn_words_var);
  drop(btn_sentences_var);
  drop(btn_bulb_var);
  drop(bg_instruction_var);
  graphics().clear();
  built_ = false;
  // Matches the block set by the Home button and also runs when the menu goes another way.
  main::allow_click_function(true, "menu_3_class");
}

}  // namespace lendora
