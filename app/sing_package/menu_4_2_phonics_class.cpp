/*
 * Reads the held pack's song list in the constructor, queues one clip library per song when the
 * screen is built, and chooses what to open once the queue completes. Several songs give a menu
 * whose buttons open a player by index; one song, or a pair of versions, goes straight to a
 * player. The file list, the clip array and the queue names (video_0, video_1) share one index,
 * which ties a button to its clip. A closing player comes back through
 * clear_intereactivity_function, which returns to the menu or passes the closing on to the parent.
 */
#include "app/sing_package/menu_4_2_phonics_class.h"

#include "app/main.h"
#include "app/misc_package/book_pack.h"
#include "app/misc_package/container.h"
#include "app/misc_package/pack_file_name.h"
#include "app/misc_package/statics.h"
#include "app/sing_package/phonics_sing_class.h"
#include "app/sing_package/sing_class.h"
#include "platform/core/trace.h"
#include "platform/display/text_field.h"
#include "platform/media/load_queue.h"
#include "platform/tween/tween_engine.h"

namespace lendora {
namespace {

constexpr double kSlideSeconds = 1.2;

// Empty pieces are kept so that positions hold: "a,,b" gives "a", "" and "b". Text without a comma
// comes back as a single part, so the result has at least one entry.
std::vector<std::string> split_commas(const std::string& text) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    size_t comma = text.find(',', from);
    parts.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) return parts;
    from = comma + 1;
  }
}

// One field of the held book's record as text. It is empty when main, its container or the held
// book is not there, so callers test for empty text instead of null pointers.
std::string held(std::string_view key) {
  auto* holder = main::instance ? main::instance->container_var.get() : nullptr;
  return holder && holder->held_bk_var ? holder->held_bk_var->get(key).text() : std::string();
}

}  // namespace

menu_4_2_phonics_class::menu_4_2_phonics_class() {
  // Without a document songs_ keeps its defaults, shape one and no files, which complete_function
  // treats as nothing to play.
  if (auto doc = book_pack::document(book_pack::held_book_record(), book_pack::SONGXML))
    video_list_var = *doc;
  if (video_list_var) songs_ = read_song_list(video_list_var->root());
}

menu_4_2_phonics_class::~menu_4_2_phonics_class() {
  // The queue's completion callback holds a bare this, so the queue is disposed here as well;
  // teardown resets the pointer after disposing, so it is not done twice.
  if (loader_mx_var) loader_mx_var->dispose();
}

// The number of video elements picks the shape. Two or more give a menu, and their toggle
// attribute is not looked at; a single one with toggle "true" holds both clip folders in its text,
// as in "song_a,song_b"; any other single one is one song.
menu_4_2_phonics_class::SongList menu_4_2_phonics_class::read_song_list(const platform::xml::Node& root) {
  SongList list;
  if (!root) return list;
  auto videos = root.elements("video");
  // The shapes use this text differently: the menu takes a comma list with one background per
  // song, two versions take a class name to follow "phonics_assets.", and one song gets it
  // unchanged.
  list.bg = root.child("bg").text();
  if (videos.size() >= 2) {
    list.shape = Shape::several;
    for (auto& v : videos) {
      list.files.push_back(v.text());
      list.names.push_back(v.attr("name"));
    }
  } else if (videos.size() == 1 && videos[0].attr("toggle") == "true") {
    list.shape = Shape::two_versions;
    list.files = split_commas(videos[0].text());
  } else if (videos.size() == 1) {
    list.files.push_back(videos[0].text());
  }
  return list;
}

void menu_4_2_phonics_class::build() {
  // A second build must not queue the clips again.
  if (built_) return;
  built_ = true;
  load_function();
}

// ---- Loading ----------------------------------------------------------------------------

void menu_4_2_phonics_class::load_function() {
  // The overlay shows the progress until completion, so that nothing else
  // opens beneath the songs while they load.
  if (main::instance) main::instance->animate_loading_function(0);
  loader_mx_var = platform::media::LoadQueue::create();
  // The loaded clip libraries join the application's one class space, so
  // the players find the classes they define by name.
  std::string folder_name = pack_folder_name(held(statics::BOOKS_FILENAME_STATICS));
  std::string pack = statics::get_root_funtion() + folder_name;
  // With no folder name the path would point at the root folder itself, so nothing is queued. The
  // shape stays as it was read.
  if (folder_name.empty()) songs_.files.clear();
  for (size_t k = 0; k < songs_.files.size(); ++k) {
    // The queue name carries k, not a count of added files, so a refused file leaves a gap and
    // later songs keep their number: with file 1 refused, video_0 and video_2 are queued.
    auto folder = book_pack::file_in(pack + "/song_vid", songs_.files[k]);
    // A name that would leave the folder is a failed load, as a missing file.
    if (folder)
      loader_mx_var->add("video_" + std::to_string(k), platform::media::file_url(*folder),
                         platform::media::Kind::clips);
  }
  loader_mx_var->on_progress = [](double fraction) {
    if (main::instance) main::instance->animate_loading_function(fraction);
  };
  loader_mx_var->on_item_error = [](const std::string& name, const platform::Error& e) {
    platform::trace("songs: " + name + " did not load: " + e.text);
  };
  loader_mx_var->on_complete = [this] { complete_function(); };
  // Started last, when the items and callbacks are in place, so that no event comes before its
  // handler.
  loader_mx_var->start();
}

