/*
 * Runs a picture book: build() lays out the background, page clip, buttons and swipe hint, then
 * queues the word sounds, pictures and page narrations. When the queue completes, its contents
 * fill the word and narration lists, and shortly afterwards setup_words_function prepares the page
 * shown. Each swipe goes through book_status_function, which moves the frame and runs that setup
 * again; taps replay the narration, open a word card or slide the reader away. Page numbers count
 * from 1, and the clip's frame count gives the last page. The voice plays through the channel in
 * main, which is shared with the rest of the app.
 */
#include "app/reader_package/preschool_package/reader_preschool_class.h"

#include "app/main.h"
#include "app/misc_package/activity_parent.h"
#include "app/misc_package/book_pack.h"
#include "app/misc_package/container.h"
#include "app/misc_package/statics.h"
#include "app/network_package/network_main_class.h"
#include "app/reader_package/preschool_package/dictionary_page_class.h"
#include "app/reader_package/reader_pages.h"
#include "platform/core/trace.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/media/load_queue.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"
#include "platform/tween/tween_engine.h"

namespace lendora {
namespace {

constexpr double kSetupDelay = 0.3;  // after the queue's completion
// Counted from the same moment as kSetupDelay, so the overlay is told to stop about 0.1 s after
// the page has been set up.
constexpr double kOverlayStopDelay = 0.4;
constexpr double kSlideSeconds = 1.2;

// The channel lives in main, so a voice put there by another screen is stopped too. It may be
// null.
void stop_voice() {
  if (main::sound_channel_var) main::sound_channel_var->stop();
}

// What a failed voice or narration yields: a sound that plays nothing.
std::shared_ptr<platform::Sound> silence() {
  // An empty sound instead of null leaves no gaps in the lists, and each narration stays at the
  // index of its page.
  return platform::Sound::from_samples({}, 22050);
}

// Matches anywhere in the text, not only at its start.
bool has_part(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

// The pack's folder and word list are fetched once, here, and moved into the reader; layout and
// loading use these members later and do not call reader_data again.
reader_preschool_class::reader_preschool_class() {
  auto data = book_pack::reader_data();
  book_pack_index_var = data.index;
  xml_data_var = std::move(data.readxml);
  url_ = std::move(data.url);
}

// Covers a reader that goes without a teardown, which would have reset queue_ already. The
// completion handler holds a bare `this`, so a queue still running has to be disposed before the
// members go.
reader_preschool_class::~reader_preschool_class() {
  if (queue_) queue_->dispose();
}

// Level "1" and unit "2" give "reader_clip_k_1_2". The same name serves for the library's folder
// and for the clip class inside it.
std::string reader_preschool_class::page_class_name(std::string_view level, std::string_view unit) {
  return "reader_clip_k_" + std::string(level) + "_" + std::string(unit);
}

void reader_preschool_class::build() {
  init_this_function();
  // Loading needs the clip, because its frame count tells how many narrations to queue.
  if (reader_clip_var) pack_dictionary_package_function();
}

// ---- Build ------------------------------------------------------------------------------

void reader_preschool_class::init_this_function() {
  using platform::DisplayObject;
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight, g = statics::app_gap;
  attach<DisplayObject>(bg_var, "zov_ui.bg_grain_link", "bg_var", [&](DisplayObject& bg) {
    bg.set_width(w);
    bg.set_height(h);
    bg.set_position(0, 0);
  });
  // Pages turn by swipes; the touch input stays in gesture mode afterwards.
  if (auto s = stage()) s->set_touch_mode(platform::TouchMode::gesture);

  auto* holder = main::instance ? main::instance->container_var.get() : nullptr;
  auto book = holder ? holder->held_bk_var : nullptr;
  std::string class_name = page_class_name(book ? book->get(statics::BOOKS_LEVEL_STATICS).text() : "",
                                           book ? book->get(statics::BOOKS_UNIT_STATICS).text() : "");
  // A clip already held is neither made nor fitted again and gets no second swipe listener; it is
  // only added back when its parent is not this reader.
  if (!reader_clip_var) {
    // The first successful call also joins the pack's library. An empty result stands for a failed
    // join as well as for a class that is not there.
    std::string clip_class = page_library_.clip_class(url_, class_name);
    if (!clip_class.empty())
      attach<platform::Clip>(reader_clip_var, clip_class, "reader_clip_var", reader_pages::fit_page_clip);
    if (!reader_clip_var) {
      // Without its pages the book cannot be read: the file-missing panel.
      platform::trace("reader: no page clip " + class_name);
      if (main::instance) main::instance->update_error_function(statics::ERROR_TYPE_MISSING, "");
      // The swipe hint below dereferences the clip, so the layout has to end here; build() then
      // sees the null clip and starts no loading.
      return;
    }
    // The sign of offset_x carries the direction: a negative one turns to the next page, a
    // positive one back.
    if (auto swipe = reader_clip_var->child_by_name("swipe_screen"))
      listen(*swipe, platform::event::swipe,
             [this](platform::Event& e) { book_status_function(e.offset_x); });
  } else if (reader_clip_var->parent_ptr() != this) {
    add_child(reader_clip_var);
  }
  // The button becomes a 14th of the screen wide, 100 on a screen 1400 wide. Scale comes before
  // position, since the right edge is reckoned from the scaled width.
  attach<DisplayObject>(btn_back_var, "zov_ui.btn_green_back_link", "btn_back_var", [&](DisplayObject& b) {
    b.set_scale(w / 14 / b.width());
    b.set_position(w - b.width() - g, g);
  });
  attach<DisplayObject>(btn_speaker_var, "zov_ui.btn_blue_speaker_link", "btn_speaker_var",
                        [&](DisplayObject& b) {
                          b.set_scale(w / 14 / b.width());
                          b.set_position(g, g);
                        });
  // Both buttons share one handler, which tells them apart by the event's current target.
  for (auto* button : {btn_back_var.get(), btn_speaker_var.get()})
    if (button)
      listen(*button, platform::event::click, [this](platform::Event& e) {
        if (e.current_target) on_click_function(*e.current_target);
      });
  // Replay is offered only between the first and the last page: with 8 pages, on pages 2 to 7.
  // Page 1 still plays its narration when it is set up.
  if (btn_speaker_var)
    btn_speaker_var->set_visible(current_page_number_var > 1 && current_page_number_var < pages());
  // The clip cannot be null here, as the branch above returns without one.
  const auto& clip = *reader_clip_var;
  attach<DisplayObject>(sw_var, "zov_ui.swipe_instruct_link", "sw_var",
                        [&](DisplayObject& hint) { reader_pages::place_swipe_hint(hint, clip, 8, true); });
}

// ---- Loading ----------------------------------------------------------------------------

void reader_preschool_class::pack_dictionary_package_function() {
  // One queue at a time: a further build() does not load again while this one is held.
  if (queue_) return;
  // Without XML or a readerSet the list stays empty: the narrations still load, but no word button
  // can open a card.
  std::vector<platform::xml::Node> words;
  if (xml_data_var)
    if (auto set = xml_data_var->root().child("readerSet")) words = set.child("words").elements("word");
  // The limit goes by words, not files: 7 words queue up to 14 files besides the narrations, under
  // a limit of 7 / 2 = 3.
  queue_ = platform::media::LoadQueue::create(connection_limit(static_cast<int>(words.size())));
  // An item left out here is absent at completion, where its sound becomes silence and its picture
  // null.
  auto add = [this](const std::string& item, const std::string& folder, const std::string& file,
                    platform::media::Kind kind) {
    // A name that would leave its folder is a failed load: nothing queued.
    if (auto path = book_pack::file_in(url_ + folder, file))
      queue_->add(item, platform::media::file_url(*path), kind);
  };
  using platform::media::Kind;
  // The index ties a word together: texts[3] belongs to "mp3_3" and "pic_3", and a button ending
  // in 3 opens it.
  std::vector<std::string> texts;
  for (size_t i = 0; i < words.size(); ++i) {
    texts.push_back(words[i].text());
    add("mp3_" + std::to_string(i), "/reader_vo", words[i].attr("sound") + ".mp3", Kind::sound);
    add("pic_" + std::to_string(i), "/game_assets/pic", words[i].attr("picture") + ".png", Kind::picture);
  }
  // The last page has no narration. A clip of 8 frames asks for 7 files, p0.mp3 for page 1 up to
  // p6.mp3 for page 7.
  int narrations = pages() - 1;
  for (int i = 0; i < narrations; ++i)
    add("rvo_" + std::to_string(i), "/reader_vo", "p" + std::to_string(i) + ".mp3", Kind::sound);
  queue_->on_progress = [](double fraction) {
    if (main::instance) main::instance->animate_loading_function(fraction);
  };
  queue_->on_item_error = [](const std::string& name, const platform::Error& error) {
    platform::trace("reader: " + name + " did not load: " + error.text);
  };
  // The texts and the count are captured by value because this method has returned by the time the
  // queue completes. `this` is bare, which is why teardown and the destructor dispose the queue.
  queue_->on_complete = [this, texts, narrations] {
    auto sound = [this](const std::string& name) {
      auto c = queue_->content(name);
      return c && c->sound ? c->sound : silence();
    };
    dictionary_package_array_var.clear();
    for (size_t i = 0; i < texts.size(); ++i) {
      auto pic = queue_->content("pic_" + std::to_string(i));
      // One entry is pushed for each word even if its files failed, so that the numbers in the
      // button names still fit.
      dictionary_package_array_var.push_back(
          {texts[i], sound("mp3_" + std::to_string(i)), pic ? pic->picture : nullptr});
    }
    page_vo_array_var.clear();
    for (int i = 0; i < narrations; ++i) page_vo_array_var.push_back(sound("rvo_" + std::to_string(i)));
    // The queue's handlers go (completion comes once; this one is running).
    queue_->on_progress = nullptr;
    queue_->on_item_error = nullptr;
    auto& tw = platform::TweenEngine::main();
    std::weak_ptr<reader_preschool_class> weak =
        std::static_pointer_cast<reader_preschool_class>(shared_from_this());
    // The call can outlive the reader, so it holds a weak pointer. The clip is checked as well,
    // because a reader that was torn down but is still referenced has none, and the setup
    // dereferences it.
    tw.delayed_call(kSetupDelay, [weak] {
      if (auto self = weak.lock(); self && self->reader_clip_var) self->setup_words_function();
    });
    // Independent of the reader, so the overlay comes down even if the reader has gone in the
    // meantime.
    tw.delayed_call(kOverlayStopDelay, [] {
      if (main::instance) main::instance->stop_loading_function();
    });
  };
  // Started last, once the items and handlers are in place.
  queue_->start();
}

// ---- Pages ------------------------------------------------------------------------------

void reader_preschool_class::play_narration() {
  // Page 1 plays entry 0. Before loading is complete the list is empty, and on the last page the
  // index is one past its end; in both cases nothing plays. The new channel replaces the one in
  // main, so callers stop the old voice first.
  int index = current_page_number_var - 1;
  if (index >= 0 && static_cast<size_t>(index) < page_vo_array_var.size() && page_vo_array_var[index])
    main::sound_channel_var = page_vo_array_var[index]->play();
}

// Prepares the children of the frame now shown, after loading and again after each swipe. Stopping
// the voice first cuts off the narration of the page just left.
void reader_preschool_class::setup_words_function() {
  stop_voice();
  for (const auto& child : reader_clip_var->children()) {
    const std::string& name = child->name();
    auto* container = dynamic_cast<platform::Container*>(child.get());
    // This test comes first, so a text field or container with "btn_" in its name still counts as
    // a word button.
    if (has_part(name, "btn_")) {
      child->set_visible(true);
      child->set_mouse_enabled(true);
      // A child may be met again on a later visit; without this check it would gather one more
      // listener each time.
      if (!child->has_listener(platform::event::click))
        listen(*child, platform::event::click, [this](platform::Event& e) {
          if (e.current_target) see_words_function(*e.current_target);
        });
    } else if (name == "swipe_screen") {
      child->set_mouse_enabled(true);
    } else if (dynamic_cast<platform::TextField*>(child.get())) {
      // Text and other containers give up their input, so that they do not take touches meant for
      // the swipe screen or the word buttons.
      child->set_mouse_enabled(false);
    } else if (container) {
      child->set_mouse_enabled(false);
      // Disabling the container alone would leave its children as targets of their own.
      container->set_mouse_children(false);
    }
  }
  if (current_page_number_var < pages()) play_narration();
  if (btn_speaker_var)
    btn_speaker_var->set_visible(current_page_number_var > 1 && current_page_number_var < pages());
}

// Turns one page at most, however long the swipe: -40 goes one page on, 40 one page back, 0 stays.
// Even when the page does not change, the setup runs again, so swiping back on page 1 restarts its
// narration.
void reader_preschool_class::book_status_function(int direction) {
  int last = pages();
  if (direction <= -1) {
    if (current_page_number_var < last) {
      ++current_page_number_var;
      // Tested only right after a step forward: another swipe on at the last page reports nothing,
      // while going back and returning does.
      if (current_page_number_var == last) {
        // Every arrival at the last page reports the book as read.
        auto* holder = main::instance ? main::instance->container_var.get() : nullptr;
        if (holder) holder->setting_read_all_var = true;
        if (main::instance && main::instance->network_var) {
          std::string id =
              holder && holder->held_bk_var ? holder->held_bk_var->get(statics::BOOKS_ID_STATICS).text() : "";
          main::instance->network_var->set_read_all_function(platform::to_int(platform::parse_int(id)));
        }
      }
      if (sw_var) sw_var->set_visible(false);
    }
  } else if (direction >= 1) {
    if (current_page_number_var > 1) --current_page_number_var;
    // The hint comes back only on page 1; a step from page 3 to 2 leaves it hidden.
    if (sw_var) sw_var->set_visible(current_page_number_var == 1);
  }
  // The frame has to change before the setup, which works on the children of the current frame.
  reader_clip_var->goto_and_stop(current_page_number_var);
  setup_words_function();
}

// ---- Taps -------------------------------------------------------------------------------

void reader_preschool_class::on_click_function(const platform::DisplayObject& target) {
  // Silencing first makes the speaker button start the narration afresh instead of laying a second
  // voice over the first.
  stop_voice();
  if (&target == btn_speaker_var.get()) {
    if (current_page_number_var < pages()) play_narration();
    return;
  }
  if (&target != btn_back_var.get()) return;
  if (main::instance) main::instance->show_loading_function();
  // Keeps the speaker from starting a narration while the reader slides out.
  if (btn_speaker_var) btn_speaker_var->set_mouse_enabled(false);
  std::weak_ptr<reader_preschool_class> weak =
      std::static_pointer_cast<reader_preschool_class>(shared_from_this());
  // The reader moves down by a full screen height, and only at the end is the parent activity
  // asked to clear it. The handler's weak pointer copes with a reader that has gone before then.
  platform::TweenEngine::main().to(shared_from_this(), kSlideSeconds, {{"y", main::stage_fullScreenHeight}},
                                   {.on_complete = [weak] {
                                     auto self = weak.lock();
                                     if (!self) return;
                                     if (auto* menu = activity_parent_of(*self))
                                       menu->clear_intereactivity_function();
                                   }});
}

// The word's number follows the first four characters of the button's name: "btn_12" opens entry
// 12. The start is capped at the name's length because substr throws beyond it. While a card is
// open, further taps do nothing until delete_dictionary_function drops it.
void reader_preschool_class::see_words_function(const platform::DisplayObject& button) {
  if (dictionary_var) return;
  double n =
      platform::parse_int(std::string_view(button.name()).substr(std::min<size_t>(4, button.name().size())));
  // A button naming no word of the list does nothing.
  if (platform::is_nan(n) || n < 0 || n >= static_cast<double>(dictionary_package_array_var.size())) return;
  // The range was checked on the double, so the cast gets neither NaN nor a negative number.
  const Word& word = dictionary_package_array_var[static_cast<size_t>(n)];
  attach<dictionary_page_class>(dictionary_var, "dictionary_var", [&] {
    return std::make_shared<dictionary_page_class>(word.text, word.sound, word.picture,
                                                   statics::PICTURE_WITHOUT_MEANING);
  });
}

void reader_preschool_class::delete_dictionary_function() {
  drop(dictionary_var);
}

// ---- Teardown ---------------------------------------------------------------------------

void reader_preschool_class::teardown() {
  remove_this_function();
}

void reader_preschool_class::remove_this_function() {
  drop(bg_var);
  drop(dictionary_var);
  drop(btn_back_var);
  drop(btn_speaker_var);
  drop(sw_var);
  drop(reader_clip_var);
  dictionary_package_array_var.clear();
  page_vo_array_var.clear();
  xml_data_var.reset();
  // Ends a load still under way, whose completion would otherwise fill the lists just cleared.
  if (queue_) queue_->dispose();
  queue_.reset();
  // Comes after the clip is dropped, since the clip's class belongs to this library.
  page_library_.leave();
}

}  // namespace lendora
