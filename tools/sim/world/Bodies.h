#pragma once
// Who is in the world: the character, her pet, her party and the creatures,
// each a body with a place, health, power and auras; and the lookups every
// part of the world shares.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/world/Basics.h"
#include "sim/world/Events.h"
#include "sim/world/Setup.h"

namespace pellam::sim {

struct Aura {
  std::string name;  // Windows-1252
  bool debuff = false;
  Ms ends = 0;  // 0: until removed
  EffectKind kind = EffectKind::kAura;
  double amount = 0;  // per tick (dot, pet heal), per second (eat, drink), or the shield left
  Ms every = 0;
  Ms next_tick = 0;
};

// What the character, her pet and the creatures have in common.
struct Body {
  int32_t id = 0;    // what it is known by (BodyIds)
  std::string name;  // Windows-1252
  Point pos;
  double health = 0, max_health = 0;
  double power = 0, max_power = 0;
  std::vector<Aura> auras;

  bool Has(const std::string& aura) const;
  void Put(Aura aura);  // replaces an aura of the same name
  void Remove(const std::string& aura);
};

// Who is meant: nobody, the character, her pet, creature number `index`, or
// party member number `index`.
struct UnitRef {
  enum Kind { kNone, kCharacter, kPet, kCreature, kMember };
  Kind kind = kNone;
  int index = 0;
  friend bool operator==(const UnitRef&, const UnitRef&) = default;
};

struct Creature : Body {
  enum State { kIdle, kEngaged, kEvading, kDead, kGone };
  int kind = 0;  // its kind in the setup
  int area = 0;  // the kind's spawn area it lives in
  Point home;    // where it appeared, where it returns when it gives up
  State state = kGone;
  UnitRef victim;  // the character or her pet, while engaged
  Ms next_attack = 0;
  Ms fear_until = 0;
  Ms stun_until = 0;
  Ms cast_start = 0, cast_end = 0;  // its spell under way, while cast_end > 0
  Ms next_cast = 0;
  bool tagged = false;  // hit by the character or her pet: the kill and the loot are hers
  bool looted = false;
  Ms corpse_until = 0;
  Ms respawn_at = 0;
};

// Who follows the character and fights beside her: her pet, a party member.
struct Follower : Body {
  bool present = false;
  int target = -1;  // the creature it attacks, -1 for none
  Ms next_attack = 0;
};

struct Pet : Follower {
  int happiness = 0;  // 1 to 3; 0 for a pet that has none
  Ms next_happiness_loss = 0;
};

// A party member: creatures fight the character or her pet, never a member.
struct Member : Follower {};

// The game's complaints about her casts: out of range, not facing her
// target, too close for a ranged attack.
struct Complaints {
  int64_t out_of_range = 0, turn_needed = 0, too_close = 0;
};

struct Character : Body {
  Point facing{1, 0};                                                   // unit vector of the heading
  bool forward = false, backward = false, left = false, right = false;  // movement keys held
  bool approaching = false;                                             // walking to the target after the approach key
  double approach_left = 0;                                             // how far the approach may still walk her
  Ms moving_since = -1;                                                 // walking since then; -1 while she stands
  // After a movement key is released she goes on until coast_until, forward or back.
  Ms coast_until = 0;
  bool coast_forward = true;
  UnitRef target;
  // Her shape (-1: her own) and, while she is in another, her own power kept aside.
  int shape = -1;
  int power_kind = 0;
  double own_power = 0;
  // Combo points, which belong to the creature they were built on.
  int combo = 0;
  UnitRef combo_target;
  const Effect* swing = nullptr;  // the melee swing, while it runs
  Ms next_swing = 0;
  bool dead = false, ghost = false;
  Point corpse;
  // The spell under way: a cast until cast_end, or a channel ticking until cast_end.
  const Spell* casting = nullptr;
  bool channel = false;
  Ms cast_start = 0, cast_end = 0, next_tick = 0;
  UnitRef cast_target;
  Ms gcd_until = 0;
  std::map<std::string, Ms> cooldown_until;
  const Spell* wand = nullptr;  // the repeating shot, while it runs
  UnitRef wand_target;
  Ms next_shot = 0;
  int items[kItemCount] = {};
  // The game's complaints about her casts, each counted as the game says it:
  // whoever shows them reads those that came since it last looked.
  Complaints complaints;
  // Loot: the key was pressed near this corpse; its window opens at loot_at.
  int loot_corpse = -1;
  Ms loot_at = 0;
  bool loot_open = false;

  // Walking by her keys or her approach, or still going after a key released.
  bool Moving(Ms now) const { return forward != backward || approaching || now < coast_until; }
  // Notes when she started moving, or that she stands.
  void NoteMoving(Ms now);
  // Whether she has been moving for at least `least` at `now`.
  bool MovingFor(Ms now, Ms least) const { return Moving(now) && moving_since >= 0 && now - moving_since >= least; }
  void StopWand() {
    wand = nullptr;
    wand_target = {};
  }
};

// Where the bodies get the identifiers they are known by: the character, her
// pet and the party members one each for their names, every creature that
// appears one of its own, given back when its corpse is gone (another
// creature may then get it).
class BodyIds {
 public:
  virtual ~BodyIds() = default;
  virtual int32_t Fixed(const std::string& name) = 0;
  virtual int32_t Fresh(const std::string& name) = 0;
  virtual void Release(int32_t id) = 0;
};

struct Bodies {
  Character me;
  Pet pet;
  std::vector<Member> members;
  std::vector<Creature> creatures;

  Creature& CreatureAt(int index) { return creatures[static_cast<std::size_t>(index)]; }
  const Creature& CreatureAt(int index) const { return creatures[static_cast<std::size_t>(index)]; }
  // The body meant; nullptr for nobody and for a pet that is not there.
  Body* Of(UnitRef who);
  const Body* Of(UnitRef who) const;
  bool LivingCreature(UnitRef who) const;
  // A body with its identifier; nobody for none.
  Named NameOf(UnitRef who) const;
  // The creature she targets, nullptr when she targets none.
  const Creature* TargetCreature() const;
  bool HasLivingTarget() const { return LivingCreature(me.target); }
  // A creature fights her or her pet.
  bool InCombat() const;
  bool PetInCombat() const;
  // She eats or drinks.
  bool Resting() const;
};

}  // namespace pellam::sim
