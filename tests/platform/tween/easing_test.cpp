/*
 * Checks the easing curves both by name, through ease::named, and as direct functions. One table
 * pins curve shapes at interior times, and a separate list of names checks that the curves start
 * at 0 and end at 1. The last tests cover the overshoot of the back curve and which function
 * serves as the standard curve.
 */
#include "platform/tween/easing.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

struct Point {
  const char* curve;
  // Progress through the curve, from 0 to 1, not a time in seconds.
  double t;
  double expected;
};

// Values worked out by hand from the equations.
const Point kPoints[] = {
    {"linear", 0.25, 0.25},
    {"quad_in", 0.5, 0.25},
    {"quad_out", 0.5, 0.75},
    {"quad_in_out", 0.25, 0.125},
    {"quad_in_out", 0.75, 0.875},
    {"cubic_in", 0.5, 0.125},
    {"cubic_out", 0.5, 0.875},
    {"cubic_in_out", 0.25, 0.0625},
    {"quart_in", 0.5, 0.0625},
    {"quart_out", 0.5, 0.9375},
    {"quart_in_out", 0.75, 0.96875},
    {"quint_in", 0.5, 0.03125},
    {"quint_out", 0.5, 0.96875},
    {"quint_in_out", 0.25, 0.015625},
    {"sine_in", 0.5, 0.29289321881345254},
    {"sine_out", 0.5, 0.70710678118654757},
    {"sine_in_out", 0.25, 0.14644660940672627},
    {"expo_in", 0.5, 0.03125},
    {"expo_out", 0.5, 0.96875},
    {"expo_in_out", 0.25, 0.015625},
    {"expo_in_out", 0.75, 0.984375},
    {"circ_in", 0.5, 0.13397459621556135},
    {"circ_out", 0.5, 0.86602540378443860},
    {"circ_in_out", 0.25, 0.066987298107780677},
    {"elastic_out", 0.5, 1.015625},  // sin(150°) at half the run
    {"elastic_in", 0.5, -0.015625},
    {"back_in", 0.5, -0.0876975},
    {"back_out", 0.5, 1.0876975},
    {"back_in_out", 0.25, -0.09968184375},
    {"bounce_out", 0.25, 0.47265625},
    {"bounce_out", 0.5, 0.765625},
    {"bounce_in", 0.5, 0.234375},
    {"bounce_in_out", 0.75, 0.8828125},
};

// Kept by hand apart from kPoints: a curve added to the library is covered by the end-point test
// only once its name stands here. elastic_in_out, for one, has no row in kPoints.
const char* kCurves[] = {"linear",       "quad_in",      "quad_out",     "quad_in_out", "cubic_in",
                         "cubic_out",    "cubic_in_out", "quart_in",     "quart_out",   "quart_in_out",
                         "quint_in",     "quint_out",    "quint_in_out", "sine_in",     "sine_out",
                         "sine_in_out",  "expo_in",      "expo_out",     "expo_in_out", "circ_in",
                         "circ_out",     "circ_in_out",  "elastic_in",   "elastic_out", "elastic_in_out",
                         "back_in",      "back_out",     "back_in_out",  "bounce_in",   "bounce_out",
                         "bounce_in_out"};

}  // namespace

TEST(Easing, KnownPoints) {
  for (const auto& p : kPoints) {
    auto fn = ease::named(p.curve);
    // A null function would crash on the call below, so the test stops here instead.
    ASSERT_NE(nullptr, fn) << p.curve;
    EXPECT_NEAR(p.expected, fn(p.t), 1e-9) << p.curve << " at " << p.t;
  }
}

TEST(Easing, EveryCurveRunsFromZeroToOne) {
  for (const char* name : kCurves) {
    auto fn = ease::named(name);
    ASSERT_NE(nullptr, fn) << name;
    // The tolerance demands true ends: a bare 2^(10(t-1)) for expo_in would give about 0.00098 at
    // 0 and fail.
    EXPECT_NEAR(0.0, fn(0.0), 1e-12) << name;
    EXPECT_NEAR(1.0, fn(1.0), 1e-12) << name;
  }
  // An unknown name gives null, not a fallback curve.
  EXPECT_EQ(nullptr, ease::named("easeOutQuad"));
}

TEST(Easing, BackOutOvershootsByAboutTenPercent) {
  double peak = 0;
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, ease::back_out(i / 1000.0));
  EXPECT_NEAR(1.1, peak, 0.001);
  // A smaller overshoot peaks lower; overshoot 0 is plain cubic out.
  EXPECT_LT(ease::back_out_with(1.0)(0.8), ease::back_out(0.8));
  // Both sides are 1 - 0.7^3 = 0.657.
  EXPECT_NEAR(ease::cubic_out(0.3), ease::back_out_with(0)(0.3), 1e-12);
}

TEST(Easing, StandardIsQuadraticOut) {
  // Compares function addresses, so another function of the same shape would not pass.
  EXPECT_EQ(ease::standard, &ease::quad_out);
}
