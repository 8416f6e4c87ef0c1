/*
 * Places one note's clip on the straight line between two points and sizes it to match. Init fixes
 * the line and the scales and must run before Update, which uses the clip Init makes. Both go
 * through place, so position and size follow from one progress value.
 */
#include "app/play_package/preschool/percussion_game/KOBUNote.h"

#include "app/misc_package/ui_links.h"
#include "app/play_package/preschool/percussion_game/KOBUGlobal.h"
#include "platform/device/device.h"

namespace lendora {

platform::Point KOBUNote::Placement(platform::Point start, platform::Point end, double p) {
  // The weights add up to 2, so f runs from 0 to 1. At p = 0.5 it is (0.025 + 0.4875) / 2, about
  // 0.256: half the time covers a quarter of the way.
  double f = (0.05 * p + 1.95 * p * p) / 2;
  return {start.x + (end.x - start.x) * f, start.y + (end.y - start.y) * f};
}

void KOBUNote::Init(platform::Point startPoint, platform::Point endPoint, double progress, int note_type) {
  type = note_type;
  start_ = startPoint;
  end_ = endPoint;
  // Scaled by 1280, wider than the game's 1024 design, so notes stay slim.
  double w = platform::device::screen().resolution_x;
  start_scale_ = 0.3 * w / 1280;
  scale_ = 0.7 * w / 1280;
  set_mouse_enabled(false);
  set_mouse_children(false);
  // A repeated Init keeps the clip it has, so no second one is added.
  if (!beat_) {
    beat_ = ui_links::create_as<platform::Clip>(KOBUGlobal::Qualified(KOBUGlobal::CLASS_NAME_KOBUBEAT));
    if (!beat_) beat_ = std::make_shared<platform::Clip>();
    add_child(beat_);
  }
  beat_->goto_and_stop(1);
  place(progress);
}

void KOBUNote::Update(double progress, int note_grade) {
  if (progress > 1) progress = 0;
  place(progress);
  grade = note_grade;
  // Grade 0 lights the clip; every other grade puts it back on frame 1.
  int lit = type == KOBUGlobal::BOARD_TYPE_YELLOW ? 2 : 3;
  beat_->goto_and_stop(grade == 0 ? lit : 1);
}

void KOBUNote::place(double progress) {
  auto at = Placement(start_, end_, progress);
  set_position(at.x, at.y);
  set_scale_x(start_scale_ + scale_ * progress);
  set_scale_y(start_scale_ * 0.1 + scale_ * 0.75 * progress);
}

}  // namespace lendora
