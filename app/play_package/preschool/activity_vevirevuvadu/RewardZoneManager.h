// The reward marks of the side panel: one per run, laid out three to a row
// in the panel's reward zone. A mark's name records its result: "" none
// yet, "2" won, "3" lost; the score is the number of marks won.
#pragma once

#include <memory>

#include "platform/display/clip.h"

namespace lendora {

class RewardZoneManager {
 public:
  void Init(int numOfRewards, std::shared_ptr<platform::Clip> rewardZoneInstance);
  void Update(int index, int status);
  int GetScore() const;
  void Reset();
  void Clear();

 private:
  std::shared_ptr<platform::Clip> zone_;
};

}  // namespace lendora
