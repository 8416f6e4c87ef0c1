/*
 * Runs a phonics story from cover to last page: loads its sounds into the page records, shows each
 * page as a frame of the story clip, reads it aloud and sounds out tapped words in a pop-up. build
 * starts up to three sound sets; the page voices' completion shows the book. In auto mode, control
 * passes from the voice's end through hotspots or a page timer to the next page. Pages, hotspots
 * and pop-up share main::sound_channel_var and its one on_complete, so whoever sets it last
 * decides what follows. Loaded sounds replace their names under the same record keys.
 */
#include "app/reader_package/phonics_package/reader_phonics_class.h"

#include <algorithm>

#include "app/main.h"
#include "app/misc_package/activity_parent.h"
#include "app/misc_package/book_pack.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "app/reader_package/phonics_package/phonics_story.h"
#include "app/reader_package/reader_pages.h"
#include "platform/core/trace.h"
#include "platform/display/stage.h"
#include "platform/media/load_queue.h"
#include "platform/sound/mixer.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"
#include "platform/tween/tween_engine.h"

namespace lendora {
namespace {

using platform::Clip;
using platform::DisplayObject;
namespace story = phonics_story;

bool has_part(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Silences the whole mixer, where stop_voice below stops just the shared voice channel. Neither of
// them clears that channel's on_complete.
void stop_every_sound() {
  platform::Mixer::current().stop_all();
}

void stop_voice() {
  if (main::sound_channel_var) main::sound_channel_var->stop();
}

// What a sound that did not load yields: a sound that plays nothing, so
// that the sounds after it keep their places.
std::shared_ptr<platform::Sound> silence() {
  return platform::Sound::from_samples({}, 22050);
}

// A null record gives a null list, which each_record takes as an empty one, so nested walks need
// no checks of their own.
platform::ArrayRef list_at(const platform::RecordRef& record, const std::string& key) {
  return record ? record->get(key).array() : nullptr;
}

template <class F>
void each_record(const platform::ArrayRef& list, F f) {
  if (!list) return;
  // An entry that is no record is skipped but still counted: the index handed to `f` is the place
  // in the list, and the item names are built from it.
  for (size_t i = 0; i < list->size(); ++i)
    if (auto r = (*list)[i].record()) f(static_cast<int>(i), r);
}

// -1 stands for "no number"; the range checks of the callers and of word_at turn it away.
int whole_number(std::string_view text) {
  double n = platform::parse_int(text);
  return platform::is_nan(n) ? -1 : platform::to_int(n);
}

}  // namespace

// ---- Construction -----------------------------------------------------------------------

reader_phonics_class::reader_phonics_class() : mode_var(statics::MODE_EMPTY) {
  // MODE_EMPTY means that neither reading mode has been chosen yet, which the code below takes as
  // being on the cover.
  set_name("reader_phonics_class");
  auto data = book_pack::reader_data();
  book_pack_index_var = data.index;
  book_xml_var = std::move(data.readxml);
  url_ = std::move(data.url);
}

reader_phonics_class::~reader_phonics_class() {
  // After teardown these pointers are null and the destructor has nothing left to do; it matters
  // for a reader that goes without teardown.
  for (auto* q : {&w_queue_, &p_queue_, &c_queue_})
    if (*q) (*q)->dispose();
  if (next_page_timer_var) next_page_timer_var->stop();
  cancel_box_steps();
}

std::string reader_phonics_class::story_class_name(std::string_view level, std::string_view unit) {
  // Level "03" with unit "b" gives "swf_3_b". A level without a number gives "swf_NaN_b" and not
  // an error here; load_book_function then looks for a clip of that name.
  double n = platform::parse_int(level);
  std::string whole = platform::is_nan(n) ? "NaN" : platform::number_text(platform::to_int(n));
  return "swf_" + whole + "_" + std::string(unit);
}

std::weak_ptr<reader_phonics_class> reader_phonics_class::weak_self() {
  // Handlers of sounds, timers and delayed calls hold this weak pointer: they do not keep the
  // reader alive, and they do nothing once it has gone. The reader must already be owned by a
  // shared_ptr, so this cannot be called from the constructor.
  return std::static_pointer_cast<reader_phonics_class>(shared_from_this());
}

std::string reader_phonics_class::page_type(int p) const {
  // A page out of range and an empty place both answer PAGE_TYPE_EMPTY. Other methods lean on
  // this: once the type is something else, book_var can be indexed with the same number.
  if (p < 0 || p >= pages() || !book_var[static_cast<size_t>(p)]) return statics::PAGE_TYPE_EMPTY;
  return book_var[static_cast<size_t>(p)]->get(statics::PAGE_TYPE).text();
}

bool reader_phonics_class::is_reading() const {
  return mode_var == statics::MODE_AUTO || mode_var == statics::MODE_MANUAL;
}

// ---- Build ------------------------------------------------------------------------------

void reader_phonics_class::build() {
  // The overlay goes up before any work; lift_loading_function takes it down when the sounds are
  // in.
  if (main::instance) main::instance->show_loading_function();
  init_bg_function();
  init_book_function();
  load_book_function();
}

void reader_phonics_class::init_bg_function() {
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
  // The picture sits in a container of its own so that the backdrop takes swipes.
  if (attach<platform::Container>(bg_var, "bg_var", [] { return std::make_shared<platform::Container>(); })) {
    if (auto grain = ui_links::create("zov_ui.bg_grain_link")) {
      grain->set_width(w);
      grain->set_height(h);
      bg_var->add_child(grain);
    }
    listen(*bg_var, platform::event::swipe,
           [this](platform::Event& e) { swiptish_book_function(e.offset_x); });
  }
  bg_var->set_position(0, 0);
}

void reader_phonics_class::init_book_function() {
  // Parsed once. The records of a filled book may already hold sounds in place of names, and a
  // second parse would lose them.
  if (!book_var.empty() || !book_xml_var) return;
  auto parsed = story::parse(*book_xml_var);
  book_var = std::move(parsed.pages);
  trigger_stop_point_var = parsed.first_story;
}

void reader_phonics_class::load_book_function() {
  if (!book_swf_var) {
    auto* holder = main::instance ? main::instance->container_var.get() : nullptr;
    auto book = holder ? holder->held_bk_var : nullptr;
    // Without a held book both texts are empty and the name becomes "swf_NaN_".
    std::string name = story_class_name(book ? book->get(statics::BOOKS_LEVEL_STATICS).text() : "",
                                        book ? book->get(statics::BOOKS_UNIT_STATICS).text() : "");
    std::string clip_class = story_library_.clip_class(url_, name);
    if (!clip_class.empty())
      attach<Clip>(book_swf_var, clip_class, "book_swf_var", reader_pages::fit_page_clip);
    if (!book_swf_var) {
      // Without its pages the story cannot be read: the file-missing panel
      // (which also takes the overlay down).
      platform::trace("phonics reader: no story clip " + name);
      if (main::instance) main::instance->update_error_function(statics::ERROR_TYPE_MISSING, "");
      return;
    }
    listen(*book_swf_var, platform::event::swipe,
           [this](platform::Event& e) { swiptish_book_function(e.offset_x); });
    // The word set is started only for a book with a story page, and the hotspot set below only
    // for one with a sub-title or interactive page. The page voices are loaded in either case,
    // because their completion is what shows the book.
    if (std::any_of(book_var.begin(), book_var.end(), [](const auto& p) {
          return p && p->get(statics::PAGE_TYPE).text() == statics::PAGE_TYPE_STORY;
        }))
      load_phonics_sounds_function();
    load_p_sounds_function();
    if (std::any_of(book_var.begin(), book_var.end(), [](const auto& p) {
          std::string t = p ? p->get(statics::PAGE_TYPE).text() : "";
          return t == statics::PAGE_TYPE_SUB_TITLE || t == statics::PAGE_TYPE_INTERACTIVE;
        }))
      load_clickable_sounds_function();
  } else if (book_swf_var->parent_ptr() != this) {
    // The clip is still there from an earlier call, so it just goes back on the display and no
    // sounds are loaded again.
    add_child(book_swf_var);
  }
  const Clip& clip = *book_swf_var;
  attach<DisplayObject>(sw_var, "zov_ui.swipe_instruct_link", "sw_var",
                        [&](DisplayObject& hint) { reader_pages::place_swipe_hint(hint, clip, 10, false); });
}

// ---- The three sound sets ---------------------------------------------------------------

std::shared_ptr<platform::media::LoadQueue> reader_phonics_class::make_queue(
    const std::vector<std::pair<std::string, std::string>>& items, void (reader_phonics_class::*done)()) {
  auto queue = platform::media::LoadQueue::create(4);
  for (const auto& [item, name] : items) {
    // A name that would leave reader_vo/ is a failed load: nothing queued,
    // and the item's place gets a silent sound.
    if (auto path = book_pack::file_in(url_ + "/reader_vo", name + ".mp3"))
      queue->add(item, platform::media::file_url(*path), platform::media::Kind::sound);
    else
      platform::trace("phonics reader: " + item + " (" + name + ") did not load: outside reader_vo");
  }
  // A failed item is only traced. sound_of later finds no content for it and puts silence in its
  // place.
  queue->on_item_error = [](const std::string& item, const platform::Error& error) {
    platform::trace("phonics reader: " + item + " did not load: " + error.text);
  };
  // The reader owns the queue, so a strong pointer in the queue's handler would make a cycle that
  // keeps both alive.
  std::weak_ptr<reader_phonics_class> weak = weak_self();
  queue->on_complete = [weak, done] {
    if (auto self = weak.lock()) ((*self).*done)();
  };
  // Started last, with both handlers in place, so that no result can arrive before there is
  // someone to take it.
  queue->start();
  return queue;
}

std::shared_ptr<platform::Sound> reader_phonics_class::sound_of(const platform::media::LoadQueue& queue,
                                                                const std::string& item) const {
  auto content = queue.content(item);
  return content && content->sound ? content->sound : silence();
}

void reader_phonics_class::load_phonics_sounds_function() {
  std::vector<std::pair<std::string, std::string>> items;
  w_mp3loaders_var.clear();
  for (int p = 0; p < pages(); ++p) {
    if (page_type(p) != statics::PAGE_TYPE_STORY) continue;
    each_record(list_at(book_var[static_cast<size_t>(p)], statics::PAGE_SENTENCES),
                [&](int s, const auto& sentence) {
                  // An item is named page_sentence_word_part: "4_0_2_1" is the second sound of
                  // word 2 in sentence 0 of page 4. The numbers are places in the lists, not the
                  // id attributes.
                  each_record(list_at(sentence, statics::SENTENCE_WORDS), [&](int w, const auto& word) {
                    if (word->get(statics::WORD_TYPE).text() == statics::WORD_TYPE_PUNCU) return;
                    if (!word->get(statics::WORD_VO).is_string()) return;  // already sounds
                    // A name for each part, with one more for the whole word if it has one:
                    // "c-a-t-cat" gives four sounds, the last of them played by lag_call_function.
                    auto names = story::split(word->get(statics::WORD_VO).text(), '-');
                    for (size_t k = 0; k < names.size(); ++k) {
                      std::string item = std::to_string(p) + "_" + std::to_string(s) + "_" +
                                         std::to_string(w) + "_" + std::to_string(k);
                      items.push_back({item, names[k]});
                      w_mp3loaders_var.push_back(item);
                    }
                  });
                });
  }
  // Set before the queue starts, so that lift_loading_function already counts this set when it
  // completes.
  loading_register_var[words_set] = true;
  w_queue_ = make_queue(items, &reader_phonics_class::words_max_status_function);
}

void reader_phonics_class::load_p_sounds_function() {
  std::vector<std::pair<std::string, std::string>> items;
  for (int p = 0; p < pages(); ++p) {
    const auto& page = book_var[static_cast<size_t>(p)];
    // The type test has to come first: it also covers a null page, which could not be asked for
    // its voice. A voice that is no longer text has been loaded and is left alone.
    if (page_type(p) == statics::PAGE_TYPE_EMPTY || !page->get(statics::PAGE_VO).is_string()) continue;
    items.push_back({std::to_string(p), page->get(statics::PAGE_VO).text()});
  }
  loading_register_var[voices_set] = true;
  p_queue_ = make_queue(items, &reader_phonics_class::p_max_status_function);
}

void reader_phonics_class::load_clickable_sounds_function() {
  std::vector<std::pair<std::string, std::string>> items;
  c_mp3loaders_var.clear();
  for (int p = 0; p < pages(); ++p) {
    std::string type = page_type(p);
    if (type != statics::PAGE_TYPE_SUB_TITLE && type != statics::PAGE_TYPE_INTERACTIVE) continue;
    each_record(list_at(book_var[static_cast<size_t>(p)], statics::PAGE_CLICKABLE),
                [&](int i, const auto& hotspot) {
                  if (!hotspot->get(statics::CLICKABLE_VO).is_string()) return;
                  // Page and place in the clickable list, so "3_1" is the second hotspot of page
                  // 3.
                  std::string item = std::to_string(p) + "_" + std::to_string(i);
                  items.push_back({item, hotspot->get(statics::CLICKABLE_VO).text()});
                  c_mp3loaders_var.push_back(item);
                });
  }
  loading_register_var[hotspots_set] = true;
  c_queue_ = make_queue(items, &reader_phonics_class::clicks_max_status_function);
}

void reader_phonics_class::words_max_status_function() {
  // Follows the order in which the names were listed, not the order in which the files arrived.
  // The sounds are appended, so this order is what makes sound k belong to part k.
  for (const auto& item : w_mp3loaders_var) {
    auto at = story::split(item, '_');
    auto word = story::word_at(book_var, whole_number(at[0]), whole_number(at[1]), whole_number(at[2]));
    if (!word) continue;
    // The word's first sound replaces the text of names with an array; the later ones join that
    // array.
    if (!word->get(statics::WORD_VO).is_array()) word->set(statics::WORD_VO, platform::make_array());
    word->get(statics::WORD_VO).array()->push_back(sound_of(*w_queue_, item));
  }
  lift_loading_function(words_set);
}

void reader_phonics_class::p_max_status_function() {
  for (int p = 0; p < pages(); ++p) {
    const auto& page = book_var[static_cast<size_t>(p)];
    // The same test as in load_p_sounds_function, so exactly the pages that were queued get a
    // sound.
    if (page_type(p) == statics::PAGE_TYPE_EMPTY || !page->get(statics::PAGE_VO).is_string()) continue;
    page->set(statics::PAGE_VO, sound_of(*p_queue_, std::to_string(p)));
  }
  // On page 0 read_function returns at once. The mode buttons are made before set_book_function
  // because that call decides whether they are visible.
  read_function();
  init_selection_mode_function();
  set_book_function();
  lift_loading_function(voices_set);
}

void reader_phonics_class::clicks_max_status_function() {
  for (const auto& item : c_mp3loaders_var) {
    // "3_1" is taken apart again into page 3 and hotspot 1, and both are checked against the lists
    // before use.
    auto at = story::split(item, '_');
    int p = whole_number(at[0]), i = whole_number(at[1]);
    auto list =
        p >= 0 && p < pages() ? list_at(book_var[static_cast<size_t>(p)], statics::PAGE_CLICKABLE) : nullptr;
    if (!list || i < 0 || static_cast<size_t>(i) >= list->size()) continue;
    if (auto hotspot = (*list)[static_cast<size_t>(i)].record())
      if (hotspot->get(statics::CLICKABLE_VO).is_string())
        hotspot->set(statics::CLICKABLE_VO, sound_of(*c_queue_, item));
  }
  lift_loading_function(hotspots_set);
}

void reader_phonics_class::lift_loading_function(Set set) {
  loaded_registery_var[set] = true;
  auto count = [](const std::array<bool, 3>& flags) { return std::count(flags.begin(), flags.end(), true); };
  // A set is marked as loaded only after it was registered, so equal counts mean that each started
  // set is done. A book without hotspot pages registers two sets, and the overlay goes with the
  // second.
  if (count(loaded_registery_var) == count(loading_register_var) && main::instance)
    main::instance->stop_loading_function();
}

// ---- Buttons ----------------------------------------------------------------------------

void reader_phonics_class::init_selection_mode_function() {
  if (!book_swf_var) return;
  const Clip& clip = *book_swf_var;
  // `centre` is a fraction of the clip's width. On a clip 1200 wide a button becomes 300 wide, and
  // 1/6 puts its middle 200 and its left edge 50 from the clip's left side.
  auto place = [&](double centre) {
    return [&clip, centre](DisplayObject& b) {
      // The scale comes first, because the position is worked out from the button's scaled width
      // and height.
      b.set_scale(clip.width() / 4 / b.width());
      b.set_position(clip.x() + clip.width() * centre - b.width() / 2,
                     clip.y() + clip.height() - b.height() - b.height() / 3);
    };
  };
  auto tap = [this](platform::Event& e) {
    if (e.current_target) on_click_function(*e.current_target);
  };
  if (attach<DisplayObject>(btn_read_to_me_var, "zov_ui.btn_read_to_me_link", "btn_read_to_me_var",
                            place(1.0 / 6)))
    listen(*btn_read_to_me_var, platform::event::click, tap);
  if (attach<DisplayObject>(btn_read_by_myself_var, "zov_ui.btn_read_to_myself_link",
                            "btn_read_by_myself_var", place(5.0 / 6)))
    listen(*btn_read_by_myself_var, platform::event::click, tap);
}

void reader_phonics_class::init_blue_speaker_function() {
  double w = main::stage_fullScreenWidth, g = statics::app_gap;
  if (attach<DisplayObject>(btn_blue_speaker_var, "zov_ui.btn_blue_speaker_link", "btn_blue_speaker_var",
                            [&](DisplayObject& b) {
                              b.set_scale(w / 14 / b.width());
                              b.set_position(g, g);
                            }))
    listen(*btn_blue_speaker_var, platform::event::click, [this](platform::Event& e) {
      if (e.current_target) on_click_function(*e.current_target);
    });
  // Back gets its click listener in clickanize_buttons_function, not here.
  attach<DisplayObject>(btn_back_var, "zov_ui.btn_green_back_link", "btn_back_var", [&](DisplayObject& b) {
    b.set_scale(w / 14 / b.width());
    b.set_position(w - b.width() - g, g);
  });
}

// ---- Page display -----------------------------------------------------------------------

void reader_phonics_class::set_book_function() {
  if (!book_swf_var) return;
  // Since this silences everything, a page has to be shown before it is read; the other way round,
  // the new voice would be cut off.
  stop_every_sound();
  // Pages count from 0 and frames from 1, so page 0 is frame 1.
  book_swf_var->goto_and_stop(current_page_var + 1);
  std::string type = page_type(current_page_var);
  if (type == statics::PAGE_TYPE_SUB_TITLE || type == statics::PAGE_TYPE_INTERACTIVE)
    set_subtitle_page_function();
  else if (type == statics::PAGE_TYPE_STORY)
    set_story_page_function();
  // Done again on each page, since the speaker is looked up on the frame now showing and the
  // buttons' visibility depends on the page.
  clickanize_buttons_function();
  speaker_linking_function();
  if (sw_var) sw_var->set_visible(current_page_var == 1);
}

void reader_phonics_class::set_subtitle_page_function() {
  // Coming back to a page may meet a hotspot that already listens; the has_listener test keeps one
  // tap from being handled twice.
  for (const auto& child : book_swf_var->children())
    if (has_part(child->name(), "btn_") && !child->has_listener(platform::event::click))
      listen(*child, platform::event::click, [this](platform::Event& e) {
        if (e.current_target) on_hotspot_click(e.current_target);
      });
}

void reader_phonics_class::set_story_page_function() {
  // set_book_function comes here only when page_type has answered STORY for this page, so the
  // index is in range.
  auto page = book_var.empty() ? nullptr : book_var[static_cast<size_t>(current_page_var)];
  auto sentences = list_at(page, statics::PAGE_SENTENCES);
  for (const auto& child : book_swf_var->children()) {
    auto field = std::dynamic_pointer_cast<platform::TextField>(child);
    if (!field || !has_part(field->name(), "text_")) continue;
    // Cleared first, so that a field without a sentence does not keep text it held before.
    field->set_text("");
    auto s = story::sentence_of_field(field->name());
    bool multiline = story::is_multiline_field(field->name());
    // A field without a sentence of its own stays empty.
    platform::RecordRef sentence;
    // The name of the field decides the sentence, so the order of the clip's children does not
    // matter.
    if (s && sentences && *s >= 0 && static_cast<size_t>(*s) < sentences->size())
      sentence = (*sentences)[static_cast<size_t>(*s)].record();
    auto words = list_at(sentence, statics::SENTENCE_WORDS);
    // `words` is non-null only if `s` held a number in range, so *s can be read here.
    if (words) field->set_html_text(story::story_html(*words, current_page_var, *s, multiline));
    if (multiline) {
      field->set_multiline(true);
      field->set_word_wrap(true);
    }
    field->set_mouse_enabled(true);
    // Link events bring back the text that story_html wrote, from which link_click_function finds
    // the word. The fields may be met again on a later visit, hence the test.
    if (!field->has_listener(platform::event::link))
      listen(*field, platform::event::link, [this](platform::Event& e) { link_click_function(e.text); });
  }
}

void reader_phonics_class::clickanize_buttons_function() {
  init_blue_speaker_function();
  bool cover = mode_var == statics::MODE_EMPTY;
  if (btn_read_to_me_var) btn_read_to_me_var->set_visible(cover);
  if (btn_read_by_myself_var) btn_read_by_myself_var->set_visible(cover);
  if (btn_blue_speaker_var) {
    // The first of two rules: while reading, the button is off on the first and the last page. The
    // type test below can only hide it further, so it ends up visible on story and interactive
    // pages between those two.
    if (!cover) btn_blue_speaker_var->set_visible(current_page_var != 0 && current_page_var != pages() - 1);
    std::string type = page_type(current_page_var);
    if (type != statics::PAGE_TYPE_STORY && type != statics::PAGE_TYPE_INTERACTIVE)
      btn_blue_speaker_var->set_visible(false);
  }
  // The button is kept from page to page while this method runs on each, so the listener is added
  // just once.
  if (btn_back_var && !btn_back_var->has_listener(platform::event::click))
    listen(*btn_back_var, platform::event::click, [this](platform::Event& e) {
      if (e.current_target) on_click_function(*e.current_target);
    });
}

// ---- Reading ----------------------------------------------------------------------------

std::shared_ptr<platform::Sound> reader_phonics_class::page_voice() const {
  // Null here means nothing to play, and play_voice answers it with false.
  if (current_page_var < 0 || current_page_var >= pages()) return nullptr;
  const auto& page = book_var[static_cast<size_t>(current_page_var)];
  return page ? page->get(statics::PAGE_VO).object<platform::Sound>() : nullptr;
}

bool reader_phonics_class::play_voice(const std::shared_ptr<platform::Sound>& sound) {
  // The old voice stops even if there is no new one. When false is returned, the shared variable
  // still holds the earlier channel together with its handler.
  stop_voice();
  if (!sound) return false;
  // The new channel takes the old one's place, so a handler for the end of this sound has to be
  // set after the call, not before.
  main::sound_channel_var = sound->play();
  return true;
}

void reader_phonics_class::read_function() {
  int p = current_page_var;
  // The cover and the last page are not read: of ten pages, 1 to 8 are.
  if (p == 0 || p >= pages() - 1) return;
  std::string type = page_type(p);
  if (mode_var == statics::MODE_MANUAL) {
    // Reading by oneself, story and interactive pages stay silent until the speaker is tapped; the
    // other types with a voice speak on arrival.
    if (type != statics::PAGE_TYPE_STORY && type != statics::PAGE_TYPE_INTERACTIVE &&
        type != statics::PAGE_TYPE_EMPTY)
      play_voice(page_voice());
  } else if (mode_var == statics::MODE_AUTO) {
    if (type != statics::PAGE_TYPE_EMPTY) play_voice(page_voice());
    platform::TweenEngine::main().complete_all();
    // A sub-title page goes on to its voice hotspots after its own voice, the other types straight
    // to the countdown for the next page.
    if (type == statics::PAGE_TYPE_SUB_TITLE)
      auto_play_hotspots_function();
    else
      page_transition_function();
  }
}

void reader_phonics_class::auto_play_hotspots_function() {
  // Built anew for each page, so hotspots left over from an interrupted run are not played here.
  hotspots_array_var.clear();
  if (page_type(current_page_var) != statics::PAGE_TYPE_SUB_TITLE) return;
  each_record(list_at(book_var[static_cast<size_t>(current_page_var)], statics::PAGE_CLICKABLE),
              [&](int i, const auto& hotspot) {
                if (hotspot->get(statics::CLICKABLE_TYPE).text() == statics::CLICKABLE_TYPE_VOICE)
                  hotspots_array_var.push_back(i);
              });
  if (!main::sound_channel_var) return;
  std::weak_ptr<reader_phonics_class> weak = weak_self();
  // The page's voice comes first. With hotspots 0 and 2 listed, its end plays 0, the end of 0
  // plays 2, and the end of 2 finds the list empty and starts the page timer.
  main::sound_channel_var->on_complete = [weak] {
    if (auto self = weak.lock()) self->play_hotspot_function();
  };
}

// One step of the voice hotspots: the next one listed plays, and the page
// timer starts once none is left.
void reader_phonics_class::play_hotspot_function() {
  // A sound that ends after the reader has come off the display does nothing.
  if (!book_swf_var || page_type(current_page_var) != statics::PAGE_TYPE_SUB_TITLE) return;
  // Puts the hotspot that has just spoken back before the next one shows its "click" frame.
  for (const auto& clip : hotspot_clips()) clip->goto_and_play("static");
  if (hotspots_array_var.empty()) {
    speaker_linking_function();
    start_timer_function();
    return;
  }
  int i = hotspots_array_var.front();
  // Taken off the list before it plays, so each step leaves one fewer, even when there is no
  // sound.
  hotspots_array_var.erase(hotspots_array_var.begin());
  auto list = list_at(book_var[static_cast<size_t>(current_page_var)], statics::PAGE_CLICKABLE);
  auto record =
      list && static_cast<size_t>(i) < list->size() ? (*list)[static_cast<size_t>(i)].record() : nullptr;
  // Hotspot 2 is the child named "btn_2_var"; a missing clip does not keep its sound from playing.
  if (auto clip =
          std::dynamic_pointer_cast<Clip>(book_swf_var->child_by_name("btn_" + std::to_string(i) + "_var")))
    if (clip->frame_of("click")) clip->goto_and_stop("click");
  std::weak_ptr<reader_phonics_class> weak = weak_self();
  if (play_voice(record ? record->get(statics::CLICKABLE_VO).object<platform::Sound>() : nullptr)) {
    main::sound_channel_var->on_complete = [weak] {
      if (auto self = weak.lock()) self->play_hotspot_function();
    };
  } else {
    // Without a sound no end will be reported, so the next step is taken directly. The recursion
    // ends because the list gets shorter with each call.
    play_hotspot_function();
  }
}

void reader_phonics_class::page_transition_function() {
  int p = current_page_var;
  // With the first story page at 3, a sub-title page at 7 stops here, while one at 2 goes on.
  // read_function sends sub-title pages to auto_play_hotspots_function, so it is a tap on the
  // speaker that brings one here.
  if (page_type(p) == statics::PAGE_TYPE_SUB_TITLE && trigger_stop_point_var >= 0 &&
      p > trigger_stop_point_var) {
    // A sub-title page inside the story waits for the child.
    stop_timer_function();
    return;
  }
  speaker_linking_function();
  // The speaker stays in this state until the countdown's handler sets it to "static" at the end
  // of the voice.
  speaker_shows("click");
  start_countdown_function();
}

// When the shared voice channel's sound ends (unless a step waits for it
// already), the clip's speaker goes idle and the page timer starts. A page
// without a voice waits on a sound that has already stopped: reading halts.
void reader_phonics_class::start_countdown_function() {
  auto& channel = main::sound_channel_var;
  if (!channel || channel->on_complete) return;
  std::weak_ptr<reader_phonics_class> weak = weak_self();
  channel->on_complete = [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->speaker_linking_function();
    if (auto speaker = self->clip_speaker()) speaker->goto_and_stop("static");
    self->start_timer_function();
  };
}

void reader_phonics_class::start_timer_function() {
  // A timer still running from before would turn the page a second time.
  stop_timer_function();
  next_page_timer_var = platform::Timer::create(PAGE_TICK_MS, PAGE_TICKS);
  std::weak_ptr<reader_phonics_class> weak = weak_self();
  next_page_timer_var->on_complete = [weak] {
    auto self = weak.lock();
    if (!self) return;
    // The timer and this handler stay alive until the turn is done.
    auto firing = self->next_page_timer_var;
    // next_page_function begins by stopping this very timer. The flag tells stop_timer_function
    // that the timer's handler is running and must be left in place.
    self->timer_firing_ = true;
    self->next_page_function();
    self->timer_firing_ = false;
  };
  next_page_timer_var->start();
}

void reader_phonics_class::stop_timer_function() {
  if (!next_page_timer_var) return;
  next_page_timer_var->stop();
  // Clearing on_complete destroys the function stored there, which must not happen while that
  // function is still executing.
  if (!timer_firing_) next_page_timer_var->on_complete = nullptr;
}

void reader_phonics_class::next_page_function() {
  stop_timer_function();
  // On the last page the timer is stopped and nothing else happens.
  if (current_page_var >= pages() - 1) return;
  ++current_page_var;
  // Show, then read: set_book_function stops every sound, the new page's voice included if it had
  // already begun.
  set_book_function();
  read_function();
}

// ---- The clip's speaker and hotspots ----------------------------------------------------

std::shared_ptr<Clip> reader_phonics_class::clip_speaker() const {
  // Looked up on each call and not kept, since the frame showing decides whether there is a
  // speaker.
  return book_swf_var ? std::dynamic_pointer_cast<Clip>(book_swf_var->child_by_name("speaker_link"))
                      : nullptr;
}

std::vector<std::shared_ptr<Clip>> reader_phonics_class::hotspot_clips() const {
  // The result holds its own pointers to the clips, so a caller can change frames while walking it
  // without disturbing the walk.
  std::vector<std::shared_ptr<Clip>> clips;
  if (!book_swf_var) return clips;
  for (const auto& child : book_swf_var->children())
    if (has_part(child->name(), "btn_"))
      if (auto clip = std::dynamic_pointer_cast<Clip>(child)) clips.push_back(clip);
  return clips;
}

void reader_phonics_class::reset_frame_function() {
  for (const auto& clip : hotspot_clips()) clip->goto_and_play(1);
}

// The clip's speaker shows a state; its "click" restarts the hotspots too.
// Nothing happens on a frame without the speaker.
void reader_phonics_class::speaker_shows(std::string_view label) {
  auto speaker = clip_speaker();
  if (!speaker) return;
  speaker->goto_and_stop(label);
  // Restarting the hotspots here clears a "click" frame left by an earlier tap when the page's own
  // voice takes over.
  if (label == "click") reset_frame_function();
}

void reader_phonics_class::speaker_linking_function() {
  auto speaker = clip_speaker();
  // The clip's speaker is a second way to press the blue button: it hands that button on, and
  // on_click_function compares addresses to tell what was tapped.
  if (speaker && !speaker->has_listener(platform::event::click))
    listen(*speaker, platform::event::click, [this](platform::Event&) {
      if (btn_blue_speaker_var) on_click_function(*btn_blue_speaker_var);
    });
}

// What follows Back, the speaker and the mode buttons.
void reader_phonics_class::after_tap_function() {
  speaker_linking_function();
  reset_frame_function();
  if (mode_var == statics::MODE_AUTO) speaker_shows("click");
  auto& channel = main::sound_channel_var;
  // In auto mode the channel may already carry the handler that leads on to the page timer.
  // Replacing it would end the automatic reading, so this one is set only on a channel without a
  // handler.
  if (!channel || channel->on_complete) return;
  std::weak_ptr<reader_phonics_class> weak = weak_self();
  channel->on_complete = [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->speaker_linking_function();
    self->reset_frame_function();
    if (auto speaker = self->clip_speaker()) speaker->goto_and_stop("static");
  };
}

// ---- Taps -------------------------------------------------------------------------------

void reader_phonics_class::set_swipes(bool on) {
  // Swipes start with the choice of a mode and end with Back. Switching off leaves the stage's
  // touch mode as it is; it is this flag that makes swiptish_book_function ignore them.
  swipes_on_ = on;
  if (on)
    if (auto s = stage()) s->set_touch_mode(platform::TouchMode::gesture);
}

void reader_phonics_class::on_click_function(const DisplayObject& target) {
  // Any tap handled here first closes the pop-up, which also drops its pending steps, and sets the
  // part counter to 0.
  control_box_function(DESTORY);
  stop_every_sound();
  // Targets are told apart by address, not by name.
  if (&target == btn_blue_speaker_var.get()) {
    // Without this the page could turn while its voice is being repeated. In auto mode
    // page_transition_function then sets up the countdown anew.
    stop_timer_function();
    play_voice(page_voice());
    if (mode_var == statics::MODE_AUTO) page_transition_function();
    speaker_shows("click");
  } else if (&target == btn_read_to_me_var.get() || &target == btn_read_by_myself_var.get()) {
    mode_var = &target == btn_read_to_me_var.get() ? statics::MODE_AUTO : statics::MODE_MANUAL;
    // Reading begins behind the cover, and swipes do not lead back to it; Back does.
    current_page_var = 1;
    set_book_function();
    read_function();
    set_swipes(true);
  } else if (&target == btn_back_var.get()) {
    set_swipes(false);
    stop_voice();
    stop_every_sound();
    stop_timer_function();
    // Back has two steps: from a page to the cover, and from the cover out of the reader. The
    // second returns early, since a reader that is leaving needs no speaker or handler.
    if (is_reading()) {
      mode_var = statics::MODE_EMPTY;
      current_page_var = 0;
      set_book_function();
    } else {
      remove_this_function();
      return;
    }
  } else {
    return;
  }
  after_tap_function();
}

void reader_phonics_class::on_hotspot_click(const std::shared_ptr<DisplayObject>& target) {
  const DisplayObject& hotspot = *target;
  control_box_function(DESTORY);
  stop_every_sound();
  stop_timer_function();
  // All hotspots are restarted before the tapped one shows "click", so just that one stands out.
  reset_frame_function();
  if (mode_var == statics::MODE_AUTO)
    if (auto speaker = clip_speaker()) speaker->goto_and_stop("static");
  speaker_linking_function();
  auto parts = story::split(hotspot.name(), '_');
  // "btn_2_var" gives 2. A name without a number gives -1, which the range test below turns away.
  int i = parts.size() > 1 ? whole_number(parts[1]) : -1;
  // The type is asked first because book_var may not be indexed when the page is out of range.
  auto list = list_at(page_type(current_page_var) == statics::PAGE_TYPE_EMPTY
                          ? nullptr
                          : book_var[static_cast<size_t>(current_page_var)],
                      statics::PAGE_CLICKABLE);
  if (!list || i < 0 || static_cast<size_t>(i) >= list->size()) {
    platform::trace("phonics reader: hotspot " + hotspot.name() + " names no hotspot of page " +
                    std::to_string(current_page_var));
    return;
  }
  auto record = (*list)[static_cast<size_t>(i)].record();
  if (!play_voice(record ? record->get(statics::CLICKABLE_VO).object<platform::Sound>() : nullptr)) return;
  if (auto clip = std::dynamic_pointer_cast<Clip>(target); clip && clip->total_frames() >= 2)
    clip->goto_and_stop("click");
  std::weak_ptr<reader_phonics_class> weak = weak_self();
  // Unlike the countdown's handler, this one starts no page timer: after a tapped hotspot, auto
  // reading waits for the speaker or a swipe.
  main::sound_channel_var->on_complete = [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->speaker_linking_function();
    self->reset_frame_function();
    if (auto speaker = self->clip_speaker()) speaker->goto_and_stop("static");
  };
}

void reader_phonics_class::swiptish_book_function(int direction) {
  if (!swipes_on_ || !book_swf_var) return;
  if (mode_var == statics::MODE_AUTO)
    if (auto speaker = clip_speaker()) speaker->goto_and_stop("static");
  int step = 0;
  // A negative direction goes forward, as far as the last frame of the clip; with 12 frames that
  // is page 11. The limit is the frame count and not the page list, and page_type answers EMPTY
  // for a page beyond the list.
  if (direction <= -1 && current_page_var < book_swf_var->total_frames() - 1) step = 1;
  // Going back ends at page 1, so a swipe cannot reach the cover and its mode buttons while a mode
  // is still set.
  if (direction >= 1 && current_page_var >= 2) step = -1;
  if (step == 0) return;
  control_box_function(DESTORY);
  // The timer of the page being left would otherwise turn the new page too.
  stop_timer_function();
  current_page_var += step;
  set_book_function();
  read_function();
  book_status_function();
}

// After a page turn by swipe.
void reader_phonics_class::book_status_function() {
  speaker_linking_function();
  reset_frame_function();
  if (mode_var == statics::MODE_AUTO) speaker_shows("click");
}

// Back on the cover: the reader slides down and its menu removes it.
void reader_phonics_class::remove_this_function() {
  // teardown takes this overlay down again.
  if (main::instance) main::instance->show_loading_function();
  std::weak_ptr<reader_phonics_class> weak = weak_self();
  // The reader does not take itself off the display: it slides down by the height of the screen,
  // and at the end its menu is asked to clear it. If no menu is found, nothing more happens.
  platform::TweenEngine::main().to(shared_from_this(), SLIDE_S, {{"y", main::stage_fullScreenHeight}},
                                   {.on_complete = [weak] {
                                     auto self = weak.lock();
                                     if (!self) return;
                                     if (auto* menu = activity_parent_of(*self))
                                       menu->clear_intereactivity_function();
                                   }});
}

// ---- The word pop-up --------------------------------------------------------------------

std::shared_ptr<platform::TextField> reader_phonics_class::pop_text() const {
  return box_var ? std::dynamic_pointer_cast<platform::TextField>(box_var->child_by_name("pop_text_var"))
                 : nullptr;
}

void reader_phonics_class::cancel_box_steps() {
  for (auto* call : {&glow_call_, &lag_call_}) {
    // Stopped and let go, so a null pointer means that no step is pending.
    if (*call) (*call)->stop();
    call->reset();
  }
}

void reader_phonics_class::plain_text() {
  // Goes back to the format that show_box_function took from the field before any part was lit.
  if (auto field = pop_text()) field->set_text_format(default_text_format);
}

void reader_phonics_class::link_click_function(const std::string& link_text) {
  auto link = story::parse_link(link_text);
  // A link that names no word of the story (a word text holding "_", data
  // out of step with the clip) opens nothing.
  if (!link || !story::word_at(book_var, link->page, link->sentence, link->word)) {
    platform::trace("phonics reader: the link \"" + link_text + "\" names no word");
    return;
  }
  std::string shown = story::without_marks(link->text);
  auto field = pop_text();
  // The open box already shows this text, so it is kept and its run starts over from the first
  // part.
  if (box_var && field && field->text() == shown) {
    stop_voice();
    // The box's own pending steps belong to the run that restarts now.
    cancel_box_steps();
    current_part_var = 0;
    // Has to come before show_box_function, which takes the field's present format as the default;
    // a part still lit would make the glow colour the plain one.
    plain_text();
    show_box_function(link_text);
    return;
  }
  if (box_var) control_box_function(DESTORY);
  // The page must not turn underneath an open pop-up.
  stop_timer_function();
  platform::TweenEngine::main().complete_all();
  stop_voice();
  current_part_var = 0;
  control_box_function(CREATE);
  show_box_function(link_text);
}

void reader_phonics_class::control_box_function(const std::string& action) {
  // Runs for both actions, and also when there is no box to close: callers use DESTORY to silence
  // the page as well.
  stop_every_sound();
  current_part_var = 0;
  if (action == CREATE) {
    // There is at most one box; another word closes the old one first.
    if (box_var) return;
    double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight;
    box_var = ui_links::create_as<Clip>("phonics_assets.box_class");
    if (!box_var) return;
    box_var->set_name("box_var");
    // Half the screen wide, 512 on a screen of 1024, and then centred. The position uses the
    // scaled size, so the scale is set first.
    box_var->set_scale(w / 2 / box_var->width());
    box_var->set_position(w / 2 - box_var->width() / 2, h / 2 - box_var->height() / 2);
    add_child(box_var);
  } else if (action == DESTORY && box_var) {
    platform::TweenEngine::main().complete_all();
    cancel_box_steps();
    // The channel outlives the box, and its handler could otherwise run a part step for a word
    // that is no longer shown.
    if (main::sound_channel_var) main::sound_channel_var->on_complete = nullptr;
    plain_text();
    for (auto name : {"btn_close_var", "btn_repeat_var"})
      if (auto button = box_var->child_by_name(name)) button->remove_listeners(platform::event::click);
    if (box_var->parent_ptr() == this) remove_child(box_var);
    box_var.reset();
    // Part steps return when there is no word, so dropping it also ends a run that is still under
    // way.
    word_data.reset();
    partz.clear();
  }
}

void reader_phonics_class::show_box_function(const std::string& link_text) {
  auto field = pop_text();
  if (!box_var || !field) return;
  default_text_format = field->text_format();
  // A restarted run comes here with the same box, whose buttons already listen; the has_listener
  // test keeps them from answering twice.
  for (auto name : {"btn_close_var", "btn_repeat_var"})
    if (auto button = box_var->child_by_name(name); button && !button->has_listener(platform::event::click))
      button->add_listener(platform::event::click, [this](platform::Event& e) {
        if (e.current_target) internal_on_click_function(*e.current_target);
      });
  // Not checked again: link_click_function, the one caller, has already refused a link that does
  // not parse.
  auto link = story::parse_link(link_text);
  // The case rule works on the stored text and the marks go afterwards: "c-at" with caps 1 becomes
  // "C-at" and then "Cat".
  field->set_text(story::without_marks(story::apply_case(link->text, link->caps)));
  field->set_text_format(default_text_format);
  std::weak_ptr<reader_phonics_class> weak = weak_self();
  // Remembers which box this step was meant for, so that it cannot act on a box opened later.
  std::weak_ptr<Clip> box = box_var;
  if (glow_call_) glow_call_->stop();
  glow_call_ = platform::TweenEngine::main().delayed_call(GLOW_DELAY_S, [weak, box, link_text] {
    auto self = weak.lock();
    if (!self) return;
    // The call has fired, so its handle is let go and cancel_box_steps will not stop it again.
    self->glow_call_.reset();
    self->glow_and_vo(link_text, box.lock());
  });
}

void reader_phonics_class::glow_and_vo(const std::string& link_text, const std::shared_ptr<Clip>& box) {
  // A step of a box that has gone since does nothing.
  if (!box || box != box_var) return;
  auto link = story::parse_link(link_text);
  auto field = pop_text();
  // A non-null word_data means that the link was parsed and its page exists, so the lines below
  // can read both without a test.
  word_data = link ? story::word_at(book_var, link->page, link->sentence, link->word) : nullptr;
  if (!word_data || !field) return;
  // Comes from the link and not from the field, whose text has lost its marks: "c-at" gives "c"
  // and "at", and a word without marks is a single part.
  partz = story::split(link->text, '-');
  auto page = book_var[static_cast<size_t>(link->page)];
  auto colour = static_cast<uint32_t>(page->get(statics::PAGE_DECOSCOLOR).number());
  // The field's own format with another colour, so lit letters keep font and size.
  glowz = field->text_format();
  glowz.color = colour;
  // What to do at the end of each part, made once and kept in the word's record. Three parts get
  // more, more, last; two get more, last; a single part gets end, because there is no separate
  // whole word to say after it.
  if (!word_data->get(statics::WORD_VOCOMPLETE).is_array()) {
    auto steps = platform::make_array();
    size_t n = partz.size();
    for (size_t k = 0; k < n; ++k)
      steps->push_back(k + 1 < n ? "more_parts_function"
                       : n == 1  ? "end_parts_function"
                                 : "last_part_function");
    word_data->set(statics::WORD_VOCOMPLETE, steps);
  }
  glow_and_voice_function(current_part_var);
}

void reader_phonics_class::glow_and_voice_function(int k) {
  auto field = pop_text();
  if (!word_data || !field) return;
  std::string type = word_data->get(statics::WORD_TYPE).text();
  if (type == statics::WORD_TYPE_PUNCU) return;
  auto lit =
      story::glow_ranges(type, field->text(), partz, word_data->get(statics::WORD_SPECIALPARTS).text(), k);
  // The whole word goes plain first, so that the part lit before does not stay lit next to the new
  // one.
  field->set_text_format(default_text_format);
  for (auto [begin, end] : lit) field->set_text_format(glowz, begin, end);
  stop_voice();
  auto sounds = word_data->get(statics::WORD_VO).array();
  std::shared_ptr<platform::Sound> sound;
  // Part k has sound k; a word with fewer sounds than parts leaves `sound` null.
  if (sounds && k >= 0 && static_cast<size_t>(k) < sounds->size())
    sound = (*sounds)[static_cast<size_t>(k)].object<platform::Sound>();
  if (!play_voice(sound)) {
    // A part without a sound counts as ended at once.
    run_part_step(k);
    return;
  }
  std::weak_ptr<reader_phonics_class> weak = weak_self();
  // `k` is captured by value, so the step that follows belongs to the part that was played,
  // whatever current_part_var says by then.
  main::sound_channel_var->on_complete = [weak, k] {
    if (auto self = weak.lock()) self->run_part_step(k);
  };
}

void reader_phonics_class::run_part_step(int k) {
  auto steps = word_data ? word_data->get(statics::WORD_VOCOMPLETE).array() : nullptr;
  // No word or no step for this part ends the run silently; this is also how a sound that ends
  // after the box has closed is dropped.
  if (!steps || k < 0 || static_cast<size_t>(k) >= steps->size()) return;
  std::string step = (*steps)[static_cast<size_t>(k)].text();
  if (step == "more_parts_function")
    more_parts_function();
  else if (step == "last_part_function")
    last_part_function();
  else
    end_parts_function();
}

void reader_phonics_class::more_parts_function() {
  ++current_part_var;
  // This and run_part_step call each other when parts have no sounds. It comes to an end because
  // the last entry in the list of steps is never "more".
  glow_and_voice_function(current_part_var);
}

void reader_phonics_class::last_part_function() {
  // The word is plain during the pause between its last part and the whole word.
  plain_text();
  std::weak_ptr<reader_phonics_class> weak = weak_self();
  std::weak_ptr<Clip> box = box_var;
  if (lag_call_) lag_call_->stop();
  lag_call_ = platform::TweenEngine::main().delayed_call(WHOLE_WORD_DELAY_S, [weak, box] {
    auto self = weak.lock();
    if (!self) return;
    self->lag_call_.reset();
    // If both boxes are gone the two null pointers match, and lag_call_function then returns
    // because it finds no field.
    if (box.lock() == self->box_var) self->lag_call_function();
  });
}

void reader_phonics_class::lag_call_function() {
  auto field = pop_text();
  if (!word_data || !field) return;
  // Moves one past the last part, to the whole word's sound: after "c-a-t" the counter goes from 2
  // to 3, the fourth sound of "c-a-t-cat".
  ++current_part_var;
  // Without a range the format covers the whole text.
  field->set_text_format(glowz);
  stop_voice();
  auto sounds = word_data->get(statics::WORD_VO).array();
  int n = current_part_var;
  std::shared_ptr<platform::Sound> sound;
  if (sounds && static_cast<size_t>(n) < sounds->size())
    sound = (*sounds)[static_cast<size_t>(n)].object<platform::Sound>();
  // A word that has sounds for its parts alone ends here, and its light goes out at once.
  if (!play_voice(sound)) {
    end_parts_function();
    return;
  }
  std::weak_ptr<reader_phonics_class> weak = weak_self();
  main::sound_channel_var->on_complete = [weak] {
    if (auto self = weak.lock()) self->end_parts_function();
  };
}

void reader_phonics_class::end_parts_function() {
  if (box_var) plain_text();
  // Ready for the next run, which starts with the first part.
  current_part_var = 0;
}

void reader_phonics_class::internal_on_click_function(const DisplayObject& button) {
  if (button.name() == "btn_repeat_var") {
    // A pending glow setup or whole-word step would cut into the new run.
    cancel_box_steps();
    current_part_var = 0;
    glow_and_voice_function(0);
  } else if (button.name() == "btn_close_var") {
    platform::TweenEngine::main().complete_all();
    control_box_function(DESTORY);
  }
}

// ---- Teardown ---------------------------------------------------------------------------

void reader_phonics_class::teardown() {
  book_xml_var.reset();
  book_var.clear();
  drop(book_swf_var);
  // Disposed and released here, since the records that their completions would fill have just been
  // cleared.
  for (auto* q : {&w_queue_, &p_queue_, &c_queue_}) {
    if (*q) (*q)->dispose();
    q->reset();
  }
  w_mp3loaders_var.clear();
  c_mp3loaders_var.clear();
  hotspots_array_var.clear();
  // Cleared together, so that a later load counts its sets from zero.
  loading_register_var = {};
  loaded_registery_var = {};
  drop(bg_var);
  drop(sw_var);
  stop_timer_function();
  next_page_timer_var.reset();
  drop(btn_blue_speaker_var);
  drop(btn_read_to_me_var);
  drop(btn_read_by_myself_var);
  drop(btn_back_var);
  // The pop-up goes without running its pending steps.
  cancel_box_steps();
  if (box_var) {
    // Closing through control_box_function would call complete_all on the tween engine, so the box
    // is taken down by hand: voice off, handler cleared, then the clip removed.
    stop_voice();
    if (main::sound_channel_var) main::sound_channel_var->on_complete = nullptr;
    if (box_var->parent_ptr() == this) remove_child(box_var);
    box_var.reset();
  }
  word_data.reset();
  partz.clear();
  current_part_var = 0;
  // Comes after book_swf_var has been dropped, as that clip's class was asked for through this
  // library.
  story_library_.leave();
  // The overlay may still be up, either from loading that was cut short or from
  // remove_this_function.
  if (main::instance) main::instance->stop_loading_function();
}

}  // namespace lendora
