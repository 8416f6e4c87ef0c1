/*
 * Keeps one mark per run inside a clip that the caller hands over, and stores each result in the
 * mark itself rather than in a table. Init must come first: without a zone the other methods do
 * nothing, or score 0. Child 0 belongs to the zone, so the mark of run n is child n + 1
 * throughout.
 */
#include "app/play_package/preschool/activity_vevirevuvadu/RewardZoneManager.h"

#include <cmath>
#include <string>

#include "app/misc_package/ui_links.h"
#include "app/play_package/preschool/activity_vevirevuvadu/BCGGlobal.h"

namespace lendora {

void RewardZoneManager::Init(int numOfRewards, std::shared_ptr<platform::Clip> rewardZoneInstance) {
  zone_ = std::move(rewardZoneInstance);
  if (!zone_) return;
  double zone_w = zone_->width(), zone_h = zone_->height();
  for (int i = 0; i < numOfRewards; ++i) {
    auto mark = ui_links::create_as<platform::Clip>(BCGGlobal::REWARD);
    if (!mark) return;
    mark->goto_and_stop(1);
    mark->set_name("");
    // The zone's horizontal scale on both axes: the marks keep their shape.
    mark->set_scale(zone_->scale_x());
    // A fifth of the free height down, a quarter of the free width across.
    double across = (zone_w - 3 * mark->width()) / 4;
    // With a zone 200 high and marks 50 high, down is 20; mark 4 falls in column 1, row 1 and so
    // sits at 20 + 70 = 90.
    double down = (zone_h - 2 * mark->height()) / 5;
    int column = i % 3, row = i / 3;
    mark->set_position(across + column * (across + mark->width()), down + row * (down + mark->height()));
    zone_->add_child(mark);
  }
}

void RewardZoneManager::Update(int index, int status) {
  if (!zone_ || index < 0 || index + 1 >= zone_->num_children()) return;
  auto mark = std::dynamic_pointer_cast<platform::Clip>(zone_->child_at(index + 1));
  if (!mark) return;
  mark->set_name(std::to_string(status));
  if (status == BCGGlobal::STATUS_CORRECT) mark->goto_and_stop(BCGGlobal::LABEL_CORRECT);
  if (status == BCGGlobal::STATUS_WRONG) mark->goto_and_stop(BCGGlobal::LABEL_WRONG);
}

int RewardZoneManager::GetScore() const {
  if (!zone_) return 0;
  int won = 0;
  // Starts at 1 to skip the zone's own child; the literal matches the name Update writes for a run
  // won.
  for (int i = 1; i < zone_->num_children(); ++i)
    if (zone_->child_at(i)->name() == "2") ++won;
  return won;
}

void RewardZoneManager::Reset() {
  if (!zone_) return;
  for (int i = 1; i < zone_->num_children(); ++i) {
    auto mark = zone_->child_at(i);
    mark->set_name("");
    if (auto clip = std::dynamic_pointer_cast<platform::Clip>(mark))
      clip->goto_and_stop(BCGGlobal::LABEL_STATIC);
  }
}

// Removes from the back so that child 0 stays, then lets go of the zone, after which the score
// reads 0.
void RewardZoneManager::Clear() {
  if (zone_)
    while (zone_->num_children() > 1) zone_->remove_child_at(zone_->num_children() - 1);
  zone_.reset();
}

}  // namespace lendora
