#pragma once
// What a world is made of: the ground and its walls, the character and her
// pet, the party, the shapes she takes, the creatures and where they spawn,
// and every spell with its effects. Everything is data; the world has no
// class or spell of its own.
//
// Texts the game compares (names of classes, races, zones, spells, auras,
// creatures) are held in Windows-1252. Times are whole milliseconds;
// distances are map units; rates are per second.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/world/Basics.h"

namespace pellam::sim {

// What her bags hold: soul shards, healthstones and mana gems, and the food
// and water the game uses up when eating and drinking.
enum class Item { kSoulShard, kHealthstone, kManaGem, kFood, kWater };
inline constexpr int kItemCount = 5;

// What a spell does, one effect at a time. `amount` is per hit, per tick or
// per second as the kind says.
enum class EffectKind {
  kDamage,       // amount to the target
  kDot,          // aura on the target: amount every `every` for `duration`
  kDrain,        // each channel tick: amount from the target's health to the caster's
  kDrainPower,   // each channel tick: amount from the target's power to the caster's
  kHeal,         // amount to the caster
  kTransfer,     // each channel tick: amount from the caster's health to the pet's
  kPetHeal,      // aura on the pet, which channels it: amount every `every` for `duration`
  kShield,       // aura on the caster absorbing `amount` damage for `duration`
  kAura,         // an aura with no other effect, on `on`, for `duration`
  kSummon,       // the setup's pet appears at full health beside the caster
  kDrink,        // aura on the caster: amount power a second for `duration`; moving or combat ends it
  kEat,          // the same for health
  kWand,         // starts or stops a repeating shot of amount every `every`
  kFear,         // the target flees for `duration`
  kLifeTap,      // the caster loses `amount` health and gains `amount2` power
  kAssist,       // the caster takes the pet's target
  kShardOnKill,  // a target that dies while the channel runs gives a soul shard
  kCreate,       // `amount` of `item` into the bags
  kNone,         // nothing (a macro key)
  kHot,          // aura on the caster: amount health every `every` for `duration`
  kPower,        // amount power to the caster
  kShape,        // takes the shape `aura` names (its [shape] section), or leaves it when she has it
  kCombo,        // amount combo points on the target (at most 5)
  kFinisher,     // amount damage per combo point on the target, spending them; refused without any
  kAttack,       // starts the melee swing: amount every `every` while the target is within reach
  kStun,         // the target neither moves nor hits for `duration`
  kFeign,        // aura on the caster for `duration`: the creatures fighting her turn to her pet or give up
  kFeed,         // aura on the pet for `duration`, at whose end its happiness rises by amount
  kInterrupt,    // stops the target's cast; it casts again its interval later
};

enum class Who { kSelf, kTarget, kPet };

struct Effect {
  EffectKind kind = EffectKind::kNone;
  double amount = 0;
  double amount2 = 0;
  Ms every = 0;
  Ms duration = 0;
  Who on = Who::kTarget;
  std::string aura;  // Windows-1252; the aura the effect shows, if any
  Item item = Item::kSoulShard;
  int line = 0;
};

// What a spell needs aimed at.
enum class SpellTarget {
  kNone,    // nothing: a macro, a summon, eating
  kSelf,    // the caster
  kEnemy,   // a living creature, in range and in front of the caster
  kPet,     // the caster's living pet
  kFriend,  // the friend she targets (herself or a party member), else herself
};

struct Spell {
  std::string name;  // Windows-1252, as orders name it
  SpellTarget target = SpellTarget::kNone;
  double range = 0;
  double min_range = 0;                    // an enemy nearer than this is too close (a ranged attack)
  Ms cast = 0;                             // cast time; 0 = instant
  Ms channel = 0;                          // channel time; 0 = none
  std::vector<std::pair<Item, int>> uses;  // items used up by a cast
  std::vector<Effect> effects;
  // The shapes it can be cast in, by their auras; "" stands for no shape.
  // Empty: no shape only. A spell that changes shape can be cast in any.
  std::vector<std::string> shapes;
  bool any_shape = false;
  int line = 0;
};

struct SpawnArea {
  Point centre;
  double radius = 0;
  int count = 0;
  int line = 0;
};

struct CreatureKind {
  std::string name;  // Windows-1252; each creature gets this name and a number
  int level = 1;
  int health = 0;
  int power = 0;
  int damage = 0;
  Ms attack_every = 2000;
  double aggro_radius = 0;
  double speed = 0;
  Ms respawn = 60000;
  // A spell it casts at whom it fights, standing, from within its range.
  std::string spell;  // Windows-1252; empty: none
  int spell_damage = 0;
  Ms spell_cast = 0;
  Ms spell_every = 0;
  double spell_range = 0;
  std::vector<SpawnArea> spawns;
  int line = 0;
};

// What the pet and a party member have alike: they follow the character and
// fight beside her.
struct FollowerKind {
  std::string name;  // Windows-1252
  int health = 0;
  int power = 0;
  int damage = 0;
  Ms attack_every = 2000;
  double speed = 0;
  double health_regen = 0;  // per second out of combat
  int line = 0;
};

struct PetKind : FollowerKind {
  bool at_start = false;  // already summoned when the run begins
  int happiness = 0;      // 1 to 3; 0: the pet has none
  Ms happiness_loss = 0;  // one level lost every this long, down to 1; 0: never
};

// A party member.
using MemberKind = FollowerKind;

// A shape the character takes (a druid's forms): what her power is in it.
struct ShapeKind {
  std::string aura;  // Windows-1252: the aura that shows the shape
  int power_kind = 0;
  int power = 0;                                      // the maximum
  int start_power = 0;                                // on taking the shape
  double power_regen = 0, power_regen_in_combat = 0;  // per second; may be negative (rage ebbs)
  double power_per_hit_taken = 0, power_per_hit_dealt = 0;
  double speed = 0;         // 0: her own
  double damage_taken = 1;  // share of the damage that reaches her
  int line = 0;
};

// The game's global cooldown, for a setup that sets none.
inline constexpr Ms kGameGlobalCooldown = 1500;

struct CharacterSheet {
  std::string name;  // Windows-1252
  std::string class_name;
  std::string race;
  int level = 1;
  Point position;
  double heading = 0;  // degrees: 0 toward increasing x, 90 toward decreasing y
  int health = 0;
  int power_kind = 0;  // 0 mana, 1 rage, 2 focus, 3 energy
  int power = 0;
  double health_regen = 0, health_regen_in_combat = 0;  // per second
  double power_regen = 0, power_regen_in_combat = 0;
  double speed = 0;  // forward, units per second
  double backward_speed = 0;
  double ghost_speed = 0;
  Ms global_cooldown = kGameGlobalCooldown;
  bool wand = false;  // a ranged weapon in the ranged slot
  int items[kItemCount] = {};
  int line = 0;
};

struct WorldRules {
  std::string zone;              // Windows-1252: the zone she is in
  Point graveyard;               // where a released spirit appears
  std::string ghost_aura;        // the aura of a released spirit
  double tab_range = 0;          // the target key's reach
  double front_arc = 180;        // degrees: what counts as in front, for the target key and for casting
  double melee_range = 0;        // where creatures and the pet hit from
  double approach_range = 0;     // where the approach key stops short of the target
  double approach_distance = 0;  // how far one press of the approach key walks at most; 0: no limit
  Ms moving_refusal = 0;         // moving this long, she has a cast-time spell refused, one under way cut short
  Ms stop_delay = 0;             // how long she goes on walking after a movement key is released
  double loot_range = 0;         // how near a corpse must be for the loot key
  Ms loot_delay = 0;             // loot key to loot window
  Point loot_point;              // screen pixel of the loot window's item
  Ms corpse_time = 0;            // an unlooted corpse stays this long
  double leash = 0;              // creatures give up this far from their spawn point
  double rez_range = 0;          // how near the corpse the resurrection button works
  double rez_fraction = 0;       // part of health and power after resurrection
  std::vector<Segment> obstacles;
  int line = 0;
};

struct WorldSetup {
  WorldRules world;
  CharacterSheet character;
  std::optional<PetKind> pet;
  std::vector<MemberKind> members;  // the party, in the order of its frames
  std::vector<ShapeKind> shapes;
  std::vector<CreatureKind> creatures;
  std::vector<Spell> spells;
  // The most soul shards, healthstones or mana gems her bags hold.
  int item_cap = 85;

  const Spell* FindSpell(const std::string& name) const {
    for (const Spell& s : spells) {
      if (s.name == name) return &s;
    }
    return nullptr;
  }
  // The index of the shape whose aura this is, -1 for none.
  int FindShape(const std::string& aura) const {
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      if (shapes[i].aura == aura) return static_cast<int>(i);
    }
    return -1;
  }
};

}  // namespace pellam::sim
