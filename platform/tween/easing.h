// Easing curves: Penner's equations in normalised form. Each maps the share
// of a run that has passed (0 to 1) to the share of the change applied;
// every curve gives 0 at 0 and 1 at 1, and the elastic and back curves
// leave [0, 1] in between.
#pragma once

#include <functional>
#include <string_view>

namespace platform {

using Easing = std::function<double(double)>;

namespace ease {

double linear(double t);
double quad_in(double t);
double quad_out(double t);
double quad_in_out(double t);
double cubic_in(double t);
double cubic_out(double t);
double cubic_in_out(double t);
double quart_in(double t);
double quart_out(double t);
double quart_in_out(double t);
double quint_in(double t);
double quint_out(double t);
double quint_in_out(double t);
double sine_in(double t);
double sine_out(double t);
double sine_in_out(double t);
double expo_in(double t);
double expo_out(double t);
double expo_in_out(double t);
double circ_in(double t);
double circ_out(double t);
double circ_in_out(double t);
// Amplitude 1, period 0.3 of the run (0.45 for in-out).
double elastic_in(double t);
double elastic_out(double t);
double elastic_in_out(double t);
// Overshoot 1.70158 (about 10 %).
double back_in(double t);
double back_out(double t);
double back_in_out(double t);
double bounce_in(double t);
double bounce_out(double t);
double bounce_in_out(double t);

// Back curves with another overshoot.
Easing back_in_with(double overshoot);
Easing back_out_with(double overshoot);
Easing back_in_out_with(double overshoot);

// What a tween uses when it names no curve.
inline constexpr double (*standard)(double) = quad_out;

// A curve by its name here ("expo_in_out", "linear"); null when unknown.
// Asset files name curves this way.
double (*named(std::string_view name))(double);

}  // namespace ease
}  // namespace platform
