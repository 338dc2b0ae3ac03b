#pragma once
// What happens in a run, as a stream of events: the summary counts them, and
// a timeline can write them out one by one.
#include <string>

#include "sim/Scenario.h"

namespace pellam::sim {

enum class EventKind {
  kOrder,            // a non-empty order from the library (what: the order)
  kUnreadableOrder,  // an order with a command the host cannot carry out (what: the order)
  kCast,             // the game accepted a cast (what: the spell, amount: the power it cost)
  kCastRefused,      // the game refused it (what: the spell, detail: why)
  kHit,              // damage dealt (what: who was hit, detail: by whom, amount)
  kFight,            // a fight began (what: her target's name, if any)
  kKill,             // a creature died (what: its name, at: where it fell)
  kLoot,             // a corpse looted (what: its name)
  kDeath,            // the character died
  kRelease,          // the spirit released, at the graveyard
  kResurrection,     // back to life at the corpse
  kStuckRecovery,    // the library's turn-and-jump when the character does not move
  kPosition,         // the character's position and state, every few seconds (vitals)
  kMessageBox,       // the library showed a message box (what: its text)
  kSpawn,            // a creature appeared (what: its name)
};

// The character's state, with her position.
struct Vitals {
  double health = 0, max_health = 0;
  double power = 0, max_power = 0;
  int power_kind = 0;  // 0 mana, 1 rage, 2 focus, 3 energy
  bool combat = false;
  bool dead = false;
  bool ghost = false;  // released: a spirit on its way back
};

struct Event {
  Ms t = 0;
  EventKind kind = EventKind::kOrder;
  std::string what;    // Windows-1252
  std::string detail;  // Windows-1252
  double amount = 0;
  Point at;
  Vitals vitals;  // position events only
};

class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void OnEvent(const Event& event) = 0;
};

}  // namespace pellam::sim
