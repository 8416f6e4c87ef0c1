// Speaking practice: the say holder with its menu and help picture, and
// the word and sentence practice screens on their shared frame.
#include "app/packages.h"
#include "app/say_preschool_package/say_class.h"

namespace lendora {

// Only say_class is registered as an activity; it makes the menu and the practice screens itself
// and adds them as its own children. The menu attaches its pictures by the same strings as the
// first rows here and looks up btn_home_var by name, so these names have to change together with
// menu_3_class. Its bulb comes from common_ui, which is why both libraries are listed.
Package say_preschool_package_row() {
  using K = Binding::Kind;
  // Some classes take several rows. say_stage_link has one for the stage and two for its
  // question_container_var, one under "word" and one under "sentence", each with a
  // question_field_var of its own. btn_say_list_link likewise has a row for "words" and one for
  // "sentences" with the same four parts, and none for "closed". In both cases the full list of
  // names is given in the first row only, and the row after it leaves that list empty.
  return {
      .name = "say_preschool_package",
      .libraries = {"zov_ui", "common_ui"},
      .bindings =
          {
              {"zov_ui.bg_grain_link", "", {}, "", {}},
              {"zov_ui.bar_home_only_link", "", {}, "", {{"btn_home_var"}}},
              {"zov_ui.btn_word_link", "", {}, "", {}},
              {"zov_ui.btn_sentence_link", "", {}, "", {}},
              {"zov_ui.bg_instruction_link", "", {}, "", {}},
              {"zov_ui.black_screen_link", "", {}, "", {}},
              {"common_ui.speech_help_linkage", "", {}, "", {}},
              {"common_ui.help_chi_linkage", "", {}, "", {{"btn_close_var"}}},
              {"common_ui.help_eng_linkage", "", {}, "", {{"btn_close_var"}}},
              {"zov_ui.blue_shade_link", "", {}, "", {}},
              {"zov_ui.say_bar_link", "", {}, "", {{"btn_home_var"}, {"btn_next_var"}}},
              {"zov_ui.reward_link", "", {"right", "again", "failed"}, "", {}},
              {"zov_ui.say_stage_link",
               "",
               {},
               "",
               {{"btn_record_var", K::clip},
                {"btn_blue_speaker_var"},
                {"btn_compare_var"},
                {"glowing_var"},
                {"result_var", K::text},
                {"question_container_var", K::clip},
                {"picture_container_var"}}},
              {"zov_ui.say_stage_link",
               "question_container_var",
               {"word", "sentence"},
               "word",
               {{"question_field_var", K::text}}},
              {"zov_ui.say_stage_link",
               "question_container_var",
               {},
               "sentence",
               {{"question_field_var", K::text}}},
              {"zov_ui.btn_record_172", "", {"green", "recognising"}, "", {}},
              {"zov_ui.btn_say_list_link",
               "",
               {"closed", "words", "sentences"},
               "words",
               {{"say_list_var"}, {"mask_var"}, {"white_arrow_var"}, {"btn_cross_var", K::clip}}},
              {"zov_ui.btn_say_list_link",
               "",
               {},
               "sentences",
               {{"say_list_var"}, {"mask_var"}, {"white_arrow_var"}, {"btn_cross_var", K::clip}}},
              {"zov_ui.words_list_items_link",
               "",
               {},
               "",
               {{"word_text_var", K::text}, {"marker_var", K::clip}, {"loading_circle_var"}}},
              {"zov_ui.sentences_list_items_link",
               "",
               {},
               "",
               {{"sentence_text_var", K::text}, {"marker_var", K::clip}}},
          },
      .activities = {{"say_class", [] { return std::make_shared<say_class>(); }}},
  };
}

}  // namespace lendora
