#pragma once
// What happens in a run, as a stream of events: the world's own (casts,
// blows, kills, deaths...), and those the parts around it add to the same
// stream (the orders the host's side received, the library's message boxes,
// where she is every few seconds). The summary counts them, and a timeline
// can write them out one by one.
#include <cstdint>
#include <memory>
#include <string>

#include "sim/world/Basics.h"

namespace pellam::sim {

struct DeathEvidence;

enum class EventKind {
  kOrder,            // a non-empty order from the library (what: the order; target: hers)
  kUnreadableOrder,  // an order with a command the host cannot carry out (what: the order)
  kCast,             // the game accepted a cast (what: the spell, amount: the power it cost)
  kCastRefused,      // the game refused it (what: the spell, detail: why)
  kHit,              // damage dealt (target: who was hit; by: by whom; amount)
  kFight,            // a fight began (target: her target, if a creature)
  kKill,             // a creature died (what: its name, at: where it fell)
  kLoot,             // a corpse looted (what: its name)
  kDeath,            // the character died (what: her name; death: why, and its evidence)
  kRelease,          // the spirit released, at the graveyard
  kResurrection,     // back to life at the corpse
  kStuckRecovery,    // the library's turn-and-jump when the character does not move
  kPosition,         // the character's position and state, every few seconds (vitals; target: hers)
  kMessageBox,       // the library showed a message box (what: its text)
  kSpawn,            // a creature appeared (what: its name)
  kTargeted,         // her target changed (from: what it was, target: what it is, detail: why)
};

// A body as it is named: its name and its identifier (BodyIds: a creature's
// identifier serves another creature once its corpse is gone; the name, with
// its number, does not).
struct Named {
  std::string name;  // Windows-1252; empty: nobody
  int32_t id = 0;
  bool dead = false;  // a creature's corpse
  friend bool operator==(const Named&, const Named&) = default;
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
  Vitals vitals;                               // position events only
  Named target;                                // her target (positions, orders, fights, targeted), or who was hit
  Named by;                                    // who struck a blow
  Named from;                                  // targeted: her target before
  std::shared_ptr<const DeathEvidence> death;  // death events only: the cause and what shows it
};

class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void OnEvent(const Event& event) = 0;
};

}  // namespace pellam::sim
