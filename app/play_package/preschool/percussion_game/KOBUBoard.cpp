/*
 * Runs one lane as a moving window over the ascending note times. noteStartIndex is the next note
 * to appear, noteEndIndex the oldest one not yet retired, and the notes between them are children
 * named by their index. Update moves the window and grades its notes from the song position;
 * CheckingNote then judges a tap by the grades the notes hold. Init has to run first, on a lane
 * already held by a shared pointer, because it fills the times and makes the timer.
 */
#include "app/play_package/preschool/percussion_game/KOBUBoard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/play_package/preschool/percussion_game/KOBUGlobal.h"
#include "platform/device/device.h"

namespace lendora {

// Early and late count alike. With an interval of 500, a distance of 249 gives floor(499 / 500) =
// 0 and 250 gives 1. The cap keeps the cast within the range of int.
int KOBUBoard::Grade(double time, double note_time, double interval) {
  double g = std::floor((std::abs(time - note_time) + interval / 2) / interval);
  return g < 2147483647.0 ? static_cast<int>(g) : 2147483647;
}

KOBUBoard::~KOBUBoard() {
  Dispose();
}

void KOBUBoard::Init(platform::Clip& main, platform::Point start, platform::Point end, double travel,
                     std::vector<double> times, double interval, int lane_type) {
  startPoint = start;
  endPoint = end;
  duration = travel;
  timingList = std::move(times);
  timePerGrade = interval;
  type = lane_type;
  noteStartIndex = noteEndIndex = 0;
  // Notes and the portal take no taps: a tap goes through to the pad below.
  set_mouse_enabled(false);
  set_mouse_children(false);

  bool yellow = type == KOBUGlobal::BOARD_TYPE_YELLOW;
  endPortal = main.child_as<platform::Clip>(yellow ? KOBUGlobal::CLASS_NAME_YELLOW_END_PORTAL
                                                   : KOBUGlobal::CLASS_NAME_GREEN_END_PORTAL);
  endZone = main.child_as<platform::Clip>(yellow ? KOBUGlobal::CLASS_NAME_LEFT_END_ZONE
                                                 : KOBUGlobal::CLASS_NAME_RIGHT_END_ZONE);
  if (endZone) endZone->goto_and_stop(1);
  if (endPortal) {
    endPortal->stop();
    const auto& screen = platform::device::screen();
    // The portal changes parent here, so a later search of main no longer finds it.
    main.remove_child(endPortal);
    endPortal->set_scale(1);
    endPortal->set_width(0.175 * screen.resolution_x);
    endPortal->set_height(0.1 * screen.resolution_y);
    endPortal->set_position(end.x, end.y);
    // Above the background, below the notes.
    add_child_at(endPortal, 0);
  }
  endZoneTimer_ = platform::Timer::create(KOBU_END_ZONE_DELAY, 1);
  std::weak_ptr<platform::DisplayObject> weak = weak_from_this();
  endZoneTimer_->on_complete = [weak] {
    if (auto self = std::static_pointer_cast<KOBUBoard>(weak.lock())) self->light(false);
  };

  // Notes due sooner than one travel time are already under way when the song starts. With a
  // travel of 2000, a note due at 500 begins at progress 0.75, which is where Update puts it at
  // time 0.
  for (int k = 0; k < count() && timingList[k] < duration; ++k) {
    create_note(k, (duration - timingList[k]) / duration);
    noteStartIndex = k + 1;
  }
}

void KOBUBoard::Update(double time) {
  if (noteEndIndex >= count()) return;
  // A missed note goes once it is more than two intervals late, at most one a frame. If a hit has
  // already removed it, just the index moves on.
  if (time > timingList[noteEndIndex] + 2 * timePerGrade && noteEndIndex <= noteStartIndex) {
    remove_note(noteEndIndex);
    ++noteEndIndex;
  }
  if (noteStartIndex < count() && time >= timingList[noteStartIndex] - duration) {
    create_note(noteStartIndex, 0);
    ++noteStartIndex;
  }
  for (int k = noteEndIndex; k < noteStartIndex; ++k)
    if (auto n = note(k))
      n->Update((time - timingList[k] + duration) / duration, Grade(time, timingList[k], timePerGrade));
}

void KOBUBoard::CheckingNote() {
  if (noteEndIndex >= count()) return;
  // The earliest note graded 0 takes the tap, so one tap never clears two. A hit leaves
  // noteEndIndex alone, and the gap it makes in the window is skipped here.
  for (int k = noteEndIndex; k < noteStartIndex; ++k) {
    auto n = note(k);
    if (!n || n->grade != 0) continue;
    light(true);
    endZoneTimer_->reset();
    endZoneTimer_->start();
    remove_note(k);
    Report(ManagerEvent::TYPE_ON_RESULT, EVENT_CODE_CORRECT);
    return;
  }
  Report(ManagerEvent::TYPE_ON_RESULT, EVENT_CODE_WRONG);
}

void KOBUBoard::Reset() {
  for (int k = noteEndIndex; k < noteStartIndex; ++k) remove_note(k);
  // The early notes that Init made are not remade here; Update brings them back, one a frame.
  noteStartIndex = noteEndIndex = 0;
  if (endZoneTimer_) endZoneTimer_->stop();
  light(false);
}

void KOBUBoard::DropNotesFrom(double limit) {
  // The search needs ascending times. For 1000, 2000, 3000 and a limit of 2000 it keeps one note.
  // Cutting only the tail leaves the index names of the other notes valid.
  int keep =
      static_cast<int>(std::lower_bound(timingList.begin(), timingList.end(), limit) - timingList.begin());
  for (int k = keep; k < noteStartIndex; ++k) remove_note(k);
  timingList.resize(keep);
  noteStartIndex = std::min(noteStartIndex, keep);
  noteEndIndex = std::min(noteEndIndex, keep);
}

void KOBUBoard::Dispose() {
  if (endZoneTimer_) {
    endZoneTimer_->stop();
    endZoneTimer_->on_complete = nullptr;
  }
}

std::shared_ptr<KOBUNote> KOBUBoard::note(int k) const {
  return child_as<KOBUNote>(std::to_string(k));
}

void KOBUBoard::create_note(int k, double progress) {
  auto n = std::make_shared<KOBUNote>();
  n->set_name(std::to_string(k));
  n->Init(startPoint, endPoint, progress, type);
  add_child(n);
}

void KOBUBoard::remove_note(int k) {
  if (auto n = note(k)) remove_child(n);
}

void KOBUBoard::light(bool on) {
  if (endZone) endZone->goto_and_stop(on ? 2 : 1);
}

}  // namespace lendora
