// The loading overlay: its fill, the input lock and the delayed hide.
#include "app/misc_package/loading.h"

#include <gtest/gtest.h>

#include "tests/app/shell_fixture.h"

using namespace lendora;
using lendora_test::ShellFixture;

namespace {

class LoadingOverlay : public ShellFixture {};

}  // namespace

TEST_F(LoadingOverlay, FillFollowsTheFractionUnclamped) {
  start();
  auto overlay = app->loading_overlay();
  ASSERT_TRUE(overlay && overlay->fill());
  double full = overlay->full_length_var;
  ASSERT_GT(full, 0);
  // At 1.5 the fill is half as long again as its full length. A caller that wants a limit has to
  // apply it before the call.
  for (double p : {0.0, 0.5, 1.5}) {
    app->animate_loading_function(p);
    EXPECT_TRUE(overlay->visible());
    EXPECT_NEAR(full * p, overlay->fill()->width(), 1e-6) << p;
  }
  EXPECT_FALSE(app->clicks_allowed());
  app->stop_loading_function();
  // Input is given back at once, while the overlay stays visible until its delayed hide. The hide
  // also sets the fill back to zero width.
  EXPECT_TRUE(app->clicks_allowed());
  EXPECT_TRUE(overlay->visible());
  runtime.advance(100);
  EXPECT_FALSE(overlay->visible());
  EXPECT_NEAR(0, overlay->fill()->width(), 1e-6);
}

TEST_F(LoadingOverlay, AShowAfterAStopIsNotHiddenByTheStopsPendingHide) {
  start();
  auto overlay = app->loading_overlay();
  app->show_loading_function();
  app->stop_loading_function();
  app->stop_loading_function();  // two hides pending
  runtime.advance(50);
  // The new show comes before either hide is due and has to cancel both. Cancelling just the
  // latest would let the other hide the overlay while input is locked.
  app->show_loading_function();
  runtime.advance(200);
  EXPECT_TRUE(overlay->visible());
  EXPECT_FALSE(app->clicks_allowed());
  EXPECT_EQ(app->children().back(), overlay);
  app->stop_loading_function();
  runtime.advance(100);
  EXPECT_FALSE(overlay->visible());
}

TEST_F(LoadingOverlay, OverlayHideRunsOnTheLightEngine) {
  start();
  app->show_loading_function();
  app->stop_loading_function();
  // Stopping the main engine must not lose the hide, or the overlay would stay on the screen for
  // good.
  platform::TweenEngine::main().stop_all();
  runtime.advance(100);
  EXPECT_FALSE(app->loading_overlay()->visible());
}
