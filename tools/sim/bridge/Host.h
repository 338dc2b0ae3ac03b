#pragma once
// The host's side: carries out the library's orders in the world, command by
// command, on the simulator's clock.
//
// Key-table orders (spells, eating and drinking, the macro key) are read back
// whole through the library's key table (KeyOrders) and become casts of what
// her bar holds when the key is pressed. The timing of the commands and what
// each other command does: docs/guide/sim.md, "The host's side".
#include <string>
#include <vector>

#include "orders/OrderDecoder.h"
#include "sim/bridge/KeyOrders.h"
#include "sim/world/Events.h"
#include "sim/world/World.h"

namespace pellam::sim {

inline constexpr Ms kDelayUnitMs = 100;

class Host {
 public:
  Host(const KeyOrders& key_orders, MovementKeys movement, EventSink& events)
      : key_orders_(key_orders), movement_(std::move(movement)), events_(events) {}

  // An order as the Ordre export returned it (framed), arriving at `now`.
  void Receive(const std::string& framed, Ms now, World& world);
  // Carries out the commands due by `now`.
  void CarryOut(Ms now, World& world);
  bool Busy(Ms now) const { return next_ < actions_.size() || now < busy_until_; }
  // Inside the library's loot sequence: from the order with the loot key to
  // the end of the loot click, while only pauses come in between.
  bool Looting(Ms now) const;

 private:
  struct Action {
    enum Kind {
      kNone,  // not yet known: Plain sets it
      kKeyDown,
      kKeyUp,
      kTab,
      kEscape,
      kJump,
      kPetAttack,
      kApproach,
      kLootKey,
      kTargetSelf,
      kTargetMember,
      kDialog,
      kLootClick,
      kCast,
    };
    Ms at = 0;
    Kind kind = kNone;
    World::Key key = World::Key::kForward;
    int32_t x = 0, y = 0;
    KeyOrders::Match cast;
  };

  // The action of one command outside the key table; false when it has none it can carry out.
  bool Plain(const orders::Command& c, Action* action, bool* nothing) const;
  void Do(const Action& a, World& world);

  const KeyOrders& key_orders_;
  MovementKeys movement_;
  EventSink& events_;
  std::vector<Action> actions_;
  std::size_t next_ = 0;
  Ms busy_until_ = 0;
  Ms loot_started_ = -1;
  Ms loot_ends_ = -1;
};

}  // namespace pellam::sim
