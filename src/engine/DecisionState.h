#pragma once
// State of the decision cycle and the loot sequence.
#include <cstdint>
#include <string_view>

namespace pellam {

struct DecisionState {
  double LastDecisionTime = 0;  // last cycle that passed the throttle
  int32_t LootState = 0;        // 0 idle, 1 fought, 2 loot key sent, 3 waiting for a point, 4 click next
  double LootStartTime = 0;     // when the loot key was sent
  // The last order walked her to her target with the approach key: a fight's
  // (out of range), or one before a pull the game refused out of range.
  bool approaching = false;
  bool pull_approaching = false;
  int32_t pull_approach_slot = 0;  // the target she last walked to for a pull; 0 for none
  double combat_search_time = 0;   // when a fight last pressed the target key; 0 once a target in the fight is found

  // What decided the last cycle: the label of the rule row ("W10", "P3",
  // "Boire", ...) or of the cycle's own outcome ("throttled", "loot-wait",
  // ...), and its reason in plain words (Windows-1252). Both point into the
  // rule tables. Read by tests and by the tools in process, never logged.
  std::string_view last_rule;
  std::string_view last_reason;

  friend bool operator==(const DecisionState&, const DecisionState&) = default;
};

}  // namespace pellam
