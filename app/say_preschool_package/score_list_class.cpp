/*
 * Shows the practised items as rows inside the frames of one button clip and turns taps on them
 * into calls on the screen above. Opening runs through open_frame, which drops earlier listeners
 * and gives a fresh list, then the row loop, then finish_opening, which sets mask, scroll range,
 * cross and listeners. Press, move and release share the pressed, moved and drag state, and a
 * release that ended no drag picks a row. A row tap and the cross both call the screen first and
 * close the card afterwards; closing schedules the call that lets the screen set the card up
 * again.
 */
#include "app/say_preschool_package/score_list_class.h"

#include <algorithm>
#include <cmath>

#include "app/misc_package/statics.h"
#include "app/misc_package/ui_links.h"
#include "app/say_preschool_package/say_class.h"
#include "app/say_preschool_package/sente_speech_class.h"
#include "app/say_preschool_package/speech_practice_frame.h"
#include "platform/core/trace.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/tween/tween_engine.h"

namespace lendora {
namespace {

std::shared_ptr<platform::DisplayObject> child_of(const std::shared_ptr<platform::Container>& box,
                                                  std::string_view name) {
  return box ? box->child_by_name(name) : nullptr;
}

// An empty range is skipped, which happens for the gap between two spaces in a row.
void colour(platform::TextField& field, uint32_t c, int begin, int end) {
  if (end <= begin) return;
  platform::TextFormat f;
  f.color = c;
  field.set_text_format(f, begin, end);
}

// The list also holds its "dummy_" placeholders, so every walk over its children has to filter by
// this name.
bool is_row(const platform::DisplayObject& child) {
  return child.name().find(score_list_class::ROW_PREFIX) != std::string::npos;
}

}  // namespace

// ---- Faces and figures ----------------------------------------------------------------------

int score_list_class::marker_frame_of(const std::string& tag) {
  // The "empty" tag, a missing tag and an unknown one all end on frame 1.
  if (tag == say_class::CORRECT_SAY_TAG) return 2;
  if (tag == say_class::WRONG_SAY_TAG) return 3;
  return 1;
}

// Must stay the exact inverse of mode_of_cross_face: the mode is not stored while the card is
// open, only the cross's frame is, and cross_function reads it back from there. An unknown mode
// takes face 3 and so comes back as play.
int score_list_class::cross_face_of(const std::string& mode) {
  if (mode == statics::SPEECH_NAVI_CLOSE) return 1;
  if (mode == statics::SPEECH_NAVI_REPLAY) return 2;
  return 3;
}

std::string score_list_class::mode_of_cross_face(int frame) {
  if (frame == 1) return statics::SPEECH_NAVI_CLOSE;
  if (frame == 2) return statics::SPEECH_NAVI_REPLAY;
  return statics::SPEECH_NAVI_PLAY;
}

// Adds a seventieth of the window as a margin below the last row. A list of 900 behind a window of
// 700 gives 900 - 700 + 10 = 210. A list shorter than the window can give a negative figure, which
// finish_opening raises to 0.
int score_list_class::scroll_range_of(double list_height, double mask_height) {
  return static_cast<int>(std::trunc(list_height - mask_height + mask_height / 70));
}

std::string score_list_class::colour_sentence_function(platform::TextField& field,
                                                       const platform::Value& said, const std::string& tag) {
  // Without a word array there is nothing to colour by, and the tag passes through unchanged.
  auto words = said.array();
  if (!words) return tag;
  const std::string text = field.text();
  auto spans = sente_speech_class::word_spans(text);
  // The results pair with the words by position, so a differing count makes them unusable. This
  // returns before any colouring, and the row then gets the "empty" marker.
  if (words->size() != spans.size()) {
    platform::trace("score corrupted");
    return say_class::EMPTY_SAY_TAG;
  }
  for (size_t k = 0; k < spans.size(); ++k)
    colour(field, (*words)[k].truthy() ? say_class::text_color_correct : say_class::text_color_wrong,
           spans[k].first, spans[k].second);
  // Word spans run from space to space and so include punctuation, which the loop above has
  // coloured with its word. For a wrong sentence it is painted neutral again; a correct one keeps
  // it in the correct colour. Any other tag paints the whole text neutral, undoing the loop.
  if (tag == say_class::WRONG_SAY_TAG) {
    for (int i : sente_speech_class::neutral_positions(text))
      colour(field, say_class::text_color_neutral, i, i + 1);
  } else if (tag != say_class::CORRECT_SAY_TAG) {
    // word_spans returns at least one span even for an empty text, so back() has an element to
    // read.
    colour(field, say_class::text_color_neutral, 0, spans.back().second);
  }
  return tag;
}

// ---- Building ---------------------------------------------------------------------------------

void score_list_class::build() {
  // Made once; shown open so that the screen centres the card on the open list.
  if (attach<platform::Clip>(btn_list_var, "zov_ui.btn_say_list_link", "btn_list_var"))
    btn_list_var->goto_and_stop(FRAME_WORDS);
}

void score_list_class::init_basic_function() {
  if (btn_list_var) btn_list_var->goto_and_stop(FRAME_CLOSED);
}

// The clip's frame is the only record of whether the card is open.
bool score_list_class::is_open() const {
  return btn_list_var && btn_list_var->current_frame() != FRAME_CLOSED;
}

// Looked up on each call and not kept, because the list is replaced whenever the frame changes.
std::shared_ptr<platform::Container> score_list_class::say_list_var() const {
  return btn_list_var ? btn_list_var->child_as<platform::Container>("say_list_var") : nullptr;
}

std::shared_ptr<platform::Clip> score_list_class::btn_cross_var() const {
  return btn_list_var ? btn_list_var->child_as<platform::Clip>("btn_cross_var") : nullptr;
}

// The card sits on a stage and the stage on the screen, hence two steps up. The result is null
// when the card is detached or the holder is of another type, so callers test it.
speech_practice_frame* score_list_class::screen() const {
  auto* stage = parent_ptr();
  return stage ? dynamic_cast<speech_practice_frame*>(stage->parent_ptr()) : nullptr;
}

std::shared_ptr<platform::Container> score_list_class::open_frame(int frame) {
  if (!btn_list_var) return nullptr;
  // An open card lists anew: its old list, rows and cross go with the frame.
  remove_list_handlers();
  // Passing through the closed frame is what discards the old content when the frame asked for is
  // the one already shown.
  if (btn_list_var->current_frame() != FRAME_CLOSED) btn_list_var->goto_and_stop(FRAME_CLOSED);
  btn_list_var->goto_and_stop(frame);
  return say_list_var();
}

// ---- Listing --------------------------------------------------------------------------------

platform::ArrayRef score_list_class::new_init_words_listing_function(const platform::ArrayRef& list,
                                                                     const std::string& mode) {
  auto result = std::make_shared<platform::Array>();
  auto box = open_frame(FRAME_WORDS);
  auto d0 = child_of(box, "dummy_0"), d1 = child_of(box, "dummy_1"), d2 = child_of(box, "dummy_2");
  if (!box || !d0 || !d1 || !d2) {
    platform::trace("score list: the word list has no placeholders");
    return result;
  }
  // The words stand in two columns headed by dummy_0 and dummy_1, so dummy_2 is the second line of
  // the left column and gives the line height.
  double step = d2->y() - d0->y();
  size_t count = list ? list->size() : 0;
  for (size_t i = 0; i < count; ++i) {
    auto word = (*list)[i].record();
    // Added before the row is made, so an item whose row cannot be created still keeps its
    // position in the result.
    result->push_back((*list)[i]);
    auto row = ui_links::create_as<platform::Container>("zov_ui.words_list_items_link");
    if (!row) continue;
    row->set_name(ROW_PREFIX + std::to_string(i));
    if (auto text = row->child_as<platform::TextField>("word_text_var")) {
      text->set_text(word ? word->get(statics::SPEECH_LIST_CONTENT).text() : "");
      text->set_mouse_enabled(false);
    }
    if (auto marker = row->child_as<platform::Clip>("marker_var"))
      marker->goto_and_stop(marker_frame_of(word ? word->get(statics::SPEECH_LIST_TAG).text() : ""));
    // Even positions go left and odd ones right, with i / 2 as the line. Item 5 lands in the right
    // column at dummy_1's y plus 2 steps.
    const auto& column = i % 2 == 0 ? d0 : d1;
    row->set_position(column->x(), column->y() + static_cast<double>(i / 2) * step);
    box->add_child(row);
  }
  // Hides the placeholders no word has taken: with 2 words these are dummy_2 and dummy_3. From 4
  // words on the loop does not run.
  for (size_t k = count; k < 4; ++k)
    if (auto spare = child_of(box, "dummy_" + std::to_string(k))) spare->set_visible(false);
  finish_opening(box, count > MAX_WORDS_UNSCROLLED, mode);
  return result;
}

platform::ArrayRef score_list_class::init_sentences_listing_function(const platform::ArrayRef& items,
                                                                     int original_length,
                                                                     const std::string& mode) {
  auto result = std::make_shared<platform::Array>();
  auto box = open_frame(FRAME_SENTENCES);
  if (!box) return result;
  auto d0 = child_of(box, "dummy_0"), d1 = child_of(box, "dummy_1");
  // Missing placeholders do not stop the listing; position and step fall back to 0.
  double x0 = d0 ? d0->x() : 0, y0 = d0 ? d0->y() : 0;
  double step = d0 && d1 ? d1->y() - d0->y() : 0;
  if (d0) d0->set_visible(false);
  if (d1) d1->set_visible(false);
  // The bag can be longer than the unit, since failed sentences are appended to it again. The
  // clamp keeps to the original ones and turns a null bag or a negative length into 0 rows.
  int n = std::clamp(original_length, 0, items ? static_cast<int>(items->size()) : 0);
  for (int i = 0; i < n; ++i) {
    const platform::Value& v = (*items)[static_cast<size_t>(i)];
    result->push_back(v);
    auto sentence = v.array();
    auto row = ui_links::create_as<platform::Container>("zov_ui.sentences_list_items_link");
    if (!row) continue;
    row->set_name(ROW_PREFIX + std::to_string(i));
    // A slot the entry lacks, or an entry that is no array, reads as an empty value, so the row is
    // still built.
    auto at = [&](size_t slot) {
      return sentence && sentence->size() > slot ? (*sentence)[slot] : platform::Value();
    };
    std::string tag = at(sente_speech_class::TAG).text();
    if (auto text = row->child_as<platform::TextField>("sentence_text_var")) {
      text->set_text(at(sente_speech_class::TEXT).text());
      text->set_mouse_enabled(false);
      // The returned tag replaces the stored one for the marker only; the item's own tag is left
      // as it is.
      tag = colour_sentence_function(*text, at(sente_speech_class::WORDS_SAID), tag);
    }
    if (auto marker = row->child_as<platform::Clip>("marker_var"))
      marker->goto_and_stop(marker_frame_of(tag));
    row->set_position(x0, y0 + i * step);
    box->add_child(row);
  }
  finish_opening(box, n > MAX_SENTENCES_UNSCROLLED, mode);
  return result;
}

void score_list_class::finish_opening(const std::shared_ptr<platform::Container>& list, bool scrolls,
                                      const std::string& mode) {
  auto mask = btn_list_var->child_by_name("mask_var");
  auto arrow = btn_list_var->child_by_name("white_arrow_var");
  if (mask) list->set_mask(mask);
  scroll_amount_var = 0;
  if (scrolls) {
    double window = mask ? mask->height() : 0;
    // A positive range is also the switch for dragging: the press, move and release code tests it
    // and not the row count.
    scroll_amount_var = std::max(0, scroll_range_of(list->height(), window));
    // The bounds are taken before clear() so that the fill covers the rows' full extent. The fill
    // also gives the pointer something to hit in the gaps between rows.
    auto area = list->local_bounds();
    list->graphics().clear();
    list->graphics().begin_fill(SCROLL_BACKGROUND, 1);
    if (area) list->graphics().draw_rect(area->x, area->y, area->width, area->height);
    list->graphics().end_fill();
    if (arrow) arrow->set_visible(true);
  } else if (arrow) {
    arrow->set_visible(false);
  }
  set_up_cross(mode);
  // Held weakly, because the list belongs to the clip's frame and can go with it; each handler
  // locks it before use.
  armed_list_ = list;
  home_y_ = press_list_y_ = list->y();
  press_id_ = listen(*list, platform::event::mouse_down, [this](platform::Event& e) { press_function(e); });
  release_id_ =
      listen(*list, platform::event::mouse_up, [this](platform::Event& e) { release_function(e, true); });
  outside_id_ = listen(*list, platform::event::release_outside,
                       [this](platform::Event& e) { release_function(e, false); });
  // Listened for on the stage, so a drag goes on when the pointer leaves the list.
  if (auto st = list->stage())
    move_id_ = listen(*st, platform::event::mouse_move, [this](platform::Event& e) {
      if (!pressed_) return;
      auto l = armed_list_.lock();
      if (!l || !l->parent_ptr()) return;
      if (e.stage_x != press_x_ || e.stage_y != press_y_) moved_ = true;
      if (scroll_amount_var > 0) {
        // The distance is measured in the parent's units, as the card may be scaled. With a home
        // of 20 and a range of 210 the list stays between -190 and 20.
        auto* parent = l->parent_ptr();
        double dy = parent->global_to_local({e.stage_x, e.stage_y}).y -
                    parent->global_to_local({press_x_, press_y_}).y;
        l->set_y(std::clamp(press_list_y_ + dy, home_y_ - scroll_amount_var, home_y_));
      }
      move_function();
    });
}

void score_list_class::set_up_cross(const std::string& mode) {
  auto cross = btn_cross_var();
  // A set id means this opening's cross is already wired. remove_list_handlers zeroes it, so the
  // next opening picks its face anew.
  if (!cross || cross_id_) return;
  cross->goto_and_stop(cross_face_of(mode));
  cross_id_ = listen(*cross, platform::event::click, [this](platform::Event&) { cross_function(); });
}

void score_list_class::show_loading_circle_function(bool show) {
  auto box = say_list_var();
  if (!box) return;
  for (auto& child : box->children()) {
    if (!is_row(*child)) continue;
    if (auto row = std::dynamic_pointer_cast<platform::Container>(child))
      if (auto circle = row->child_by_name("loading_circle_var")) circle->set_visible(show);
  }
}

// ---- Pointer ----------------------------------------------------------------------------------

void score_list_class::press_function(platform::Event& e) {
  auto list = armed_list_.lock();
  if (!list) return;
  pressed_ = true;
  moved_ = false;
  press_x_ = e.stage_x;
  press_y_ = e.stage_y;
  // Drags are computed from this starting place and not step by step, so small errors do not add
  // up.
  press_list_y_ = list->y();
  if (scroll_amount_var > 0) allow_drag_var = true;
}

void score_list_class::move_function() {
  // During a drag the rows get no pointer input; release_function gives it back.
  if (auto list = armed_list_.lock()) list->set_mouse_children(!allow_drag_var);
}

void score_list_class::release_function(platform::Event& e, bool over) {
  auto list = armed_list_.lock();
  if (!list || !pressed_) return;
  // On a list that scrolls, any movement rules out a tap. On a short list movement is ignored, and
  // a release over the list still counts as one.
  bool dragged = scroll_amount_var > 0 && (moved_ || list->y() != press_list_y_);
  pressed_ = false;
  // A release anywhere ends a drag, so the rows never stay without input.
  allow_drag_var = false;
  list->set_mouse_children(true);
  if (over && !dragged) tap_function(e.stage_x, e.stage_y);
}

void score_list_class::tap_function(double stage_x, double stage_y) {
  auto list = armed_list_.lock();
  if (!list) return;
  for (auto& child : list->children()) {
    if (!is_row(*child)) continue;
    auto box = child->bounds_in(nullptr);
    if (stage_x < box.x || stage_x > box.x + box.width || stage_y < box.y || stage_y > box.y + box.height)
      continue;
    // "list_object_12": the third part is the item's position.
    std::string name = child->name();
    size_t at = name.rfind('_');
    int index = 0;
    // A name without a number after the last underscore ends the tap, and the card stays open.
    try {
      index = std::stoi(name.substr(at + 1));
    } catch (...) {
      return;
    }
    // The screen's answer may destroy this card, so the weak reference is checked before any
    // member is touched again.
    std::weak_ptr<platform::DisplayObject> self = shared_from_this();
    if (auto* s = screen()) s->external_question_control_function(index);
    if (self.lock()) close_function();
    return;
  }
}

void score_list_class::cross_function() {
  auto cross = btn_cross_var();
  // Without a cross the mode reads as frame 1, plain close.
  std::string mode = mode_of_cross_face(cross ? cross->current_frame() : 1);
  std::weak_ptr<platform::DisplayObject> self = shared_from_this();
  if (auto* s = screen()) s->replay_from_children_function(mode);
  if (self.lock()) close_function();
}

// ---- Closing ----------------------------------------------------------------------------------

void score_list_class::remove_list_handlers() {
  // Zeroing each id makes a second call harmless and lets set_up_cross wire the next cross.
  for (platform::ListenerId* id : {&press_id_, &move_id_, &release_id_, &outside_id_, &cross_id_}) {
    if (*id) unlisten(*id);
    *id = 0;
  }
  armed_list_.reset();
  pressed_ = moved_ = false;
}

void score_list_class::close_function() {
  remove_list_handlers();
  scroll_amount_var = 0;
  allow_drag_var = false;
  if (btn_list_var) btn_list_var->goto_and_stop(FRAME_CLOSED);
  // Stopping the earlier call keeps at most one re-arming pending.
  if (rearm_call_) rearm_call_->stop();
  std::weak_ptr<platform::DisplayObject> self = shared_from_this();
  // On the light engine: no stop-all of the screen reaches it.
  rearm_call_ = platform::TweenEngine::light().delayed_call(REARM_DELAY_S, [self, this] {
    // The call holds the card weakly, so it neither keeps it alive nor runs on one that has gone.
    if (!self.lock()) return;
    rearm_call_.reset();
    if (auto* s = screen()) s->init_score_list_function();
  });
}

void score_list_class::teardown() {
  if (rearm_call_) rearm_call_->stop();
  rearm_call_.reset();
  if (is_open()) {
    remove_list_handlers();
    if (auto list = say_list_var()) {
      // A copy is walked, because removing a child changes the list's own children.
      auto children = list->children();
      for (auto& child : children)
        if (is_row(*child)) list->remove_child(child);
    }
  }
}

}  // namespace lendora
