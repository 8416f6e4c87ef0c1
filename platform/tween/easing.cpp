/*
 * Computes easing curves as plain functions of the run's share t, without state, and finds them by
 * name through one table. The out forms turn the in form about the centre, 1 - f(1 - t); the
 * in-out forms run an in curve and then an out curve at half size, meeting at 0.5. Tests at the
 * ends return exact values where a formula would miss 0 or 1 slightly.
 */
#include "platform/tween/easing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace platform::ease {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double back_overshoot = 1.70158;

// Negative while t is below s / (s + 1): with the default overshoot it dips to about -0.1 near t =
// 0.42 before rising to 1.
double back_in_s(double t, double s) {
  return t * t * ((s + 1) * t - s);
}
double back_out_s(double t, double s) {
  t -= 1;
  return t * t * ((s + 1) * t + s) + 1;
}
double back_in_out_s(double t, double s) {
  // Each half is drawn at half height, which would halve the overshoot too; the larger s brings
  // the default back to about 10 %.
  s *= 1.525;
  t *= 2;
  if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
  t -= 2;
  return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}

}  // namespace

double linear(double t) {
  return t;
}

double quad_in(double t) {
  return t * t;
}
double quad_out(double t) {
  return -t * (t - 2);
}
double quad_in_out(double t) {
  t *= 2;
  if (t < 1) return 0.5 * t * t;
  // Now 0 to 1 across the second half: 0.75 becomes 0.5 and gives 0.875.
  t -= 1;
  return -0.5 * (t * (t - 2) - 1);
}

double cubic_in(double t) {
  return t * t * t;
}
double cubic_out(double t) {
  t -= 1;
  return t * t * t + 1;
}
double cubic_in_out(double t) {
  t *= 2;
  if (t < 1) return 0.5 * t * t * t;
  // Now -1 to 0 across the second half: 0.75 becomes -0.5 and gives 0.5 * (-0.125 + 2) = 0.9375.
  t -= 2;
  return 0.5 * (t * t * t + 2);
}

double quart_in(double t) {
  return t * t * t * t;
}
double quart_out(double t) {
  t -= 1;
  // An even power loses the sign of t - 1, so it is subtracted from 1; the odd powers keep the
  // sign and are added.
  return -(t * t * t * t - 1);
}
double quart_in_out(double t) {
  t *= 2;
  if (t < 1) return 0.5 * t * t * t * t;
  t -= 2;
  return -0.5 * (t * t * t * t - 2);
}

double quint_in(double t) {
  return t * t * t * t * t;
}
double quint_out(double t) {
  t -= 1;
  return t * t * t * t * t + 1;
}
double quint_in_out(double t) {
  t *= 2;
  if (t < 1) return 0.5 * t * t * t * t * t;
  t -= 2;
  return 0.5 * (t * t * t * t * t + 2);
}

double sine_in(double t) {
  // pi / 2 is rounded, so its cosine is not quite 0 and the formula could miss 1.
  if (t >= 1) return 1;
  return 1 - std::cos(t * pi / 2);
}
double sine_out(double t) {
  if (t >= 1) return 1;
  return std::sin(t * pi / 2);
}
double sine_in_out(double t) {
  if (t >= 1) return 1;
  return -0.5 * (std::cos(pi * t) - 1);
}

double expo_in(double t) {
  // The formula gives 2^-10, about 0.001, at 0; without this test a tween would not start exactly
  // at its start value.
  if (t <= 0) return 0;
  return std::pow(2, 10 * (t - 1));
}
double expo_out(double t) {
  if (t >= 1) return 1;
  return 1 - std::pow(2, -10 * t);
}
double expo_in_out(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  t *= 2;
  if (t < 1) return 0.5 * std::pow(2, 10 * (t - 1));
  return 0.5 * (2 - std::pow(2, -10 * (t - 1)));
}

double circ_in(double t) {
  // A quarter circle: 0.6 gives 1 - 0.8 = 0.2. A t above 1 makes the root's argument negative and
  // the result NaN.
  return 1 - std::sqrt(1 - t * t);
}
double circ_out(double t) {
  t -= 1;
  return std::sqrt(1 - t * t);
}
double circ_in_out(double t) {
  t *= 2;
  if (t < 1) return -0.5 * (std::sqrt(1 - t * t) - 1);
  t -= 2;
  return 0.5 * (std::sqrt(1 - t * t) + 1);
}

