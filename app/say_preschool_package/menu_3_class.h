// The say menu: Words top left, Sentences bottom right, the help bulb in
// the strip left of Sentences, the instruction panel right of Words, and a
// bar with Home. It finds the say holder as its parent.
#pragma once

#include <memory>

#include "app/misc_package/screen.h"

namespace lendora {

class say_class;

class menu_3_class : public Screen {
 public:
  menu_3_class() = default;

  // The bulb's height fitted into `limit` one pixel at a time, as the
  // layout asks, but never below 1 pixel (a degenerate screen).
  static double fitted_bulb_height(double height, double limit);

  std::shared_ptr<platform::DisplayObject> bg_var;
  std::shared_ptr<platform::Container> bar_var;
  std::shared_ptr<platform::DisplayObject> btn_words_var;
  std::shared_ptr<platform::DisplayObject> btn_sentences_var;
  std::shared_ptr<platform::DisplayObject> btn_bulb_var;
  std::shared_ptr<platform::DisplayObject> bg_instruction_var;

 protected:
  void build() override;
  void teardown() override;

 private:
  say_class* holder() const;
  void open_help_function();
  void close_help_function();

  bool built_ = false;
};

}  // namespace lendora
