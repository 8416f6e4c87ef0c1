/*
 * Makes a tab for each category in the document, collects the percentages of each tab's category,
 * and draws the collection of the chosen tab. A tab's name carries the category's id and text from
 * the making of the tabs to the collecting, so the tabs must come first. The list of tabs and the
 * list of collections run in parallel: the same position in both means the same category.
 */
#include "app/quiz_scoring_package/with_internet/category_chart_class.h"

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "platform/display/text_field.h"

namespace lendora {
namespace {

using platform::Clip;
using platform::xml::Node;

// The part of a tab name before its first "_", and the part after it up to
// the next "_".
std::string id_part(const std::string& name) {
  // Without a "_" find gives npos, and substr then takes the whole name.
  return name.substr(0, name.find('_'));
}
std::string name_part(const std::string& name) {
  size_t first = name.find('_');
  if (first == std::string::npos) return "";
  size_t second = name.find('_', first + 1);
  // "2_Action games" gives "Action games"; a category text that itself holds a "_" is cut there,
  // so "1_A_B" gives "A".
  return name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace

category_chart_class::category_chart_class(std::string level, std::string unit)
    : score_chart_base(std::move(level), std::move(unit), 0.125) {}

void category_chart_class::init_header_function() {
  add_divider_function(2);
  init_category_tabs_function();
  arrange_xml_function();
}

void category_chart_class::init_category_tabs_function() {
  const double W = main::stage_fullScreenWidth, g = statics::app_gap;
  const double divider_h = divider_var ? divider_var->height() : 0;
  auto categories = xml_var.root().child("categories").elements("category");
  // One more than the categories, for the heading at index 0; category i - 1 therefore belongs to
  // tab i.
  const size_t T = categories.size() + 1;
  // Weak, since the chart holds the tabs and the tabs hold the listeners; a strong pointer would
  // keep the chart alive through its own tabs.
  std::weak_ptr<platform::DisplayObject> self = weak_from_this();
  for (size_t i = 0; i < T; ++i) {
    auto tab = ui_links::create_as<Clip>("zov_ui.btn_tab_long");
    if (!tab) return;
    tab->goto_and_stop(1);
    tab->set_scale((top_part_var - 4 * divider_h) / tab->height());
    // Tabs are placed from the right edge. With a stage of 1000, tabs 200 wide, a gap of 10 and T
    // = 4 they start at 160, 370, 580 and 790, leaving one gap at the right.
    tab->set_position(W - (tab->width() + g) * static_cast<double>(T - i),
                      top_part_var / 2 - tab->height() / 2 - divider_h);
    // Frame 3 is the heading, 1 the chosen tab and 2 the others. The first category starts as
    // chosen to agree with show_first_function, which draws position 0.
    tab->goto_and_stop(i == 0 ? 3 : i == 1 ? 1 : 2);
    tab->set_mouse_children(false);
    if (i >= 1) {
      const Node& c = categories[i - 1];
      tab->set_name(c.attr("category_id") + "_" + c.text());
    }
    add_child(tab);
    // The heading look has no label field, and so stays out of the list.
    auto label = tab->child_as<platform::TextField>("labling_text_var");
    if (!label || i == 0) continue;
    label->set_text(categories[i - 1].text());
    category_buttons_array_var.push_back(tab);
    // A strong pointer captured here would make the tab own itself through its listener.
    std::weak_ptr<Clip> weak_tab = tab;
    listen(*tab, platform::event::click, [self, weak_tab](platform::Event&) {
      auto chart = std::static_pointer_cast<category_chart_class>(self.lock());
      auto t = weak_tab.lock();
      if (chart && t) chart->click_category_function(*t);
    });
  }
}

// Works from the tabs' names alone. Within a tab the records keep the document's order, and a
// percentage whose id fits no tab is left out.
void category_chart_class::arrange_xml_function() {
  auto items = xml_var.root().child("studentpercentage").elements("itemdata");
  for (const auto& tab : category_buttons_array_var) {
    std::vector<platform::RecordRef> records;
    const std::string id = id_part(tab->name()), category = name_part(tab->name());
    for (const Node& item : items) {
      if (item.attr("category_id") != id) continue;
      records.push_back(platform::make_record({{statics::QUIZ_LEVEL_STATICS, item.attr("level")},
                                               {statics::QUIZ_UNIT_STATICS, item.attr("unit")},
                                               {statics::QUIZ_SCORE_STATICS, item.text()},
                                               {statics::QUIZ_CATEGORY_STATICS, category}}));
    }
    // Pushed even when empty, or the positions of tabs and collections would drift apart.
    category_bag_array_var.push_back(std::move(records));
  }
}

void category_chart_class::click_category_function(const Clip& tapped) {
  size_t position = 0;
  for (size_t k = 0; k < category_buttons_array_var.size(); ++k) {
    auto& tab = category_buttons_array_var[k];
    // The tapped tab is told by its address, not its name, so tabs with equal names are still kept
    // apart.
    tab->goto_and_stop(tab.get() == &tapped ? 1 : 2);
    if (tab.get() == &tapped) position = k;
  }
  // The records at the tab's own place in the list, whatever its id.
  draw_graph_function(position);
}

void category_chart_class::draw_graph_function(size_t position) {
  std::vector<platform::RecordRef> records;
  // A position with no collection, as when no tab could be made, draws an empty graph.
  if (position < category_bag_array_var.size()) records = category_bag_array_var[position];
  show_graph_function(std::move(records), statics::SCORE_CATEGORY_STATIC);
}

}  // namespace lendora
