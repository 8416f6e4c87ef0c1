// A note lane: carries one pad's notes from the top of the screen to the
// pad's end point in step with the song position the game hands it on every
// frame, and judges the pad's taps, reporting each as "ON_RESULT" (code 1
// hit, 0 miss). It knows nothing of the song or the score.
#pragma once

#include <memory>
#include <vector>

#include "app/ManagerEventDispatcher.h"
#include "app/play_package/preschool/percussion_game/KOBUNote.h"
#include "platform/core/runtime.h"
#include "platform/display/clip.h"
#include "platform/display/container.h"

namespace lendora {

class KOBUBoard : public platform::Container, public ManagerEventDispatcher {
 public:
  static constexpr int EVENT_CODE_CORRECT = 1;
  static constexpr int EVENT_CODE_WRONG = 0;
  static constexpr double KOBU_END_ZONE_DELAY = 200;

  // Whole intervals between a song position and a note's time, rounded:
  // 0 while the note is less than half an interval away.
  static int Grade(double time, double note_time, double interval);

  ~KOBUBoard() override;

  // Its "status" reports (the display tree has listeners of its own).
  ManagerEventDispatcher& status_events() { return *this; }

  // `main` is the game's background clip, which holds the lane's end portal
  // and end zone.
  void Init(platform::Clip& main, platform::Point startPoint, platform::Point endPoint, double duration,
            std::vector<double> timingList, double timePerGrade, int type);
  void Update(double time);
  void CheckingNote();
  // Rewinds for a new run: every note left on the lane goes, the end zone
  // is at rest.
  void Reset();
  // Takes the notes due at `limit` or later off the lane for good: a song
  // that ends before them never lets them be hit.
  void DropNotesFrom(double limit);
  // Stops the end-zone light; nothing of the lane acts afterwards.
  void Dispose();

  std::shared_ptr<KOBUNote> note(int k) const;
  const std::vector<double>& timings() const { return timingList; }

  platform::Point startPoint, endPoint;
  double duration = 0;
  std::vector<double> timingList;
  double timePerGrade = 0;
  int type = 0;
  int noteStartIndex = 0;
  int noteEndIndex = 0;
  std::shared_ptr<platform::Clip> endPortal;
  std::shared_ptr<platform::Clip> endZone;

 private:
  int count() const { return static_cast<int>(timingList.size()); }
  void create_note(int k, double progress);
  void remove_note(int k);
  void light(bool on);

  std::shared_ptr<platform::Timer> endZoneTimer_;
};

}  // namespace lendora