void menu_4_2_phonics_class::complete_function() {
  loader_mx_var->on_progress = nullptr;
  // One slot per song, null where the clip is missing. Shortening the array instead would shift
  // the later songs away from their buttons.
  video_array_list_var.assign(songs_.files.size(), nullptr);
  for (size_t k = 0; k < songs_.files.size(); ++k) {
    auto content = loader_mx_var->content("video_" + std::to_string(k));
    auto clip = content ? std::static_pointer_cast<platform::Clip>(content->clips.object) : nullptr;
    // Held on frame 1 so that the song does not run before a player starts it.
    if (clip) clip->goto_and_stop(1);
    video_array_list_var[k] = clip;
  }
  // Null past the end as well as for an unloaded song, so a toggle text with only one folder fails
  // the two-version test at clip(1).
  auto clip = [this](size_t k) {
    return k < video_array_list_var.size() ? video_array_list_var[k] : nullptr;
  };
  switch (songs_.shape) {
    case Shape::several:
      build_menu_function();
      // No player opens until a tap, so the menu has to take the overlay down itself.
      if (main::instance) main::instance->stop_loading_function();
      return;
    case Shape::two_versions:
      if (!clip(0) || !clip(1)) break;
      return open_player(
          std::make_shared<phonics_sing_class>(clip(0), clip(1), "phonics_assets." + songs_.bg));
    case Shape::one:
      if (!clip(0)) break;
      return open_player(std::make_shared<sing_class>(clip(0), songs_.bg));
  }
  // The song did not load: nothing to play.
  platform::trace("songs: no clip to play");
  if (main::instance) main::instance->update_error_function(statics::ERROR_TYPE_MISSING, "");
}

// ---- Menu -------------------------------------------------------------------------------

void menu_4_2_phonics_class::build_menu_function() {
  using platform::DisplayObject;
  double w = main::stage_fullScreenWidth, h = main::stage_fullScreenHeight, g = statics::app_gap;
  has_menu_ = true;
  attach<DisplayObject>(bg_var, "phonics_assets.menu_4_bg_class", "bg_var", [&](DisplayObject& bg) {
    bg.set_width(w);
    bg.set_height(h);
    bg.set_position(w / 2 - bg.width() / 2, h / 2 - bg.height() / 2);
  });
  attach<DisplayObject>(title_var, "phonics_assets.menu_4_title_class", "title_var", [&](DisplayObject& t) {
    // Wanted height over present height: with h 800 and a title 50 high, 100 / 50 gives scale 2.
    // The position comes after, because it uses the scaled size.
    t.set_scale(h / 8 / t.height());
    t.set_position(w / 2 - t.width() / 2, h / 8 - t.height() / 2);
  });
  attach<DisplayObject>(bean_0_var, "phonics_assets.menu_4_bean_class", "bean_0_var", [&](DisplayObject& b) {
    b.set_scale(h / 2.5 / b.height());
    b.set_position(b.width() / 2 - b.width() / 3, b.height() / 2);
  });
  // Zero when the first bean was not attached; the second is then placed by its own width alone.
  double first_width = bean_0_var ? bean_0_var->width() : 0;
  attach<DisplayObject>(bean_1_var, "phonics_assets.menu_4_bean_class", "bean_1_var", [&](DisplayObject& b) {
    b.set_scale(h / 2.5 / b.height());
    b.set_scale_x(-b.scale_y());  // mirrored left to right
    b.set_position(w - first_width / 2 + b.width() / 3, h - b.height());
  });
  attach<platform::Clip>(panel_var, "phonics_assets.menu_4_panel_class", "panel_var", [&](platform::Clip& p) {
    // Measured on frame 1 and only then sent to the book's frame, so the scale does not depend on
    // what that frame holds.
    p.goto_and_stop(1);
    p.set_scale(h / p.height());
    p.set_position(w / 2 - p.width() / 2, h / 2 - p.height() / 2);
    // Level 2 and unit 1 give "2_1", the form of the frame labels listed in sing_package_row.
    std::string frame = platform::number_text(platform::parse_int(held(statics::BOOKS_LEVEL_STATICS))) + "_" +
                        platform::number_text(platform::parse_int(held(statics::BOOKS_UNIT_STATICS)));
    p.goto_and_stop(frame);
  });
  if (panel_var)
    for (size_t i = 0; i < songs_.files.size(); ++i) {
      // Looked up after the frame change, since the children can differ by frame. A song without a
      // button on this frame is skipped.
      auto button = panel_var->child_as<platform::Container>("btn_" + std::to_string(i) + "_var");
      if (!button) continue;
      // The label is set before the clip is tested, so a song that did not load still shows its
      // name. names has an entry per file here, as this runs for the several shape only.
      if (auto label = button->child_as<platform::TextField>("label_var")) label->set_text(songs_.names[i]);
      // A song whose clip did not load cannot be opened.
      if (!video_array_list_var[i]) continue;
      menu_listeners_.push_back(listen(*button, platform::event::click, [this](platform::Event& e) {
        std::string name = e.current_target ? e.current_target->name() : "";
        // The song number stands between the two underscores: in "btn_1_var" they are at 3 and 5,
        // so one character from position 4 gives 1. A piece that is no number is dropped by the
        // test below.
        size_t first = name.find('_'), second = name.find('_', first + 1);
        double index = platform::parse_int(name.substr(first + 1, second - first - 1));
        if (!platform::is_nan(index)) open_song_function(static_cast<int>(index));
      }));
    }
  attach<DisplayObject>(btn_back_var, "zov_ui.btn_green_back_link", "btn_back_var", [&](DisplayObject& b) {
    b.set_scale(h / 10 / b.height());
    b.set_position(3 * g, 3 * g);
  });
  if (btn_back_var)
    menu_listeners_.push_back(
        listen(*btn_back_var, platform::event::click, [this](platform::Event&) { back_function(); }));
}

