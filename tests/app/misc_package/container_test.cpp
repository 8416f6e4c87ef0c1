// The container: replaced whole, its version tag, what it relays to the
// screens it holds, and its reset of the main tweens.
#include "app/menu_package/menu_0_v2_class.h"
#include "app/misc_package/container.h"

#include <gtest/gtest.h>

#include "platform/display/text_field.h"
#include "tests/app/shell_fixture.h"

using namespace lendora;
using lendora_test::ShellFixture;

namespace {

class Container : public ShellFixture {};

}  // namespace

TEST_F(Container, IsReplacedWholeAndShowsTheVersionTag) {
  start();
  app->init_container_function();
  auto first = app->container_var;
  // Gives the first container something to hold, so the check after the replacement shows that the
  // old object is emptied as well as taken off its parent.
  first->book_packs_array_var = std::make_shared<platform::Array>(platform::Array{platform::Value(1.0)});
  app->init_container_function();
  auto second = app->container_var;
  // Holding first keeps the old object alive, so the new container cannot reuse its address and
  // pass for the same one.
  EXPECT_NE(first, second);
  EXPECT_FALSE(first->parent_ptr());
  EXPECT_FALSE(first->book_packs_array_var);
  EXPECT_FALSE(app->login_var) << "a shown container removes the login screen";
  EXPECT_TRUE(second->menu_0_var && second->menu_0_var->parent_ptr() == second.get()) << "its own bookshelf";
  EXPECT_FALSE(second->p_box_var || second->menu_1_var || second->switch_user_var);
  auto tag = second->version_tag();
  ASSERT_TRUE(tag);
  auto text = std::dynamic_pointer_cast<platform::TextField>(
      std::dynamic_pointer_cast<platform::Container>(tag)->child_by_name("version_var"));
  EXPECT_EQ("v " + statics::get_version_function(), text->text());
  platform::Rect r = tag->bounds_in(nullptr);
  EXPECT_NEAR(statics::app_gap, r.x, 3);
  // A tenth of the stage width less three gaps: at a width of 1000 and a gap of 10 the tag would
  // be 70 wide.
  EXPECT_NEAR(main::stage_fullScreenWidth / 10 - 3 * statics::app_gap, tag->width(), 1e-6);
  EXPECT_NEAR(main::stage_fullScreenHeight - statics::app_gap / 3, r.y + r.height, 3);
  // Counts the children by name, because version_tag() returns a single object and would not show
  // a second tag.
  int tags = 0;
  for (auto& child : second->children()) tags += child->name() == "version_tag";
  EXPECT_EQ(1, tags);
}

TEST_F(Container, RelaysOnlyWhatItHolds) {
  start();
  app->init_container_function();
  auto holder = app->container_var;
  holder->container_process_book_function(statics::TRANSACTION_TYPE_READED);  // no box: nothing
  int read_all = 0;
  // The table of screen hooks outlives this test. With fakes in it the container builds a plain
  // box, and the test can count the read-all calls.
  container::screens().p_box = [] { return std::make_shared<platform::Container>(); };
  container::screens().process_read_all = [&read_all](platform::DisplayObject&) { ++read_all; };
  holder->init_p_box_function();
  auto box = holder->p_box_var;
  holder->init_p_box_function();
  // A second init makes a new box and does not keep the one already held.
  EXPECT_NE(box, holder->p_box_var);
  holder->container_process_book_function("borrow_book");
  EXPECT_EQ(0, read_all);
  holder->container_process_book_function(statics::TRANSACTION_TYPE_READED);
  EXPECT_EQ(1, read_all);
  // Passes if it merely returns: the fake table sets no hook for this relay, and the arguments are
  // null.
  holder->container_process_books_by_p_box_function("borrow_book", nullptr, nullptr, nullptr, "");
  // The read-all hook refers to a local counter, so it must leave the shared table before that
  // counter goes out of scope.
  container::screens() = {};
}

TEST_F(Container, ResetCompletesMainTweensAndLeavesLightOnes) {
  start();
  app->init_container_function();
  auto target = std::make_shared<platform::Container>();
  bool done = false;
  platform::TweenOptions o;
  o.on_complete = [&done] { done = true; };
  // The clock is not advanced after this, so x can reach 100 and the callback can run only if the
  // reset finishes the tween. Stopping it would leave both undone.
  platform::TweenEngine::main().to(target, 5, {{"x", 100}}, o);
  auto light = std::make_shared<platform::Container>();
  platform::TweenEngine::light().to(light, 5, {{"x", 100}});
  app->container_var->reset_current_num_of_pop_times_function();
  EXPECT_TRUE(done);
  EXPECT_EQ(100, target->x());
  EXPECT_TRUE(platform::TweenEngine::light().is_tweening(*light));
}
