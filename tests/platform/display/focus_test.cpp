// The focus as taps move it, as on a tablet, and the caret of the focused
// field: where typing goes and where it is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/stage.h"
#include "platform/display/text_field.h"

using namespace platform;

namespace {

class Focus : public testing::Test {
 protected:
  void SetUp() override {
    for (auto* f : {&user, &pass}) {
      *f = std::make_shared<TextField>();
      (*f)->set_input(true);
      (*f)->set_width(200);
      (*f)->set_height(30);
      stage->add_child(*f);
    }
    user->set_name("user");
    pass->set_name("pass");
    pass->set_y(100);
    label->set_width(200);
    label->set_height(30);
    label->set_y(200);
    stage->add_child(label);
    button->graphics().begin_fill(0xFF0000);
    button->graphics().draw_rect(0, 0, 100, 50);
    button->graphics().end_fill();
    button->set_y(300);
    stage->add_child(button);
    for (auto& f : {user, pass}) {
      std::string name = f->name();
      f->add_listener(event::focus_in, [this, name](Event&) { log.push_back("in " + name); });
      f->add_listener(event::focus_out, [this, name](Event&) { log.push_back("out " + name); });
    }
  }
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 500);
  std::shared_ptr<TextField> user, pass;
  std::shared_ptr<TextField> label = std::make_shared<TextField>();  // not an input field
  std::shared_ptr<Container> button = std::make_shared<Container>();
  std::vector<std::string> log;
};

}  // namespace

TEST_F(Focus, TapsMoveItAndATapElsewhereTakesItAway) {
  stage->tap(10, 10);
  stage->tap(20, 15);  // the field that has the focus: nothing happens
  stage->tap(10, 110);
  EXPECT_EQ((std::vector<std::string>{"in user", "out user", "in pass"}), log);
  EXPECT_TRUE(stage->input_focused());
  // A button, a plain text field and the bare stage each take it away.
  const Point elsewhere[] = {{50, 320}, {10, 210}, {390, 490}};
  for (Point p : elsewhere) {
    stage->set_focus(user);
    log.clear();
    stage->tap(p.x, p.y);
    EXPECT_EQ(std::vector<std::string>{"out user"}, log) << p.x << "," << p.y;
    EXPECT_EQ(nullptr, stage->focus());
  }
  // A press on the field let go elsewhere is no tap.
  stage->pointer_down(10, 10);
  stage->pointer_up(50, 320);
  EXPECT_EQ(nullptr, stage->focus());
}

TEST_F(Focus, ATapWhoseHandlerMovesTheFocusKeepsWhereItPutIt) {
  button->add_listener(event::click, [this](Event&) { stage->set_focus(pass); });
  stage->set_focus(user);
  stage->tap(50, 320);
  EXPECT_EQ(pass, stage->focus());
  stage->remove_child(user);
  stage->set_focus(user);
  EXPECT_FALSE(stage->input_focused()) << "a field off the stage takes no typing";
}

TEST_F(Focus, TypingGoesInAtTheCaret) {
  stage->set_focus(user);
  EXPECT_EQ(0u, user->caret_index());
  Rect empty = user->caret_rect();
  EXPECT_DOUBLE_EQ(2, empty.x) << "inside the gutter";
  EXPECT_GT(empty.height, 10);
  stage->type_text("ana");
  EXPECT_EQ(3u, user->caret_index());
  EXPECT_NEAR(2 + user->text_width(), user->caret_rect().x, 1e-9);
  user->set_caret_index(1);
  stage->type_text("x");
  stage->key_backspace();
  stage->key_backspace();
  stage->type_text("m");
  EXPECT_EQ("mna", user->text());
  EXPECT_EQ(1u, user->caret_index());
  user->set_caret_index(99);
  EXPECT_EQ(3u, user->caret_index());
  user->set_text("new text");
  EXPECT_EQ(8u, user->caret_index()) << "a new text puts the caret at its end";
}
