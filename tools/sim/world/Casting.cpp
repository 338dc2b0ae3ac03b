// Casting: what the game checks before a spell goes off, and what each effect does.
//
// A cast is refused when the character is dead or already casting, when the
// global cooldown or the spell's own cooldown runs, when she is in a shape the
// spell is not cast in, when her power does not cover the cost of her rank or
// she lacks an item it uses, when a spell aimed at an enemy has no living one
// targeted, when it is out of range, too close for a ranged attack or not in
// front of her (for these three the game also complains: Complaints), when a
// finisher finds no combo point
// on its target, and when a spell with a cast or channel time is started
// while she walks. Moving interrupts casts and channels; casting any other
// spell stops the repeating shot (not the melee swing).
//
// A shape change is paid from her own power, even from another shape, and
// the spell of the shape she is in leaves it, for nothing.
#include "sim/world/Casting.h"

#include <algorithm>

#include "sim/world/Plane.h"
#include "sim/world/Shapes.h"

namespace pellam::sim {
namespace {

// The attack key only starts the swing: no global cooldown before or after it.
bool OffTheGlobalCooldown(const Spell& spell) {
  return std::all_of(spell.effects.begin(), spell.effects.end(),
                     [](const Effect& e) { return e.kind == EffectKind::kNone || e.kind == EffectKind::kAttack; });
}

const Effect* EffectOf(const Spell& spell, EffectKind kind) {
  for (const Effect& e : spell.effects) {
    if (e.kind == kind) return &e;
  }
  return nullptr;
}

// A channel ticks at the shortest interval of its drains and transfers; 0: it never ticks.
Ms TickEvery(const Spell& spell) {
  Ms every = 0;
  for (const Effect& e : spell.effects) {
    const bool ticks =
        e.kind == EffectKind::kDrain || e.kind == EffectKind::kDrainPower || e.kind == EffectKind::kTransfer;
    if (ticks && (every == 0 || e.every < every)) every = e.every;
  }
  return every;
}

}  // namespace

void Casting::Refuse(const Spell& spell, const std::string& why, Ms now) {
  fights_.witness().Tried(now, spell.name, why);
  fights_.Emit(EventKind::kCastRefused, now, spell.name, why);
}

bool Casting::CastableInShape(const Spell& s) const {
  const Character& me = bodies_.me;
  if (EffectOf(s, EffectKind::kShape) != nullptr || s.any_shape) return true;
  return s.shapes.empty() ? me.shape < 0
                          : std::find(s.shapes.begin(), s.shapes.end(), ShapeAura(me, setup_)) != s.shapes.end();
}

bool Casting::PaidFromOwnPower(const Spell& s) const {
  const Character& me = bodies_.me;
  return EffectOf(s, EffectKind::kShape) != nullptr && me.shape >= 0;
}

Casting::Casting(const WorldSetup& setup, Bodies& bodies, const Ground& ground, Fights& fights,
                 std::map<std::string, Price> prices, const std::vector<std::string>& combat_spells)
    : setup_(setup), bodies_(bodies), ground_(ground), fights_(fights), prices_(std::move(prices)) {
  // Neither the scenario's spells nor their prices change during a run: PowerShort, asked every
  // frame, finds them here once.
  for (const std::string& name : combat_spells) {
    const Spell* s = setup_.FindSpell(name);
    const auto price = prices_.find(name);
    if (s == nullptr || price == prices_.end() || !price->second.learned || price->second.cost <= 0) continue;
    combat_spells_.push_back({s, price->second.cost});
  }
}

bool Casting::PowerShort() const {
  const Character& me = bodies_.me;
  bool any = false;
  for (const PricedSpell& priced : combat_spells_) {
    const Spell& s = *priced.spell;
    if (!CastableInShape(s)) continue;
    const Effect* shape = EffectOf(s, EffectKind::kShape);
    if (shape != nullptr && shape->aura == ShapeAura(me, setup_)) continue;  // leaving the shape is free
    any = true;
    if ((PaidFromOwnPower(s) ? me.own_power : me.power) >= priced.cost) return false;
  }
  return any;
}

std::string Casting::Aim(const Spell& s, UnitRef* target) {
  Character& me = bodies_.me;
  Pet& pet = bodies_.pet;
  switch (s.target) {
    case SpellTarget::kEnemy: {
      if (!bodies_.LivingCreature(me.target)) return "no enemy targeted";
      const Creature& c = bodies_.CreatureAt(me.target.index);
      if (c.state == Creature::kEvading) return "target evading";
      const double d = Distance(me.pos, c.pos);
      if (d > s.range) {
        ++me.complaints.out_of_range;
        return kRefusedOutOfRange;
      }
      if (d < s.min_range) {
        ++me.complaints.too_close;
        return "too close";
      }
      if (!InFront(me.pos, me.facing, c.pos, setup_.world.front_arc)) {
        ++me.complaints.turn_needed;
        return "target not in front";
      }
      if (ground_.Blocked(me.pos, c.pos)) return "not in line of sight";
      *target = me.target;
      return {};
    }
    case SpellTarget::kPet:
      if (!pet.present) return "no pet";
      *target = {UnitRef::kPet, 0};
      return {};
    case SpellTarget::kFriend:
      // A friendly spell without a friend targeted goes on herself.
      *target = me.target.kind == UnitRef::kMember ? me.target : UnitRef{UnitRef::kCharacter, 0};
      return {};
    case SpellTarget::kSelf: *target = {UnitRef::kCharacter, 0}; return {};
    case SpellTarget::kNone: return {};
  }
  return {};
}

void Casting::Cast(const std::string& name, Ms now) {
  Character& me = bodies_.me;
  const Spell* spell = setup_.FindSpell(name);
  if (spell == nullptr) {
    fights_.witness().Tried(now, name, "not in the scenario");
    fights_.Emit(EventKind::kCastRefused, now, name, "not in the scenario");
    return;
  }
  const Spell& s = *spell;
  if (me.dead) return Refuse(s, "dead", now);
  if (me.casting != nullptr) return Refuse(s, "already casting", now);
  const auto price_it = prices_.find(s.name);
  const Price price = price_it == prices_.end() ? Price{} : price_it->second;
  if (!price.learned) return Refuse(s, "not learned at this level", now);
  const bool free_of_gcd = OffTheGlobalCooldown(s);
  if (!free_of_gcd && now < me.gcd_until) return Refuse(s, "global cooldown", now);
  if (const auto cd = me.cooldown_until.find(s.name); cd != me.cooldown_until.end() && now < cd->second) {
    return Refuse(s, "cooldown", now);
  }
  if (!CastableInShape(s)) return Refuse(s, "not in this shape", now);
  const Effect* shape = EffectOf(s, EffectKind::kShape);
  const bool leaving = shape != nullptr && shape->aura == ShapeAura(me, setup_);
  double& pool = PaidFromOwnPower(s) ? me.own_power : me.power;
  const int cost = leaving ? 0 : price.cost;
  if (pool < cost) return Refuse(s, "not enough power", now);
  for (const auto& [item, count] : s.uses) {
    if (me.items[static_cast<int>(item)] < count) return Refuse(s, "missing item", now);
  }

  UnitRef target;
  if (const std::string why = Aim(s, &target); !why.empty()) return Refuse(s, why, now);
  if (EffectOf(s, EffectKind::kFinisher) != nullptr && (me.combo == 0 || !(me.combo_target == target))) {
    return Refuse(s, "no combo points", now);
  }
  if ((s.cast > 0 || s.channel > 0) && me.MovingFor(now, setup_.world.moving_refusal)) {
    return Refuse(s, "moving", now);
  }

  // Accepted: paid now, whatever comes of it.
  pool -= cost;
  for (const auto& [item, count] : s.uses) me.items[static_cast<int>(item)] -= count;
  if (!free_of_gcd) me.gcd_until = now + setup_.character.global_cooldown;
  if (price.cooldown > 0) me.cooldown_until[s.name] = now + price.cooldown;
  if (EffectOf(s, EffectKind::kWand) == nullptr) me.StopWand();
  fights_.witness().Tried(now, s.name, {});
  fights_.Emit(EventKind::kCast, now, s.name, {}, cost);

  if (s.cast > 0 || s.channel > 0) {
    me.casting = &s;
    me.channel = s.channel > 0;
    me.cast_start = now;
    me.cast_end = now + (s.channel > 0 ? s.channel : s.cast);
    me.cast_target = target;
    const Ms every = TickEvery(s);
    me.next_tick = every > 0 ? now + every : me.cast_end + 1;
    if (me.channel) ResolveSpell(s, target, now);  // a channel's auras go on at its start
    return;
  }
  ResolveSpell(s, target, now);
}

void Casting::StepSwing(Ms end) {
  Character& me = bodies_.me;
  if (me.swing == nullptr) return;
  const UnitRef self{UnitRef::kCharacter, 0};
  while (me.swing != nullptr && me.next_swing <= end) {
    if (me.dead || me.ghost || !bodies_.LivingCreature(me.target) ||
        bodies_.CreatureAt(me.target.index).state == Creature::kEvading) {
      me.swing = nullptr;
      return;
    }
    const Ms at = me.next_swing;
    me.next_swing += me.swing->every;
    // Out of reach, the swing waits for the target to come back.
    const Creature& c = bodies_.CreatureAt(me.target.index);
    if (Distance(me.pos, c.pos) <= setup_.world.melee_range + kReachSlack) {
      fights_.Damage(me.target, me.swing->amount, self, at);
    }
  }
}

void Casting::StepShots(Ms end) {
  Character& me = bodies_.me;
  if (me.wand == nullptr || me.dead) return;
  if (!bodies_.LivingCreature(me.wand_target) || bodies_.CreatureAt(me.wand_target.index).state == Creature::kEvading) {
    me.StopWand();
    return;
  }
  const Creature& c = bodies_.CreatureAt(me.wand_target.index);
  for (const Effect& e : me.wand->effects) {
    if (e.kind != EffectKind::kWand) continue;
    while (me.wand != nullptr && me.next_shot <= end) {
      const double d = Distance(me.pos, c.pos);
      if (d > me.wand->range) {
        me.StopWand();
        break;
      }
      // Too close, the shot waits.
      if (d >= me.wand->min_range) fights_.Damage(me.wand_target, e.amount, {UnitRef::kCharacter, 0}, me.next_shot);
      me.next_shot += e.every;
    }
  }
}

void Casting::StepCast(Ms now, Ms end) {
  Character& me = bodies_.me;
  if (me.casting == nullptr) return;
  const Spell& s = *me.casting;
  if (s.target == SpellTarget::kEnemy && !bodies_.LivingCreature(me.cast_target)) {
    me.casting = nullptr;  // the target died under the spell
    return;
  }
  if (me.channel) {
    const Ms every = TickEvery(s);
    while (me.casting != nullptr && every > 0 && me.next_tick <= std::min(end, me.cast_end)) {
      const Ms at = me.next_tick;
      me.next_tick += every;
      ChannelTick(at);
    }
    if (me.casting != nullptr && end >= me.cast_end) me.casting = nullptr;
    return;
  }
  if (end >= me.cast_end) {
    me.casting = nullptr;
    ResolveSpell(s, me.cast_target, std::max(now, me.cast_end));
  }
}

void Casting::ChannelTick(Ms now) {
  Character& me = bodies_.me;
  Pet& pet = bodies_.pet;
  const Spell& s = *me.casting;
  const UnitRef target = me.cast_target;
  for (const Effect& e : s.effects) {
    if (me.casting == nullptr) return;  // the target died at the last tick
    switch (e.kind) {
      case EffectKind::kDrain:
        fights_.Damage(target, e.amount, {UnitRef::kCharacter, 0}, now);
        me.health = std::min(me.max_health, me.health + e.amount);
        break;
      case EffectKind::kDrainPower: {
        Body* b = bodies_.Of(target);
        if (b == nullptr) break;
        const double taken = std::min(b->power, e.amount);
        b->power -= taken;
        me.power = std::min(me.max_power, me.power + taken);
        if (target.kind == UnitRef::kCreature) fights_.Damage(target, 0, {UnitRef::kCharacter, 0}, now);
        break;
      }
      case EffectKind::kTransfer:
        if (!pet.present) break;
        me.health = std::max(1.0, me.health - e.amount);
        pet.health = std::min(pet.max_health, pet.health + e.amount);
        break;
      default: break;
    }
  }
}

void Casting::ResolveSpell(const Spell& s, UnitRef target, Ms now) {
  Character& me = bodies_.me;
  Pet& pet = bodies_.pet;
  const UnitRef self{UnitRef::kCharacter, 0};
  for (const Effect& e : s.effects) {
    if (me.dead) return;
    Body* on_target = bodies_.Of(target);
    switch (e.kind) {
      case EffectKind::kDamage:
        if (bodies_.LivingCreature(target)) fights_.Damage(target, e.amount, self, now);
        break;
      case EffectKind::kDot:
        if (bodies_.LivingCreature(target) && on_target != nullptr) {
          on_target->Put({e.aura, true, now + e.duration, EffectKind::kDot, e.amount, e.every, now + e.every});
          fights_.Damage(target, 0, self, now);  // the creature notices who cursed it
        }
        break;
      case EffectKind::kHeal: me.health = std::min(me.max_health, me.health + e.amount); break;
      case EffectKind::kHot:
        me.Put({e.aura, false, now + e.duration, EffectKind::kHot, e.amount, e.every, now + e.every});
        break;
      case EffectKind::kPower: me.power = std::min(me.max_power, me.power + e.amount); break;
      case EffectKind::kShape: TakeShape(me, setup_, setup_.FindShape(e.aura)); break;
      case EffectKind::kCombo:
        if (bodies_.LivingCreature(target)) {
          if (!(me.combo_target == target)) me.combo = 0;
          me.combo_target = target;
          me.combo = std::min(5, me.combo + Whole(e.amount));
        }
        break;
      case EffectKind::kFinisher:
        if (bodies_.LivingCreature(target)) {
          const int points = me.combo;
          me.combo = 0;
          fights_.Damage(target, e.amount * points, self, now);
        }
        break;
      case EffectKind::kAttack:
        if (me.swing == nullptr) me.next_swing = now;  // a swing under way keeps its pace
        me.swing = &e;
        break;
      case EffectKind::kStun:
        if (bodies_.LivingCreature(target) && on_target != nullptr) {
          Creature& c = bodies_.CreatureAt(target.index);
          c.stun_until = now + e.duration;
          c.Put({e.aura, true, now + e.duration});
          fights_.Damage(target, 0, self, now);
        }
        break;
      case EffectKind::kFeign:
        me.Put({e.aura, false, now + e.duration, EffectKind::kFeign});
        for (Creature& c : bodies_.creatures) {
          if (c.state != Creature::kEngaged || c.victim.kind != UnitRef::kCharacter) continue;
          if (pet.present) {
            c.victim = {UnitRef::kPet, 0};
          } else {
            Fights::Evade(c);
          }
        }
        break;
      case EffectKind::kFeed:
        if (pet.present) pet.Put({e.aura, false, now + e.duration, EffectKind::kFeed, e.amount});
        break;
      case EffectKind::kInterrupt:
        if (bodies_.LivingCreature(target)) {
          Creature& c = bodies_.CreatureAt(target.index);
          if (c.cast_end > 0) {
            c.cast_end = 0;
            c.next_cast = now + setup_.creatures[static_cast<std::size_t>(c.kind)].spell_every;
          }
          fights_.Damage(target, 0, self, now);
        }
        break;
      case EffectKind::kPetHeal:
        if (pet.present) {
          pet.Put({e.aura, false, now + e.duration, EffectKind::kPetHeal, e.amount, e.every, now + e.every});
        }
        break;
      case EffectKind::kShield: me.Put({e.aura, false, now + e.duration, EffectKind::kShield, e.amount}); break;
      case EffectKind::kAura: {
        Body* on = e.on == Who::kSelf ? &me : e.on == Who::kPet ? bodies_.Of({UnitRef::kPet, 0}) : on_target;
        const bool debuff = e.on == Who::kTarget && target.kind == UnitRef::kCreature;
        if (on != nullptr) on->Put({e.aura, debuff, now + e.duration});
        break;
      }
      case EffectKind::kSummon:
        pet.present = true;
        pet.health = pet.max_health;
        pet.power = pet.max_power;
        pet.pos = me.pos;
        pet.target = -1;
        pet.auras.clear();
        break;
      case EffectKind::kDrink:
      case EffectKind::kEat: me.Put({e.aura, false, now + e.duration, e.kind, e.amount}); break;
      case EffectKind::kWand:
        if (me.wand != nullptr) {
          me.StopWand();  // the key toggles the shot
        } else if (bodies_.LivingCreature(target)) {
          me.wand = &s;
          me.wand_target = target;
          me.next_shot = now;
        }
        break;
      case EffectKind::kFear:
        if (bodies_.LivingCreature(target) && on_target != nullptr) {
          Creature& c = bodies_.CreatureAt(target.index);
          c.fear_until = now + e.duration;
          c.Put({e.aura, true, now + e.duration});
          fights_.Damage(target, 0, self, now);
        }
        break;
      case EffectKind::kLifeTap:
        me.health = std::max(1.0, me.health - e.amount);
        me.power = std::min(me.max_power, me.power + e.amount2);
        break;
      case EffectKind::kAssist:
        if (pet.present && pet.target >= 0) {
          fights_.SetTarget({UnitRef::kCreature, pet.target}, "pet's assist", now);
        }
        break;
      case EffectKind::kCreate: {
        int& count = me.items[static_cast<int>(e.item)];
        count += static_cast<int>(e.amount);
        if (e.item == Item::kSoulShard || e.item == Item::kHealthstone || e.item == Item::kManaGem) {
          count = std::min(count, setup_.item_cap);
        }
        break;
      }
      case EffectKind::kDrain:
      case EffectKind::kDrainPower:
      case EffectKind::kTransfer:
      case EffectKind::kShardOnKill:
      case EffectKind::kNone: break;
    }
  }
}

}  // namespace pellam::sim
