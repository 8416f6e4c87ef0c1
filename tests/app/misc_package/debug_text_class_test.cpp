// The debug overlay on the application object.
#include "app/misc_package/debug_text_class.h"

#include <gtest/gtest.h>

#include "tests/app/shell_fixture.h"

using namespace lendora;
using lendora_test::ShellFixture;

namespace {

class DebugOverlay : public ShellFixture {};

}  // namespace

TEST_F(DebugOverlay, AppendsClearsAndDropsWhilePaused) {
  start();
  // There is no overlay yet. The text is dropped, not queued: it is missing from the log read
  // below.
  app->debug_text_function("nothing to show it on");
  app->debug_var = std::make_shared<debug_text_class>();
  app->add_child(app->debug_var);
  app->debug_text_function("one");
  EXPECT_EQ("Debugging starto.\none", app->debug_var->log_text());
  // Writing a line leaves the overlay as the last child, in front of its siblings.
  EXPECT_EQ(app->children().back(), app->debug_var);
  // The same call pauses and resumes. "lost" arrives between the two and is not caught up later.
  app->debug_var->stop_writing_function();
  app->debug_text_function("lost");
  app->debug_var->stop_writing_function();
  app->debug_text_function("two");
  EXPECT_EQ("Debugging starto.\none\ntwo", app->debug_var->log_text());
  // Eighty more lines push out the heading, so the log is bounded and loses its oldest text first.
  for (int i = 0; i < 80; ++i) app->debug_text_function("line " + std::to_string(i));
  EXPECT_EQ(std::string::npos, app->debug_var->log_text().find("Debugging starto."));
}
