// One note of a lane: a KOBUBeat clip that travels from the lane's start
// point to its end point, slowly at first and fast near the end, growing
// as it comes.
#pragma once

#include <climits>
#include <memory>

#include "platform/display/clip.h"
#include "platform/display/container.h"
#include "platform/display/geometry.h"

namespace lendora {

class KOBUNote : public platform::Container {
 public:
  // Where a note stands at progress p (0 the start point, 1 the end point).
  static platform::Point Placement(platform::Point start, platform::Point end, double p);

  void Init(platform::Point startPoint, platform::Point endPoint, double progress, int type);
  // A progress above 1 (the note's time has passed) draws it back at the start.
  void Update(double progress, int grade);

  // No grade before the first update, and never a hit.
  int grade = INT_MAX;
  int type = 0;
  const std::shared_ptr<platform::Clip>& beat() const { return beat_; }

 private:
  void place(double progress);

  platform::Point start_, end_;
  double start_scale_ = 0, scale_ = 0;
  std::shared_ptr<platform::Clip> beat_;
};

}  // namespace lendora
