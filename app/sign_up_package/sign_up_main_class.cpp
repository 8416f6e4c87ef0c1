/*
 * Takes a user through sign-up on one panel clip whose frames are the steps: school code, class,
 * details and sent. A tap sends the code or the details to the network object and locks the input;
 * process_class_list_function and process_application_function take the replies and either move
 * the panel on or open the same step again. Children depend on the panel's frame, so they are
 * looked up by name at each use and get their listeners after the jump to their frame. The
 * seven-cell window on the class list is held in last_list_index_var, which drawing, swiping and
 * tapping share.
 */
#include "app/sign_up_package/sign_up_main_class.h"

#include "app/login_package/hint_field.h"
#include "app/main.h"
#include "app/misc_package/reply_rules.h"
#include "app/misc_package/statics.h"
#include "app/network_package/network_main_class.h"
#include "platform/device/device.h"
#include "platform/display/events.h"
#include "platform/display/text_field.h"
#include "platform/tween/tween_engine.h"

namespace lendora {
namespace {

bool on_android() {
  // A search and not a comparison, so the name may stand anywhere in the system's text.
  return statics::CURRENT_OS_STATIC.find(statics::OS_ANDROID_STATIC) != std::string::npos;
}

void set_takes_input(const std::shared_ptr<platform::TextField>& field, bool takes) {
  // Callers pass the result of a look-up straight in, so a field that is absent on the current
  // frame is skipped.
  if (!field) return;
  field->set_input(takes);
  field->set_mouse_enabled(takes);
}

void set_shown(const std::shared_ptr<platform::DisplayObject>& object, bool shown) {
  if (object) object->set_visible(shown);
}

}  // namespace

// build() uses the position and size only for a button it makes itself; one passed in keeps its
// own place.
sign_up_main_class::sign_up_main_class(double x, double y, double size,
                                       std::shared_ptr<platform::DisplayObject> button)
    : x_pos_var(x), y_pos_var(y), size_scale_var(size), button_var(std::move(button)) {}

sign_up_main_class::~sign_up_main_class() {
  // Covers a screen destroyed without teardown(), which sets the id to 0 after removing the
  // listener.
  if (keyboard_listener_) platform::device::remove_keyboard_listener(keyboard_listener_);
}

std::shared_ptr<platform::DisplayObject> sign_up_main_class::panel_child(std::string_view name) const {
  return panel_var ? panel_var->child_by_name(name) : nullptr;
}

void sign_up_main_class::hook(Hook& hook, const std::shared_ptr<platform::DisplayObject>& target,
                              std::string_view type, platform::Listener listener) {
  // The same target keeps its listener, so steps that run again can hook again. Without this, a
  // second visit to the class frame would leave two listeners on the drop button, and one tap
  // would open and close the list. The target is held weakly, so a hook does not keep a child
  // alive.
  if (!target || hook.target.lock() == target) return;
  if (hook.id) unlisten(hook.id);
  hook.id = listen(*target, type, std::move(listener));
  hook.target = target;
}

// ---- Build ----------------------------------------------------------------------------

void sign_up_main_class::build() {
  using platform::DisplayObject;
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight, g = statics::app_gap;
  attach<DisplayObject>(bg_var, "zov_ui.login_bg_link", "bg_var", [&](DisplayObject& bg) {
    bg.set_width(w);
    bg.set_height(h);
    bg.set_position(0, 0);
  });
  attach<DisplayObject>(divider_var, "zov_ui.divider_horizonal_link", "divider_var",
                        [&](DisplayObject& line) {
                          // Scaled before it is placed, because the position is worked out from
                          // the scaled width and height.
                          line.set_scale(w / line.width());
                          line.set_position(w / 2 - line.width() / 2, h / 4.9 - line.height() / 2);
                        });
  attach<DisplayObject>(left_kid_var, "zov_ui.login_kid_left_link", "left_kid_var", [&](DisplayObject& kid) {
    kid.set_alpha(0.3);
    kid.set_scale(h / kid.height());
    kid.set_position(0, 0);
  });
  attach<DisplayObject>(right_kid_var, "zov_ui.login_kid_right_link", "right_kid_var",
                        [&](DisplayObject& kid) {
                          kid.set_alpha(0.3);
                          kid.set_scale(h / kid.height());
                          kid.set_position(w - kid.width(), 0);
                        });
  attach<platform::Clip>(panel_var, "zov_ui.sign_up_panel_link", "panel_var", [&](platform::Clip& panel) {
    // The frame is chosen before the height is read, so the panel is fitted and centred by its
    // first frame.
    panel.goto_and_stop(1);
    panel.set_scale(h / panel.height());
    panel.set_position(w / 2 - panel.width() / 2, h / 2 - panel.height() / 2);
  });
  // Read while the box is still in its first place, since school_code_locked moves it later. With
  // the box at 100 and the field at 112 the offset is 12, and a box moved to 40 puts the field at
  // 52.
  if (auto box = panel_child("schoolcode_bg_var")) {
    sch_button_x_pos_var = box->x();
    if (auto field = panel_child("schoolcode_field_var")) field_offset_x_ = field->x() - box->x();
  }
  if (!button_var) {
    attach<DisplayObject>(
        made_button_, "zov_ui.sign_up_button_link", "sign_up_button", [&](DisplayObject& b) {
          b.set_scale(size_scale_var / b.width());
          // The given point is the button's lower right corner: x 300 with a width of 80 gives
          // 220, y 200 with a height of 40 gives 160. A y of 0 means the top edge instead.
          b.set_position(x_pos_var - b.width(), y_pos_var == 0 ? 0 : y_pos_var - b.height());
        });
  }
  if (auto button = sign_up_button())
    listen(*button, platform::event::click, [this](platform::Event&) { sign_up_tapped(); });
  attach<DisplayObject>(back_button_var, "zov_ui.btn_green_back_link", "back_button_var",
                        [&](DisplayObject& b) {
                          // One fourteenth of the screen's width: on 1400 the button is 100 wide,
                          // and with a gap of 10 it stands at x 1290.
                          b.set_scale(w / 14 / b.width());
                          b.set_position(w - g - b.width(), g);
                        });
  if (back_button_var)
    listen(*back_button_var, platform::event::click, [this](platform::Event&) { closed_state(); });
  closed_state();
}

// Only the sign-up button shows.
void sign_up_main_class::closed_state() {
  show_open_parts(false);
}

// Everything but the sign-up button, which shows exactly while the rest does not.
void sign_up_main_class::show_open_parts(bool shown) {
  // The braced list in the loop needs one element type, so the clip pointer is first copied to the
  // base type the other parts have.
  std::shared_ptr<platform::DisplayObject> panel = panel_var;
  for (const auto& part : {panel, back_button_var, left_kid_var, right_kid_var, bg_var, divider_var})
    set_shown(part, shown);
  set_shown(sign_up_button(), !shown);
}

// Each opening starts over at the code step with the hint back in the field, whatever step the
// panel was closed on.
void sign_up_main_class::sign_up_tapped() {
  slide_to(0, SLIDE_S, false);
  show_open_parts(true);
  if (!panel_var) return;
  panel_var->goto_and_stop(1);
  auto field = panel_child_as<platform::TextField>("schoolcode_field_var");
  if (field) {
    field->set_text(default_school_code_var);
    hook(code_focus_in_, field, platform::event::focus_in,
         [this](platform::Event&) { field_focus("schoolcode_field_var", default_school_code_var, true); });
    hook(code_focus_out_, field, platform::event::focus_out,
         [this](platform::Event&) { field_focus("schoolcode_field_var", default_school_code_var, false); });
  }
  hook(submit_tap_, panel_child("btn_submit_school_code"), platform::event::click,
       [this](platform::Event&) { submit_tapped(); });
  school_code_ready();
}

// ---- School code ----------------------------------------------------------------------

void sign_up_main_class::place_school_code_box(double x) {
  auto box = panel_child("schoolcode_bg_var");
  if (!box) return;
  box->set_x(x);
  // The text field is a separate child, so it has to be moved along at its stored distance.
  if (auto field = panel_child("schoolcode_field_var")) field->set_x(x + field_offset_x_);
}

// Used on opening and after a refusal. It leaves the text alone, so a refused code can be
// corrected, and takes the box back from where school_code_locked put it.
void sign_up_main_class::school_code_ready() {
  set_shown(panel_child("btn_submit_school_code"), true);
  set_shown(panel_child("loading_school_code_var"), false);
  set_takes_input(panel_child_as<platform::TextField>("schoolcode_field_var"), true);
  place_school_code_box(sch_button_x_pos_var);
}

void sign_up_main_class::school_code_sending() {
  set_shown(panel_child("btn_submit_school_code"), false);
  set_shown(panel_child("loading_school_code_var"), true);
}

void sign_up_main_class::school_code_locked() {
  set_shown(panel_child("btn_submit_school_code"), false);
  set_shown(panel_child("loading_school_code_var"), false);
  set_takes_input(panel_child_as<platform::TextField>("schoolcode_field_var"), false);
  // The box lines up with the class box, which is there only once the panel has left its first
  // frame.
  if (auto dropbox = panel_child("dropbox_var")) place_school_code_box(dropbox->x());
}

void sign_up_main_class::submit_tapped() {
  school_code_sending();
  // After a refusal the panel stands on frame 2 with the class box; sending again takes it back to
  // the code step.
  if (panel_var) panel_var->goto_and_stop(1);
  auto field = panel_child_as<platform::TextField>("schoolcode_field_var");
  set_takes_input(field, false);
  // Sent as typed, the hint too: the service answers what it makes of it.
  school_code_var = field ? field->text() : std::string();
  if (main::instance && main::instance->network_var)
    main::instance->network_var->submit_school_code_function(school_code_var);
}

void sign_up_main_class::process_class_list_function(
    const std::string& status, const std::optional<platform::xml::Document>& class_list) {
  // A missing document gives an empty node, and so does a missing root, so one test on the school
  // covers both.
  auto root = class_list ? class_list->root() : platform::xml::Node();
  auto school = root ? root.child("schoolID") : platform::xml::Node();
  if (!school) {
    // "INVALIDDATA", "SCHOOL_HAS_NO_CLASS", or a reply that holds no school
    // at all, which cannot be used either: the code may be sent again.
    if (panel_var) panel_var->goto_and_stop(2);
    // Frame 2 tells that the school has no class, frame 1 that the code was refused.
    if (auto dropbox = panel_child_as<platform::Clip>("dropbox_var"))
      dropbox->goto_and_stop(is_status(status, "SCHOOL_HAS_NO_CLASS") ? 2 : 1);
    set_shown(panel_child("btn_drop_var"), false);
    set_drop_down(false);
    return school_code_ready();
  }
  school_id_var = school.text();
  // The entries are appended below, so classes from an earlier code would otherwise stay in the
  // list.
  class_list_var.clear();
  if (auto classes = root.child("classes"))
    for (auto& info : classes.elements("classInfo"))
      class_list_var.emplace_back(info.attr("id"), info.text());
  // The window's end, one past the last class shown; at its smallest value the window starts at
  // class 0.
  last_list_index_var = max_num_cells_var;
  // Has to come before the lock, which places the code box by the class box on frame 2.
  class_selection();
  school_code_locked();
}

// ---- Class selection ------------------------------------------------------------------

void sign_up_main_class::class_selection() {
  if (!panel_var) return;
  panel_var->goto_and_stop(2);
  int count = static_cast<int>(class_list_var.size());
  auto dropbox = panel_child_as<platform::Clip>("dropbox_var");
  auto drop = panel_child("btn_drop_var");
  if (count == 0) {
    if (dropbox) dropbox->goto_and_stop(2);
    set_shown(drop, false);
  } else {
    if (dropbox) dropbox->goto_and_stop(3);
    set_shown(drop, true);
    hook(drop_tap_, drop, platform::event::click, [this](platform::Event&) { drop_tapped(); });
  }
  auto list = panel_child_as<platform::Clip>("drop_downs_var");
  if (list) {
    // One to seven classes use the frame with just that many cells, and more use all seven cells
    // with swiping. A count of 0 also lands in the second branch, but its drop button is hidden
    // and swiped() returns at once.
    if (count >= 1 && count <= max_num_cells_var) {
      list->goto_and_stop(std::to_string(count) + "_frame");
    } else {
      list->goto_and_stop(std::to_string(max_num_cells_var) + "_frame");
      hook(swipe_, list, platform::event::swipe, [this](platform::Event& e) { swiped(e.offset_y); });
    }
    // Only cells that have a class get a tap. The index is the cell's and not the class's, as a
    // swipe changes which class the cell shows.
    for (int i = 0; i < max_num_cells_var && i < count; ++i) {
      auto cell = list->child_as<platform::Container>("cell_" + std::to_string(i) + "_var");
      if (!cell) continue;
      hook(cell_taps_[i], cell, platform::event::click, [this, i](platform::Event&) { cell_tapped(i); });
    }
  }
  show_window();
  set_drop_down(false);
}

// Cell i shows class last_list_index_var - 7 + i.
void sign_up_main_class::show_window() {
  auto list = panel_child_as<platform::Clip>("drop_downs_var");
  if (!list) return;
  // With ten classes and the end at 9 the window starts at 2: cell 0 shows class 2 and cell 6
  // shows class 8.
  int first = last_list_index_var - max_num_cells_var;
  for (int i = 0; i < max_num_cells_var; ++i) {
    size_t at = static_cast<size_t>(first + i);
    if (at >= class_list_var.size()) break;
    auto cell = list->child_as<platform::Container>("cell_" + std::to_string(i) + "_var");
    auto name = cell ? cell->child_as<platform::TextField>("school_var") : nullptr;
    if (name) name->set_text(class_list_var[at].second);
  }
}

void sign_up_main_class::set_drop_down(bool open) {
  // The flag and the visibility change together here, because drop_tapped turns the list over by
  // the flag.
  dropdown_var = open;
  set_shown(panel_child("drop_downs_var"), open);
}

void sign_up_main_class::drop_tapped() {
  auto dropbox = panel_child_as<platform::Container>("dropbox_var");
  auto feedback = dropbox ? dropbox->child_as<platform::TextField>("feedback_field_var") : nullptr;
  // The panel is put on the class frame only while no class is chosen. Once cell_tapped has
  // written a name into the box, the details frame stays up while the list opens.
  if (feedback && feedback->text() == SELECT_CLASS_TEXT && panel_var) panel_var->goto_and_stop(2);
  set_drop_down(!dropdown_var);
}

void sign_up_main_class::swiped(int offset_y) {
  int count = static_cast<int>(class_list_var.size());
  // Everything fits into the cells, so there is nothing to scroll.
  if (count <= max_num_cells_var) return;
  // One class per swipe, with the end kept between seven and the count: for nine classes it can be
  // 7, 8 or 9, so the window starts at 0, 1 or 2.
  if (offset_y == -1 && last_list_index_var < count) ++last_list_index_var;
  if (offset_y == 1 && last_list_index_var > max_num_cells_var) --last_list_index_var;
  show_window();
}

void sign_up_main_class::cell_tapped(int index) {
  // The same sum as in show_window, so the tap picks the class on display: with the end at 9, cell
  // 3 is class 5.
  size_t at = static_cast<size_t>(last_list_index_var - max_num_cells_var + index);
  if (at >= class_list_var.size()) return;
  // The class the cell shows, also when another class has the same name.
  class_id_var = class_list_var[at].first;
  auto dropbox = panel_child_as<platform::Container>("dropbox_var");
  if (auto feedback = dropbox ? dropbox->child_as<platform::TextField>("feedback_field_var") : nullptr)
    feedback->set_text(class_list_var[at].second);
  set_drop_down(false);
  if (!panel_var) return;
  // The jump comes before the hooks, since the confirm button and the two fields belong to the
  // details frame. Picking another class later runs all this again without doubling the listeners.
  panel_var->goto_and_stop(3);
  hook(confirm_tap_, panel_child("btn_comfirm_details_var"), platform::event::click,
       [this](platform::Event&) { confirm_tapped(); });
  auto name = panel_child("name_field_var"), email = panel_child("email_field_var");
  hook(name_focus_in_, name, platform::event::focus_in,
       [this](platform::Event&) { field_focus("name_field_var", default_name_var, true); });
  hook(name_focus_out_, name, platform::event::focus_out,
       [this](platform::Event&) { field_focus("name_field_var", default_name_var, false); });
  hook(email_focus_in_, email, platform::event::focus_in,
       [this](platform::Event&) { field_focus("email_field_var", default_email_var, true); });
  hook(email_focus_out_, email, platform::event::focus_out,
       [this](platform::Event&) { field_focus("email_field_var", default_email_var, false); });
  if (on_android() && !keyboard_listener_) {
    // Held weakly: a shared pointer in the callback would keep the screen alive for as long as the
    // listener is registered, and the destructor that removes it could not run.
    std::weak_ptr<sign_up_main_class> self = std::static_pointer_cast<sign_up_main_class>(shared_from_this());
    keyboard_listener_ = platform::device::on_keyboard([self](const platform::device::KeyboardEvent& e) {
      if (auto screen = self.lock()) screen->keyboard_changed(e.active, e.height);
    });
  }
  details_ready();
}

// ---- Details --------------------------------------------------------------------------

void sign_up_main_class::details_ready() {
  // Used for the first showing and again after a refusal. It hides the error message, so an error
  // must be shown after this call.
  set_shown(panel_child("btn_comfirm_details_var"), true);
  set_shown(panel_child("loading_details_var"), false);
  set_takes_input(panel_child_as<platform::TextField>("name_field_var"), true);
  set_takes_input(panel_child_as<platform::TextField>("email_field_var"), true);
  set_shown(panel_child("error_message_var"), false);
}

void sign_up_main_class::confirm_tapped() {
  set_shown(panel_child("btn_comfirm_details_var"), false);
  set_shown(panel_child("loading_details_var"), true);
  set_shown(panel_child("error_message_var"), false);
  auto name = panel_child_as<platform::TextField>("name_field_var");
  auto email = panel_child_as<platform::TextField>("email_field_var");
  set_takes_input(name, false);
  set_takes_input(email, false);
  // The details frame need not hold the code field; without it the code sent with the list request
  // is kept.
  if (auto code = panel_child_as<platform::TextField>("schoolcode_field_var")) school_code_var = code->text();
  name_var = name ? name->text() : std::string();
  email_var = email ? email->text() : std::string();
  // The service checks the details; the name and address are not traced.
  if (main::instance && main::instance->network_var)
    main::instance->network_var->sign_up_lendoraer_function(school_code_var, school_id_var, class_id_var,
                                                            name_var, email_var);
}

void sign_up_main_class::process_application_function(const std::string& reply) {
  // Stays empty unless the reply is one of three refusals: frame 1 for bad data or a bad address,
  // frame 3 for an address already in use. When it is empty the panel goes to frame 4.
  std::optional<int> error_frame;
  // Whole words, as every status word is read (blanks around them aside).
  if (is_status(reply, "INVALIDDATA") || is_status(reply, "EMAILERROR")) error_frame = 1;
  if (is_status(reply, "EMAIL_EXISTS")) error_frame = 3;
  if (!error_frame) {
    if (panel_var) panel_var->goto_and_stop(4);
    return;
  }
  // Unlocks the form with what was typed still in it, and comes first because it hides the message
  // shown next.
  details_ready();
  if (auto error = panel_child_as<platform::Clip>("error_message_var")) {
    error->goto_and_stop(*error_frame);
    error->set_visible(true);
  }
}

// ---- Field rules and the soft keyboard ------------------------------------------------

void sign_up_main_class::field_focus(std::string_view field_name, const std::string& hint, bool in) {
  auto field = panel_child_as<platform::TextField>(field_name);
  if (!field) return;
  if (in) return hint_field::focus_in(*field, hint, false);
  // Leaving a field brings the application back down without blocking taps, so the tap that took
  // the focus away can still do its work.
  slide_to(0, SLIDE_S, false);
  hint_field::focus_out(*field, hint, false);
}

void sign_up_main_class::keyboard_changed(bool active, double height) {
  // The first height above zero is kept and used for later openings. A reported 312.7 is cut to
  // 312, and the application slides to -312; a report of 0 leaves the next one free to set it.
  if (active && keyboard_height == 0) keyboard_height = static_cast<int>(height);
  slide_to(active ? -keyboard_height : 0, KEYBOARD_SLIDE_S, true);
}

// Slides the whole application on the light engine, which no finish or stop
// of every tween reaches.
void sign_up_main_class::slide_to(double y, double seconds, bool block_input) {
  main* app = main::instance;
  // Returns before taps are blocked: with no slide there would be no completion to allow them
  // again.
  if (!app) return;
  platform::TweenOptions options;
  if (block_input) {
    main::allow_click_function(false, "sign_up_main_class");
    options.on_complete = [] { main::allow_click_function(true, "sign_up_main_class"); };
  }
  std::shared_ptr<platform::DisplayObject> root(app->shared_from_this());
  platform::TweenEngine::light().to(root, seconds, {{"y", y}}, std::move(options));
}

// ---- Teardown -------------------------------------------------------------------------

void sign_up_main_class::teardown() {
  clear_listeners();
  // The device holds this listener, so it is removed by its own id. The 0 keeps the destructor
  // from removing it twice and lets cell_tapped register a new one.
  if (keyboard_listener_) platform::device::remove_keyboard_listener(keyboard_listener_);
  keyboard_listener_ = 0;
  // The hooks are emptied as their listeners are gone; otherwise hook() could take a target for
  // one still listened to.
  for (Hook* h : {&code_focus_in_, &code_focus_out_, &submit_tap_, &drop_tap_, &swipe_, &confirm_tap_,
                  &name_focus_in_, &name_focus_out_, &email_focus_in_, &email_focus_out_})
    *h = {};
  for (Hook& h : cell_taps_) h = {};
  // Only a button made in build() is dropped; one passed to the constructor is left alone.
  drop(made_button_);
  drop(back_button_var);
  drop(divider_var);
  drop(bg_var);
  drop(left_kid_var);
  drop(right_kid_var);
  drop(panel_var);
  platform::device::memory_hint(0.75);
}

}  // namespace lendora
