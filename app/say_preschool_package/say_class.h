// The say holder: the activity screen the book menu opens for Say. It holds
// the say menu and, over it, at most one practice screen; it owns the
// vocabulary the practice screens and their report card share, and the
// choice of error panel for a speech manager's error.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/misc_package/activity_parent.h"
#include "app/misc_package/screen.h"

namespace platform {
class Tween;
}

namespace lendora {

class ManagerEvent;
class menu_3_class;

class say_class : public Screen, public activity_parent {
 public:
  static inline const std::string CORRECT_SAY_TAG = "correct";
  static inline const std::string WRONG_SAY_TAG = "wrong";
  static inline const std::string EMPTY_SAY_TAG = "empty";
  static constexpr uint32_t text_color_neutral = 0x000000;
  static constexpr uint32_t text_color_correct = 0x0033FF;
  static constexpr uint32_t text_color_wrong = 0xCC0000;
  static inline const std::string WORDS_MODE = "words_mode";
  static inline const std::string SENTENCES_MODE = "sentences_mode";

  // A chosen practice screen arrives this long after the choice, and the
  // holder slides out over this long; both on the light engine, which no
  // stop-all of the screens reaches.
  static constexpr double OPEN_DELAY_S = 1.0;
  static constexpr double SLIDE_S = 1.2;

  say_class();

  void selection_class(std::string_view selected_mode_var);
  // A practice screen's Home: the screen goes, the say menu is usable again.
  void clear_intereactivity_function() override;
  void remove_menu_3_function();

  // The error panel a speech manager's error code asks for; nullopt: none.
  static std::optional<int> error_panel_of(int code);
  static void error_type_function(const ManagerEvent& e);

  std::shared_ptr<menu_3_class> menu_3_var;
  std::shared_ptr<platform::DisplayObject> version_intereactivity_var;
  int domain_index = 0;

 protected:
  void build() override;
  void teardown() override;

 private:
  std::shared_ptr<platform::Tween> open_call_;
};

}  // namespace lendora
