#pragma once
// The run's figures, counted from its events and from what the character is
// doing at every frame.
//
// Each frame counts as one of: dead (a body or a spirit), fighting (in
// combat), looting (inside the library's loot sequence), and otherwise
// walking, resting or idle. Those last three are told apart over stretches: a
// stretch starts where the character stands and counts as walking once she is
// more than 10 units from that point (a tap of a macro key or a turn on the
// spot does not make it busy); frames of a stretch she never leaves count as
// resting while she eats, drinks, or has health, power or pet health below
// full, and as idle otherwise.
#include <array>
#include <map>
#include <string>

#include "sim/world/DeathCauses.h"
#include "sim/world/Events.h"

namespace pellam::sim {

struct Activity {
  enum Kind { kDead, kFighting, kLooting, kFree };
  Kind kind = kFree;
  bool regenerating = false;  // eating, drinking, or not yet full
  Point at;
};

struct Summary {
  Ms simulated_ms = 0;
  int kills = 0, deaths = 0, resurrections = 0, loots = 0;
  std::array<int, kDeathCauseCount> deaths_by_cause{};  // by DeathCause
  int orders = 0, unreadable_orders = 0, stuck_recoveries = 0, message_boxes = 0;
  double power_spent = 0;
  std::map<std::string, int> casts;        // Windows-1252 spell name -> accepted casts
  std::map<std::string, int> refused;      // "spell: why" -> count
  std::map<std::string, int> refused_why;  // why -> count, whatever the spell
  std::map<std::string, int> unreadable;   // order -> count
  std::map<std::string, int> boxes;        // message box text -> count
  Ms fighting = 0, resting = 0, walking = 0, looting = 0, idle = 0, dead = 0;
  Ms longest_idle = 0;
};

class Stats : public EventSink {
 public:
  static constexpr double kStretchRadius = 10.0;

  void OnEvent(const Event& e) override;
  // What the character did during the frame [now, now + dt).
  void Sample(Ms dt, const Activity& a);
  // Ends the run: the stretch under way is counted.
  void Finish();
  const Summary& summary() const { return s_; }

 private:
  void CloseStretch();

  Summary s_;
  bool in_stretch_ = false;
  Point anchor_;
  Ms pending_rest_ = 0, pending_idle_ = 0, idle_run_ = 0, stretch_longest_ = 0;
};

}  // namespace pellam::sim
