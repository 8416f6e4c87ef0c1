// A seedable random source: the same seed gives the same sequence everywhere.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void seed(uint64_t s) { engine_.seed(s); }
  // A number in [0, 1), as the runtime's random() gives.
  double next() { return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0); }
  // A whole number from lo to hi inclusive.
  int64_t between(int64_t lo, int64_t hi) {
    if (hi < lo) return lo;
    return lo + static_cast<int64_t>(next() * static_cast<double>(hi - lo + 1));
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace platform
