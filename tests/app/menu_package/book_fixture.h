// A shelf whose covers open real preview boxes, with pack folders written
// into private storage and the registry and menu the box leads to.
#pragma once

#include <string>

#include "app/error_package/error_container_class.h"
#include "app/menu_package/menu_1_class.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/container.h"
#include "app/misc_package/ui_links.h"
#include "tests/app/menu_package/shelf_fixture.h"

namespace lendora_test {

// A game list of activities by name, one <book> holding them all.
inline std::string game_list(const std::vector<std::string>& names) {
  std::string xml = "<lendora><book>";
  for (const auto& n : names) xml += "<activity name=\"" + n + "\"/>";
  return xml + "</book></lendora>";
}

class BookFixture : public ShelfFixture {
 protected:
  void TearDown() override {
    lendora::menu_1_class::extra_makers.clear();
    ShelfFixture::TearDown();
  }

  // The three documents of a pack folder, each unless left out.
  void write_pack(const std::string& folder, const std::string& games = game_list({"Snap (1)", "Snap (2)"}),
                  bool songs = true, bool reader = true) {
    write(folder + "/activities_list.xml", games);
    if (songs) write(folder + "/song_data.xml", "<lendora><video name=\"A song\">s</video></lendora>");
    if (reader) write(folder + "/reader_data.xml", "<lendora><page id=\"1\"/></lendora>");
  }

  lendora::container& holder() const { return *app->container_var; }
  std::shared_ptr<lendora::preview_box_v2_class> box() const { return holder().p_box_var; }
  std::shared_ptr<lendora::menu_1_class> menu() const { return holder().menu_1_var; }
  platform::ArrayRef registry() const { return holder().book_packs_array_var; }

  void tap_cover(int tab_index, int k) {
    auto p = middle_of(*cover(tab_index, k));
    stage->tap(p.x, p.y);
  }
  // Taps the middle of a named descendant of `owner`; false when absent.
  bool tap_child(const platform::DisplayObject& owner, std::string_view name) {
    auto child = lendora::ui_links::find_child(owner, name);
    if (!child) return false;
    auto p = middle_of(*child);
    stage->tap(p.x, p.y);
    return true;
  }
  std::string button_area_frame() const {
    auto area = lendora::ui_links::find_as<platform::Clip>(*box()->p_box_var, "button_container_var");
    return area ? area->current_label() : "<none>";
  }
  std::string error_frame() const {
    auto panel = app->error_panel();
    if (!panel || !panel->error_messages_var || !panel->error_messages_var->visible()) return "";
    auto message = std::dynamic_pointer_cast<platform::Clip>(
        lendora::ui_links::find_child(*panel->error_messages_var, "message_text_var"));
    return message ? message->current_frame_label() : "";
  }
};

}  // namespace lendora_test