void menu_4_2_phonics_class::open_song_function(int index) {
  if (index < 0 || static_cast<size_t>(index) >= video_array_list_var.size() || !video_array_list_var[index])
    return;
  // Backgrounds go with songs by position: "a,b" gives song 1 the name "b", while song 2 is past
  // the list and gets no value.
  auto names = split_commas(songs_.bg);
  std::optional<std::string> bg;
  if (static_cast<size_t>(index) < names.size()) bg = names[index];
  open_player(std::make_shared<sing_class>(video_array_list_var[index], bg));
}

void menu_4_2_phonics_class::open_player(std::shared_ptr<platform::DisplayObject> player) {
  drop(intereactivity_var);
  // Stored before add_child, so code that runs while the player is being added already finds it
  // here.
  intereactivity_var = std::move(player);
  intereactivity_var->set_name("intereactivity_var");
  add_child(intereactivity_var);
}

void menu_4_2_phonics_class::back_function() {
  // A leaving holder opens nothing: the menu's buttons go quiet now.
  for (auto id : menu_listeners_) unlisten(id);
  menu_listeners_.clear();
  std::weak_ptr<menu_4_2_phonics_class> weak =
      std::static_pointer_cast<menu_4_2_phonics_class>(shared_from_this());
  platform::TweenEngine::main().to(shared_from_this(), kSlideSeconds, {{"y", main::stage_fullScreenHeight}},
                                   {.on_complete = [weak] {
                                     // The callback holds this screen weakly; if it is gone when
                                     // the slide ends, nothing is called.
                                     auto self = weak.lock();
                                     if (!self) return;
                                     if (auto* menu = activity_parent_of(*self))
                                       menu->clear_intereactivity_function();
                                   }});
}

void menu_4_2_phonics_class::clear_intereactivity_function() {
  // Read before the reset below, which loses the player's type.
  bool two_versions = dynamic_cast<phonics_sing_class*>(intereactivity_var.get()) != nullptr;
  if (intereactivity_var && intereactivity_var->parent_ptr() == this) remove_child(intereactivity_var);
  intereactivity_var.reset();
  // Without a menu beneath, the closing passes on to this holder's own parent; with one, the menu
  // is simply uncovered. The parent may let this object go in that call, so no member is used
  // after it.
  if (two_versions || !has_menu_) {
    if (auto* menu = activity_parent_of(*this)) menu->clear_intereactivity_function();
    main::allow_click_function(true, "menu_4_2_phonics_class");
  }
}

// ---- Teardown ---------------------------------------------------------------------------

void menu_4_2_phonics_class::teardown() {
  drop(bg_var);
  drop(title_var);
  drop(bean_0_var);
  drop(bean_1_var);
  drop(panel_var);
  // The player goes before the clips it borrows, which are stopped and released further down.
  drop(intereactivity_var);
  drop(btn_back_var);
  menu_listeners_.clear();
  if (loader_mx_var) loader_mx_var->dispose();
  loader_mx_var.reset();
  for (auto it = video_array_list_var.rbegin(); it != video_array_list_var.rend(); ++it) {
    if (!*it) continue;
    (*it)->stop();
    // A lent clip can sit inside a player, so only one placed directly in this holder is removed
    // here.
    if ((*it)->parent_ptr() == this) remove_child(*it);
  }
  video_array_list_var.clear();
}

}  // namespace lendora
