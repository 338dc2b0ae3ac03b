#pragma once
// The simulated game: open ground with walls, the character and her pet, her
// party, the creatures, their fights, deaths and corpses. It knows nothing of
// who plays her: a caller moves it with the commands below, reads it back,
// and hears of what happens through its events. It advances in steps of the
// caller's frame time.
//
// How she moves and what the game's rules are: docs/guide/sim.md, "The game's
// rules".
//
// The world is made of pieces, each holding its part: Bodies (who is there),
// Ground (the walls), Fights (blows, deaths, targets, the witness of her last
// seconds), Casting (her spells and their prices), Wildlife (the creatures'
// lives) and Followers (the pet and the party).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/world/Bodies.h"
#include "sim/world/Casting.h"
#include "sim/world/DeathCauses.h"
#include "sim/world/Events.h"
#include "sim/world/Fights.h"
#include "sim/world/Followers.h"
#include "sim/world/Ground.h"
#include "sim/world/Random.h"
#include "sim/world/Setup.h"
#include "sim/world/Wildlife.h"

namespace pellam::sim {

inline constexpr double kTurnDegreesPerSecond = 180.0;

class World {
 public:
  // `prices`: what each spell costs her at her level; `ids`: where her body
  // and every creature get their identifiers; `combat`: what her class's
  // combat rules hold, for the causes of her deaths. The setup, the ids, the
  // random numbers and the sink outlive the world.
  World(const WorldSetup& setup, std::map<std::string, Price> prices, BodyIds& ids, Random& random, EventSink& events,
        ClassCombat combat = {});

  // Places the character (and her pet, if she has it at the start) and spawns every creature.
  void Start();
  // Advances the world from `now` by `dt` milliseconds.
  void Step(Ms now, Ms dt);

  // The commands.
  enum class Key { kForward, kBackward, kLeft, kRight };
  void SetKey(Key key, bool down, Ms now);
  void Jump();
  // Targets the nearest living creature in front of her within reach.
  void TargetNearest(Ms now);
  void ClearTarget(Ms now);
  void TargetSelf(Ms now);
  // Targets party member `position` (1 to 4).
  void TargetMember(int position, Ms now);
  // The dialog of the dead: release the spirit, or come back to life at the corpse.
  void ClickDialog(Ms now);
  void PetAttack();
  // Walks to her target, until the approach range.
  void Approach(Ms now);
  // Near a corpse of hers, the loot window opens after the loot delay.
  void LootKey(Ms now);
  // A click on the screen: on the loot window's item, takes it.
  void LootClick(int32_t x, int32_t y, Ms now);
  void Cast(const std::string& spell, Ms now);

  const Character& character() const { return bodies_.me; }
  Character& character() { return bodies_.me; }
  const Pet& pet() const { return bodies_.pet; }
  const std::vector<Member>& members() const { return bodies_.members; }
  const std::vector<Creature>& creatures() const { return bodies_.creatures; }
  // The creature the character targets, nullptr when she targets none.
  const Creature* TargetCreature() const { return bodies_.TargetCreature(); }
  // Whether she targets a creature that lives.
  bool HasLivingTarget() const { return bodies_.HasLivingTarget(); }
  // Whether her power is below the cost of every spell of her class's combat
  // rules that costs power and that she can cast in the shape she is in.
  bool PowerShort() const { return casting_.PowerShort(); }
  // A body with its identifier; nobody for none.
  Named NameOf(UnitRef who) const { return bodies_.NameOf(who); }
  // The body she targets, whoever it is; nullptr for none.
  const Body* TargetBody() const { return bodies_.Of(bodies_.me.target); }
  bool InCombat() const { return bodies_.InCombat(); }
  bool PetInCombat() const { return bodies_.PetInCombat(); }
  // Eating or drinking.
  bool Resting() const { return bodies_.Resting(); }
  // The aura of her shape, empty in her own.
  const std::string& ShapeAura() const;

 private:
  void StepCharacter(Ms now, Ms end, double seconds);
  void StepLoot(Ms end);

  const WorldSetup& setup_;
  BodyIds& ids_;
  Bodies bodies_;
  Ground ground_;
  Fights fights_;
  Casting casting_;
  Wildlife wildlife_;
  Followers followers_;
  bool leaving_target_ = false;  // this frame she walked away from her living target
};

}  // namespace pellam::sim
