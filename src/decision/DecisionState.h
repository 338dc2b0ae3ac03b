#pragma once
// State of the decision cycle and the loot sequence.
#include <cstdint>

namespace pellam {

struct DecisionState {
  double LastDecisionTime = 0;  // last cycle that passed the throttle
  int32_t LootState = 0;        // 0 idle, 1 fought, 2 loot key sent, 3 waiting for a point, 4 click next
  double LootStartTime = 0;     // when the loot key was sent
};

}  // namespace pellam
