// The screen base: build on add, teardown on removal, the listener bag, and
// the attach and drop rules of a screen's slots.
#include "app/misc_package/screen.h"

#include <gtest/gtest.h>

#include "platform/display/stage.h"

namespace {

using lendora::Screen;

class Probe : public Screen {
 public:
  int builds = 0, teardowns = 0, clicks = 0;
  // Held apart from the screen: an undo may run after the screen is gone.
  std::shared_ptr<int> undos = std::make_shared<int>(0);
  std::shared_ptr<platform::DisplayObject> button = std::make_shared<platform::Container>();
  std::shared_ptr<platform::DisplayObject> tag;
  std::shared_ptr<platform::Container> made;

  using Screen::attach;
  using Screen::drop;

 protected:
  void build() override {
    ++builds;
    listen(*button, platform::event::click, [this](platform::Event&) { ++clicks; });
    on_teardown([undos = undos] { ++*undos; });
    attach<platform::DisplayObject>(tag, "common_ui.version_tag_short_linkage", "tag",
                                    [](platform::DisplayObject& o) { o.set_x(7); });
  }
  void teardown() override { ++teardowns; }
};

int click_count(Probe& probe) {
  platform::Event e(platform::event::click);
  probe.button->dispatch(e);
  return probe.clicks;
}

TEST(Screen, BuildsOnEachAddAndTearsDownOnEachRemovalEmptyingItsBag) {
  auto stage = std::make_shared<platform::Stage>(1024, 768);
  auto probe = std::make_shared<Probe>();
  EXPECT_EQ(0, probe->builds);
  stage->add_child(probe);
  EXPECT_EQ(1, probe->builds);
  EXPECT_EQ(1, click_count(*probe));
  ASSERT_TRUE(probe->tag);
  EXPECT_EQ("tag", probe->tag->name());
  EXPECT_EQ(7, probe->tag->x());
  stage->remove_child(probe);
  EXPECT_EQ(1, probe->teardowns);
  EXPECT_EQ(1, *probe->undos);
  EXPECT_EQ(1, click_count(*probe));  // the listener went with the teardown
  stage->add_child(probe);
  EXPECT_EQ(2, click_count(*probe));  // one listener again, not two
  // A screen that dies on the display still empties its bag.
  auto button = probe->button;
  auto undos = probe->undos;
  std::weak_ptr<Probe> weak = probe;
  stage.reset();
  probe.reset();
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(button->has_listener(platform::event::click));
  EXPECT_EQ(2, *undos);
}

TEST(Screen, AttachMakesOnceAndAddsOnceDropRemovesOnlyItsOwn) {
  auto probe = std::make_shared<Probe>();
  int makes = 0;
  auto make = [&] {
    ++makes;
    return std::make_shared<platform::Container>();
  };
  EXPECT_TRUE(probe->attach<platform::Container>(probe->made, "made", make));
  EXPECT_FALSE(probe->attach<platform::Container>(probe->made, "made", make));
  EXPECT_EQ(1, makes);
  EXPECT_EQ(1u, probe->children().size());
  // Taken away by someone else: added back, not made again.
  auto other = std::make_shared<platform::Container>();
  other->add_child(probe->made);
  EXPECT_FALSE(probe->attach<platform::Container>(probe->made, "made", make));
  EXPECT_EQ(probe.get(), probe->made->parent_ptr());
  // Dropped while another holds it: it stays there, and the slot is empty.
  other->add_child(probe->made);
  auto kept = probe->made;
  probe->drop(probe->made);
  EXPECT_FALSE(probe->made);
  EXPECT_EQ(other.get(), kept->parent_ptr());
  // A class no library holds leaves the slot empty.
  std::shared_ptr<platform::DisplayObject> missing;
  EXPECT_FALSE(probe->attach<platform::DisplayObject>(missing, "common_ui.no_such_class", "x"));
  EXPECT_FALSE(missing);
}

}  // namespace
