// The application started on its stage (shell fixture), a container holding
// one sample book whose pack is unpacked into private storage and entered in
// the book-pack registry, and a host standing where the book menu stands.
#pragma once

#include <memory>
#include <string>

#include "app/misc_package/activity_parent.h"
#include "app/misc_package/book_pack.h"
#include "app/misc_package/container.h"
#include "app/misc_package/screen.h"
#include "build_paths.h"
#include "platform/sound/sound_channel.h"
#include "platform/zip/zip.h"
#include "tests/app/shell_fixture.h"

namespace lendora_test {

// Where the book menu stands: it removes the activity it is asked to close.
class ActivityHost : public lendora::Screen, public lendora::activity_parent {
 public:
  int cleared = 0;
  void open(std::shared_ptr<platform::DisplayObject> activity) {
    child = std::move(activity);
    add_child(child);
  }
  void clear_intereactivity_function() override {
    ++cleared;
    if (child && child->parent_ptr() == this) remove_child(child);
    child.reset();
    lendora::main::instance->stop_loading_function();
  }
  std::shared_ptr<platform::DisplayObject> child;
};

class ActivityFixture : public ShellFixture {
 protected:
  // Opens the sample book (level and unit as the catalogue gives them).
  void open_book(const std::string& id, int level, int unit) {
    start();
    std::string folder = "pack_k" + std::to_string(level) + "u" + std::to_string(unit);
    auto archive = platform::zip::Archive::open_file(std::string(build_paths::sample_content) + "/packs/" +
                                                     folder + ".zip");
    ASSERT_TRUE(archive) << archive.error_text();
    for (size_t i = 0; i < archive->size(); ++i) {
      const auto& e = archive->entries()[i];
      if (e.is_dir) continue;
      auto bytes = archive->read(i);
      ASSERT_TRUE(bytes);
      write(e.name, *bytes);
    }
    auto holder = std::make_shared<lendora::container>();
    app->container_var = holder;
    holder->held_bk_var = platform::make_record({{"bookid", id},
                                                 {"booklevel", std::to_string(level)},
                                                 {"bookunit", std::to_string(unit)},
                                                 {"bookfilename", folder + ".zip"}});
    holder->held_cat_var = platform::make_record({{"catlevel", "k"}});
    auto doc = [&](const std::string& file) {
      auto d = platform::xml::Document::load_file(root / folder / file);
      EXPECT_TRUE(d) << file;
      return std::make_shared<platform::xml::Document>(d ? *d : platform::xml::Document());
    };
    holder->book_packs_array_var = platform::make_array(
        {platform::make_record({{std::string(lendora::book_pack::BKID), id},
                                {std::string(lendora::book_pack::READXML), doc("reader_data.xml")},
                                {std::string(lendora::book_pack::SONGXML), doc("song_data.xml")},
                                {std::string(lendora::book_pack::URL), (root / folder).string()}})});
    host = std::make_shared<ActivityHost>();
    holder->menu_1_var = host;
    app->add_child(host);
  }
  void tap(const platform::DisplayObject& o) {
    auto r = o.bounds_in(nullptr);
    stage->tap(r.x + r.width / 2, r.y + r.height / 2);
  }
  static bool voice_playing() {
    return lendora::main::sound_channel_var && lendora::main::sound_channel_var->playing();
  }

  std::shared_ptr<ActivityHost> host;
};

}  // namespace lendora_test
