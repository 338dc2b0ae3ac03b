#pragma once
// The simulated game: open ground with walls, the character and her pet, the
// creatures, their fights, deaths and corpses. The host's side moves it with
// the commands of the library's orders; the add-on's side reads it to draw
// the information lines. It advances in steps of the frame time.
//
// Movement keys walk and turn while held: forward at the character's speed,
// backward at her backward speed, and turning at 180 degrees a second, so
// that a key held nn delay units of 100 ms turns 18 x nn degrees, as the
// library's turning orders assume.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/DeathCauses.h"
#include "sim/Events.h"
#include "sim/GameTexts.h"
#include "sim/Random.h"
#include "sim/Scenario.h"

namespace pellam::sim {

inline constexpr double kTurnDegreesPerSecond = 180.0;
inline constexpr double kReachSlack = 0.5;  // a melee hit lands from a little beyond melee range

struct Aura {
  std::string name;  // Windows-1252, as the add-on reports it
  bool debuff = false;
  Ms ends = 0;       // 0: until removed
  EffectKind kind = EffectKind::kAura;
  double amount = 0;  // per tick (dot, pet heal), per second (eat, drink), or the shield left
  Ms every = 0;
  Ms next_tick = 0;
};

// What the character, her pet and the creatures have in common.
struct Body {
  int32_t id = 0;    // index of its name in the game texts: the add-on's identifier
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
  int kind = 0;  // its kind in the scenario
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

struct Character : Body {
  Point facing{1, 0};  // unit vector of the heading
  bool forward = false, backward = false, left = false, right = false;  // movement keys held
  bool approaching = false;  // walking to the target after the approach key
  double approach_left = 0;  // how far the approach may still walk her
  Ms moving_since = -1;      // walking since then; -1 while she stands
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
  // The game's complaints about the last cast, for the add-on's next player line.
  bool out_of_range = false, turn_needed = false, too_close = false;
  // Loot: the key was pressed near this corpse; its window opens at loot_at.
  int loot_corpse = -1;
  Ms loot_at = 0;
  bool loot_open = false;
};

// What the game charges for a spell at the character's level, from
// ManaCooldowns.txt as the library reads it.
struct Price {
  bool learned = false;  // a rank exists at the character's level
  int cost = 0;
  Ms cooldown = 0;
};

class World {
 public:
  // `combat`: what her class's combat rules hold, for the causes of her deaths.
  World(const Scenario& scenario, std::map<std::string, Price> prices, GameTexts& texts, Random& random,
        EventSink& events, ClassCombat combat = {});

  // Places the character (and her pet, if she has it at the start) and spawns every creature.
  void Start();
  // Advances the world from `now` by `dt` milliseconds.
  void Step(Ms now, Ms dt);

  // The host's commands.
  enum class Key { kForward, kBackward, kLeft, kRight };
  void SetKey(Key key, bool down, Ms now);
  void Jump();
  void TargetNearest(Ms now);
  void ClearTarget(Ms now);
  void TargetSelf(Ms now);
  // A click on the party frame of member `position` (1 to 4).
  void TargetMember(int position, Ms now);
  void ClickDialog(Ms now);
  void PetAttack();
  void Approach(Ms now);
  void LootKey(Ms now);
  void LootClick(int32_t x, int32_t y, Ms now);
  void Cast(const std::string& spell, Ms now);

  const Scenario& scenario() const { return scenario_; }
  const Character& character() const { return me_; }
  Character& character() { return me_; }
  const Pet& pet() const { return pet_; }
  const std::vector<Member>& members() const { return members_; }
  const std::vector<Creature>& creatures() const { return creatures_; }
  // The creature the character targets, nullptr when she targets none.
  const Creature* TargetCreature() const;
  // Whether she targets a creature that lives.
  bool HasLivingTarget() const { return LivingCreature(me_.target); }
  // Whether her power is below the cost of every spell of her class's combat
  // rules that costs power and that she can cast in the shape she is in.
  bool PowerShort() const;
  // A body as the add-on names it; nobody for none.
  Named NameOf(UnitRef who) const;
  // The body she targets, whoever it is; nullptr for none.
  const Body* TargetBody() const;
  bool InCombat() const;
  bool PetInCombat() const;
  // Walking by her keys or her approach, or still going after a key released.
  bool Moving(Ms now) const;
  bool Alive() const { return !me_.dead; }
  // Eating or drinking.
  bool Resting() const;
  // The aura of her shape, empty in her own.
  const std::string& ShapeAura() const;
  int32_t none_target_id() const { return none_target_id_; }
  int32_t no_pet_id() const { return no_pet_id_; }

