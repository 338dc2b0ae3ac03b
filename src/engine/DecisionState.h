#pragma once
// State of the decision cycle and the loot sequence.
#include <cstdint>
#include <string_view>

namespace pellam {

struct DecisionState {
  double LastDecisionTime = 0;  // last cycle that passed the throttle
  int32_t LootState = 0;        // 0 idle, 1 fought, 2 loot key sent, 3 waiting for a point, 4 click next
  double LootStartTime = 0;     // when the loot key was sent

  // Label of the rule row that decided the last behaviour call ("W10", "P3",
  // "Boire", ...); empty when no row gave the order. Read by tests and handy
  // when following a trace.
  std::string_view LastRule;
};

}  // namespace pellam