double elastic_in(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // Shifting by a quarter period puts the sine at -1 where the run ends, so the swing arrives at
  // 1.
  const double p = 0.3, s = p / 4;
  t -= 1;
  return -(std::pow(2, 10 * t) * std::sin((t - s) * 2 * pi / p));
}
double elastic_out(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const double p = 0.3, s = p / 4;
  return std::pow(2, -10 * t) * std::sin((t - s) * 2 * pi / p) + 1;
}
double elastic_in_out(double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const double p = 0.3 * 1.5, s = p / 4;
  t = t * 2 - 1;
  if (t < 0) return -0.5 * std::pow(2, 10 * t) * std::sin((t - s) * 2 * pi / p);
  return 0.5 * std::pow(2, -10 * t) * std::sin((t - s) * 2 * pi / p) + 1;
}

double back_in(double t) {
  return back_in_s(t, back_overshoot);
}
double back_out(double t) {
  return back_out_s(t, back_overshoot);
}
double back_in_out(double t) {
  return back_in_out_s(t, back_overshoot);
}

// The overshoot is captured by value, so the curve outlives the caller's variable; 0 gives the
// same curve as cubic_in.
Easing back_in_with(double overshoot) {
  return [overshoot](double t) { return back_in_s(t, overshoot); };
}
Easing back_out_with(double overshoot) {
  return [overshoot](double t) { return back_out_s(t, overshoot); };
}
Easing back_in_out_with(double overshoot) {
  return [overshoot](double t) { return back_in_out_s(t, overshoot); };
}

// Four arcs of one parabola, 2.75 squared times t squared, with low points 0, 0.75, 0.9375 and
// 0.984375, joined where they touch 1. For 0.5 the second arc gives 0.015625 + 0.75 = 0.765625.
double bounce_out(double t) {
  const double k = 7.5625;
  if (t < 1 / 2.75) return k * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return k * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return k * t * t + 0.9375;
  }
  if (t >= 1) return 1;
  t -= 2.625 / 2.75;
  return k * t * t + 0.984375;
}
double bounce_in(double t) {
  return 1 - bounce_out(1 - t);
}
double bounce_in_out(double t) {
  if (t < 0.5) return 0.5 * bounce_in(t * 2);
  return 0.5 * bounce_out(t * 2 - 1) + 0.5;
}

double (*named(std::string_view name))(double) {
  using Fn = double (*)(double);
  // The size must follow the entries: one too many does not compile. Names match exactly,
  // including case.
  static constexpr std::array<std::pair<std::string_view, Fn>, 31> table{{
      {"linear", linear},
      {"quad_in", quad_in},
      {"quad_out", quad_out},
      {"quad_in_out", quad_in_out},
      {"cubic_in", cubic_in},
      {"cubic_out", cubic_out},
      {"cubic_in_out", cubic_in_out},
      {"quart_in", quart_in},
      {"quart_out", quart_out},
      {"quart_in_out", quart_in_out},
      {"quint_in", quint_in},
      {"quint_out", quint_out},
      {"quint_in_out", quint_in_out},
      {"sine_in", sine_in},
      {"sine_out", sine_out},
      {"sine_in_out", sine_in_out},
      {"expo_in", expo_in},
      {"expo_out", expo_out},
      {"expo_in_out", expo_in_out},
      {"circ_in", circ_in},
      {"circ_out", circ_out},
      {"circ_in_out", circ_in_out},
      {"elastic_in", elastic_in},
      {"elastic_out", elastic_out},
      {"elastic_in_out", elastic_in_out},
      {"back_in", back_in},
      {"back_out", back_out},
      {"back_in_out", back_in_out},
      {"bounce_in", bounce_in},
      {"bounce_out", bounce_out},
      {"bounce_in_out", bounce_in_out},
  }};
  for (const auto& [n, fn] : table)
    if (n == name) return fn;
  return nullptr;
}

}  // namespace platform::ease
