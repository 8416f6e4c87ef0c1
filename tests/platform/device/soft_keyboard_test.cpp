// The stand-in keyboard follows the focus, and its reports follow exactly
// what it does.
#include "platform/device/soft_keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/device.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"

using namespace platform;

namespace {

// Puts two input fields on a stage 500 high and writes each keyboard event down as text, such as
// "up 200" or "down", so a test can compare the whole history at once.
class SoftKeyboardTest : public testing::Test {
 protected:
  void SetUp() override {
    device::reset();
    for (auto* f : {&user, &pass}) {
      *f = std::make_shared<TextField>();
      (*f)->set_input(true);
      stage->add_child(*f);
    }
    listener = device::on_keyboard([this](const device::KeyboardEvent& e) {
      reports.push_back(e.active ? "up " + std::to_string(static_cast<int>(e.height)) : "down");
    });
  }
  void TearDown() override { device::remove_keyboard_listener(listener); }
  // 50 ms is longer than a frame at the default 24 per second, so at least one frame passes.
  void frame() { runtime.advance(50); }

  Runtime runtime;
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(1000, 500);
  std::shared_ptr<TextField> user, pass;
  device::ListenerId listener = 0;
  std::vector<std::string> reports;
};

}  // namespace

TEST_F(SoftKeyboardTest, RisesStaysUpFromFieldToFieldAndGoesDownWithTheFocus) {
  device::SoftKeyboard keyboard(runtime, stage);
  frame();
  EXPECT_TRUE(reports.empty());
  stage->set_focus(user);
  frame();
  EXPECT_TRUE(device::keyboard().active);
  // Moving the focus between fields produces no report: the keyboard stays up.
  stage->set_focus(pass);
  frame();
  stage->set_focus(nullptr);
  // The keyboard looks at the focus on the frame, so the gap goes unseen.
  stage->set_focus(user);  // away and back within one frame: it never moved
  frame();
  stage->set_focus(nullptr);
  frame();
  frame();
  // The default height is 200 of 500, or 0.4 of the stage.
  EXPECT_EQ((std::vector<std::string>{"up 200", "down"}), reports);
  // The focused field leaving the stage takes the keyboard down too.
  stage->set_focus(pass);
  frame();
  stage->remove_child(pass);
  frame();
  EXPECT_EQ((std::vector<std::string>{"up 200", "down", "up 200", "down"}), reports);
}

TEST_F(SoftKeyboardTest, ReportsOnlyWhatItDoes) {
  {
    // Half of 500 gives the 250 expected below.
    device::SoftKeyboard keyboard(runtime, stage, 0.5);
    stage->set_focus(user);
    frame();
    device::activate_keyboard();  // already up at that height
    EXPECT_EQ(std::vector<std::string>{"up 250"}, reports);
  }
  // Leaving the block destroys the SoftKeyboard, which takes the keyboard down and reports it.
  EXPECT_EQ((std::vector<std::string>{"up 250", "down"}), reports) << "it goes with its owner";
  EXPECT_FALSE(device::keyboard().active);
  // Already down, so this adds no report either.
  device::deactivate_keyboard();
  frame();
  EXPECT_EQ(2u, reports.size()) << "gone: it follows nothing";
}
