#pragma once
// A run's timeline: one JSON object a line for every event, in the order
// they happen, each with its time ("t_ms", simulated milliseconds) and its
// kind ("event"):
//   order, unreadable_order  "order": the library's order; "target": hers
//   cast                     "spell", "cost"
//   refused                  "spell", "why": a cast the game refused
//   hit                      "target": who was struck, "by": who struck, "amount"
//   fight                    "enemy" (her target, when she has one), "at"
//   targeted                 "from" (none: she had no target), "to" (none: she
//                            has none now), "why": her target changed, by
//                            "target key", "clear key", "own frame", "party
//                            frame", "pet's assist"; "died" (her target died,
//                            she targets its corpse), "corpse gone",
//                            "released" (her spirit left the body)
//   kill                     "creature", "at": where it fell
//   loot                     "creature"
//   stuck_recovery           "at"
//   death, release, resurrection   "x", "y", "dead", "ghost": where she is then;
//                            a death also "cause" (sim/DeathCauses.h) and
//                            "evidence": {"casts": [{"t_ms", "spell",
//                            "refused" (why; none when cast)}], "struck_by":
//                            [{"name", "id", "blows", "damage"}]}
//   position                 "x", "y", "health", "max_health", "power",
//                            "max_power", "power_kind", "combat", "dead", "ghost",
//                            "target": hers
//   message_box              "text"
//   spawn                    "creature", "at"
// Only the character's steps carry "x" and "y" (the position lines, and her
// death, release and resurrection), so that a walk reader (`pellam paths show
// --walk`) takes them, and only them, as the walk; the other lines keep their
// place in "at": [x, y]. A body named ("target", "by", "enemy", "from",
// "to") comes with its id, the index of its name in the game texts, as
// "target_id" and so on, and "target_dead": true for a corpse; a field is
// left out for nobody. Texts are UTF-8; map positions and amounts have one
// decimal, health and power are whole, so that the lines read the same on
// every platform.
#include <ostream>
#include <string>

#include "sim/Events.h"

namespace pellam::sim {

// One event as its line, without the line's end.
std::string TimelineLine(const Event& e);

// The name of a kind of power, as the profile record numbers them: "mana",
// "rage", "focus", "energy".
const char* PowerKindName(int kind);

class Timeline : public EventSink {
 public:
  explicit Timeline(std::ostream& out) : out_(out) {}
  void OnEvent(const Event& e) override { out_ << TimelineLine(e) << '\n'; }

 private:
  std::ostream& out_;
};

}  // namespace pellam::sim