 private:
  // Casting.cpp
  void ResolveSpell(const Spell& spell, UnitRef target, Ms now);
  void ChannelTick(Ms now);
  void StepCasting(Ms now, Ms end);
  void Refuse(const Spell& spell, const std::string& why, Ms now);
  // Why the spell cannot be aimed now (empty: it can), with its target.
  std::string Aim(const Spell& spell, UnitRef* target);
  // Whether she can cast it in the shape she is in (a shape change in any).
  bool CastableInShape(const Spell& spell) const;
  // Whether the spell's cost is paid from her own power, kept aside in a shape.
  bool PaidFromOwnPower(const Spell& spell) const;
  void StopWand();
  void StepSwing(Ms end);
  // Shapes.cpp
  void TakeShape(int shape);
  void LeaveShape();
  void GainShapePower(double amount);

  // Creatures.cpp
  void Spawn(Creature& c, Ms now);
  void StepCreature(int index, Ms now, Ms end, double seconds);
  void StepPet(Ms now, Ms end, double seconds);
  void StepMembers(Ms now, Ms end, double seconds);
  // Follows the character and attacks the nearest creature in a fight.
  void StepFollower(Follower& f, UnitRef self, const FollowerKind& kind, Ms now, Ms end, double seconds);
  void Engage(Creature& c, UnitRef attacker, Ms now);
  void Evade(Creature& c);

  // World.cpp
  void StepCharacter(Ms now, Ms end, double seconds);
  // Notes when she started moving (see moving_refusal).
  void NoteMoving(Ms now);
  // Whether she has moved long enough for the game to refuse a cast for it.
  bool MovedLongEnough(Ms now) const;
  void StepAuras(Body& body, UnitRef who, Ms end);
  void StepLoot(Ms end);
  void Damage(UnitRef victim, double amount, UnitRef source, Ms now);
  void EmitHit(UnitRef victim, UnitRef source, double amount, Ms now);
  // Her target becomes `to`, for the reason `why` (the timeline's words).
  void SetTarget(UnitRef to, const char* why, Ms now);
  void EmitTargeted(Named from, Named to, const char* why, Ms now);
  void Kill(int index, Ms now);
  void Die(Ms now);
  Body* BodyOf(UnitRef who);
  const Body* BodyOf(UnitRef who) const;
  bool LivingCreature(UnitRef who) const;
  // Moves `from` toward `to` by at most `step`, stopping `stop_short` away;
  // walls stop the move.
  Point MoveToward(Point from, Point to, double step, double stop_short) const;
  // The same, but where a wall is in the way it goes along the wall, round
  // its end nearer the goal: how creatures and pets find their way.
  Point MoveAround(Point from, Point to, double step, double stop_short) const;
  bool Blocked(Point from, Point to) const;
  void Emit(EventKind kind, Ms t, std::string what = {}, std::string detail = {}, double amount = 0);

  const Scenario& scenario_;
  std::map<std::string, Price> prices_;
  GameTexts& texts_;
  Random& random_;
  EventSink& events_;
  Character me_;
  Pet pet_;
  std::vector<Member> members_;
  std::vector<Creature> creatures_;
  std::vector<int> numbers_;  // the next number of each creature kind's names
  int32_t none_target_id_ = 0;
  int32_t no_pet_id_ = 0;
  ClassCombat combat_;
  DeathWitness witness_;
  bool leaving_target_ = false;  // this frame she walked away from her living target
};

}  // namespace pellam::sim
