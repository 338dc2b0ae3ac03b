#pragma once
// The counts behind a run's closing summary, kept as the calls happen: the
// Ordre calls and their commands by kind, the spells the "Cast …" tooltips
// name, the fights and the time in combat, the message boxes. The session
// player and the host both sum up their runs with it.
#include <array>
#include <cstdint>
#include <string>

#include "play/OrderDecoder.h"
#include "play/Output.h"

namespace pellam::play {

class SummaryTally {
 public:
  // One Ordre call and the order it returned.
  void Ordre(const DecodedOrder& order);
  // A tooltip fetched (as returned): "Cast <spell>" is the library saying what it casts.
  void Tooltip(const std::string& text);
  // The player's combat flag as last sent, at `t_ms`: a fight starts when it
  // comes set after clear.
  void Combat(bool in_combat, int64_t t_ms);
  void Box() { ++summary_.boxes; }
  // The run never fetched tooltips: its spells were not seen.
  void TooltipsOff() { summary_.tooltips_seen = false; }

  // The summary at `t_ms`, the time in combat counted up to then.
  SessionSummary Finish(int64_t t_ms);

 private:
  SessionSummary summary_;
  std::array<int64_t, Command::kUnknown + 1> command_counts_{};
  bool in_combat_ = false;
  int64_t combat_since_ = 0;
};

}  // namespace pellam::play
