// Casting: what the game checks before a spell goes off, and what each effect does.
//
// A cast is refused when the character is dead or already casting, when the
// global cooldown or the spell's own cooldown runs, when she is in a shape the
// spell is not cast in, when her power does not cover the cost of her rank or
// she lacks an item it uses, when a spell aimed at an enemy has no living one
// targeted, when it is out of range (the game then says so: the add-on's
// out-of-range flag), too close for a ranged attack (the too-close flag) or
// not in front of her (the turn flag), when a finisher finds no combo point
// on its target, and when a spell with a cast or channel time is started
// while she walks. Moving interrupts casts and channels; casting any other
// spell stops the repeating shot (not the melee swing).
//
// A shape change is paid from her own power, even from another shape, and
// the spell of the shape she is in leaves it, for nothing.
#include <algorithm>

#include "sim/Plane.h"
#include "sim/World.h"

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

void World::Refuse(const Spell& spell, const std::string& why, Ms now) {
  witness_.Tried(now, spell.name, why);
  Emit(EventKind::kCastRefused, now, spell.name, why);
}

bool World::CastableInShape(const Spell& s) const {
  if (EffectOf(s, EffectKind::kShape) != nullptr || s.any_shape) return true;
  return s.shapes.empty() ? me_.shape < 0 : std::find(s.shapes.begin(), s.shapes.end(), ShapeAura()) != s.shapes.end();
}

bool World::PaidFromOwnPower(const Spell& s) const {
  return EffectOf(s, EffectKind::kShape) != nullptr && me_.shape >= 0;
}

bool World::PowerShort() const {
  bool any = false;
  for (const std::string& name : combat_.spells) {
    const Spell* s = scenario_.FindSpell(name);
    const auto price = prices_.find(name);
    if (s == nullptr || price == prices_.end() || !price->second.learned || price->second.cost <= 0) continue;
    if (!CastableInShape(*s)) continue;
    const Effect* shape = EffectOf(*s, EffectKind::kShape);
    if (shape != nullptr && shape->aura == ShapeAura()) continue;  // leaving the shape is free
    any = true;
    if ((PaidFromOwnPower(*s) ? me_.own_power : me_.power) >= price->second.cost) return false;
  }
  return any;
}

void World::StopWand() {
  me_.wand = nullptr;
  me_.wand_target = {};
}

std::string World::Aim(const Spell& s, UnitRef* target) {
  switch (s.target) {
    case SpellTarget::kEnemy: {
      if (!LivingCreature(me_.target)) return "no enemy targeted";
      const Creature& c = creatures_[static_cast<std::size_t>(me_.target.index)];
      if (c.state == Creature::kEvading) return "target evading";
      const double d = Distance(me_.pos, c.pos);
      if (d > s.range) {
        me_.out_of_range = true;
        return "out of range";
      }
      if (d < s.min_range) {
        me_.too_close = true;
        return "too close";
      }
      if (!InFront(me_.pos, me_.facing, c.pos, scenario_.world.front_arc)) {
        me_.turn_needed = true;
        return "target not in front";
      }
      if (Blocked(me_.pos, c.pos)) return "not in line of sight";
      *target = me_.target;
      return {};
    }
    case SpellTarget::kPet:
      if (!pet_.present) return "no pet";
      *target = {UnitRef::kPet, 0};
      return {};
    case SpellTarget::kFriend:
      // A friendly spell without a friend targeted goes on herself.
      *target = me_.target.kind == UnitRef::kMember ? me_.target : UnitRef{UnitRef::kCharacter, 0};
      return {};
    case SpellTarget::kSelf:
      *target = {UnitRef::kCharacter, 0};
      return {};
    case SpellTarget::kNone:
      return {};
  }
  return {};
}

void World::Cast(const std::string& name, Ms now) {
  const Spell* spell = scenario_.FindSpell(name);
  if (spell == nullptr) {
    witness_.Tried(now, name, "not in the scenario");
    Emit(EventKind::kCastRefused, now, name, "not in the scenario");
    return;
  }
  const Spell& s = *spell;
  if (me_.dead) return Refuse(s, "dead", now);
  if (me_.casting != nullptr) return Refuse(s, "already casting", now);
  const auto price_it = prices_.find(s.name);
  const Price price = price_it == prices_.end() ? Price{} : price_it->second;
  if (!price.learned) return Refuse(s, "not learned at this level", now);
  const bool free_of_gcd = OffTheGlobalCooldown(s);
  if (!free_of_gcd && now < me_.gcd_until) return Refuse(s, "global cooldown", now);
  if (const auto cd = me_.cooldown_until.find(s.name); cd != me_.cooldown_until.end() && now < cd->second) {
    return Refuse(s, "cooldown", now);
  }
  if (!CastableInShape(s)) return Refuse(s, "not in this shape", now);
  const Effect* shape = EffectOf(s, EffectKind::kShape);
  const bool leaving = shape != nullptr && shape->aura == ShapeAura();
  double& pool = PaidFromOwnPower(s) ? me_.own_power : me_.power;
  const int cost = leaving ? 0 : price.cost;
  if (pool < cost) return Refuse(s, "not enough power", now);
  for (const auto& [item, count] : s.uses) {
    if (me_.items[static_cast<int>(item)] < count) return Refuse(s, "missing item", now);
  }

  UnitRef target;
  if (const std::string why = Aim(s, &target); !why.empty()) return Refuse(s, why, now);
  if (EffectOf(s, EffectKind::kFinisher) != nullptr && (me_.combo == 0 || !(me_.combo_target == target))) {
    return Refuse(s, "no combo points", now);
  }
  if ((s.cast > 0 || s.channel > 0) && MovedLongEnough(now)) return Refuse(s, "moving", now);

  // Accepted: paid now, whatever comes of it.
  pool -= cost;
  for (const auto& [item, count] : s.uses) me_.items[static_cast<int>(item)] -= count;
  if (!free_of_gcd) me_.gcd_until = now + scenario_.character.global_cooldown;
  if (price.cooldown > 0) me_.cooldown_until[s.name] = now + price.cooldown;
  if (EffectOf(s, EffectKind::kWand) == nullptr) StopWand();
  witness_.Tried(now, s.name, {});
  Emit(EventKind::kCast, now, s.name, {}, cost);

  if (s.cast > 0 || s.channel > 0) {
    me_.casting = &s;
    me_.channel = s.channel > 0;
    me_.cast_start = now;
    me_.cast_end = now + (s.channel > 0 ? s.channel : s.cast);
    me_.cast_target = target;
    const Ms every = TickEvery(s);
    me_.next_tick = every > 0 ? now + every : me_.cast_end + 1;
    if (me_.channel) ResolveSpell(s, target, now);  // a channel's auras go on at its start
    return;
  }
  ResolveSpell(s, target, now);
}

void World::StepSwing(Ms end) {
  if (me_.swing == nullptr) return;
  const UnitRef me{UnitRef::kCharacter, 0};
  while (me_.swing != nullptr && me_.next_swing <= end) {
    if (me_.dead || me_.ghost || !LivingCreature(me_.target) ||
        creatures_[static_cast<std::size_t>(me_.target.index)].state == Creature::kEvading) {
      me_.swing = nullptr;
      return;
    }
    const Ms at = me_.next_swing;
    me_.next_swing += me_.swing->every;
    // Out of reach, the swing waits for the target to come back.
    const Creature& c = creatures_[static_cast<std::size_t>(me_.target.index)];
    if (Distance(me_.pos, c.pos) <= scenario_.world.melee_range + kReachSlack) {
      Damage(me_.target, me_.swing->amount, me, at);
    }
  }
}

void World::StepCasting(Ms now, Ms end) {
  if (me_.casting == nullptr) return;
  const Spell& s = *me_.casting;
  if (s.target == SpellTarget::kEnemy && !LivingCreature(me_.cast_target)) {
    me_.casting = nullptr;  // the target died under the spell
    return;
  }
  if (me_.channel) {
    const Ms every = TickEvery(s);
    while (me_.casting != nullptr && every > 0 && me_.next_tick <= std::min(end, me_.cast_end)) {
      const Ms at = me_.next_tick;
      me_.next_tick += every;
      ChannelTick(at);
    }
    if (me_.casting != nullptr && end >= me_.cast_end) me_.casting = nullptr;
    return;
  }
  if (end >= me_.cast_end) {
    me_.casting = nullptr;
    ResolveSpell(s, me_.cast_target, std::max(now, me_.cast_end));
  }
}

void World::ChannelTick(Ms now) {
  const Spell& s = *me_.casting;
  const UnitRef target = me_.cast_target;
  for (const Effect& e : s.effects) {
    if (me_.casting == nullptr) return;  // the target died at the last tick
    switch (e.kind) {
      case EffectKind::kDrain:
        Damage(target, e.amount, {UnitRef::kCharacter, 0}, now);
        me_.health = std::min(me_.max_health, me_.health + e.amount);
        break;
      case EffectKind::kDrainPower: {
        Body* b = BodyOf(target);
        if (b == nullptr) break;
        const double taken = std::min(b->power, e.amount);
        b->power -= taken;
        me_.power = std::min(me_.max_power, me_.power + taken);
        if (target.kind == UnitRef::kCreature) Damage(target, 0, {UnitRef::kCharacter, 0}, now);
        break;
      }
      case EffectKind::kTransfer:
        if (!pet_.present) break;
        me_.health = std::max(1.0, me_.health - e.amount);
        pet_.health = std::min(pet_.max_health, pet_.health + e.amount);
        break;
      default:
        break;
    }
  }
}

void World::ResolveSpell(const Spell& s, UnitRef target, Ms now) {
  const UnitRef me{UnitRef::kCharacter, 0};
  for (const Effect& e : s.effects) {
    if (me_.dead) return;
    Body* on_target = BodyOf(target);
    switch (e.kind) {
      case EffectKind::kDamage:
        if (LivingCreature(target)) Damage(target, e.amount, me, now);
        break;
      case EffectKind::kDot:
        if (LivingCreature(target) && on_target != nullptr) {
          on_target->Put({e.aura, true, now + e.duration, EffectKind::kDot, e.amount, e.every, now + e.every});
          Damage(target, 0, me, now);  // the creature notices who cursed it
        }
        break;
      case EffectKind::kHeal:
        me_.health = std::min(me_.max_health, me_.health + e.amount);
        break;
      case EffectKind::kHot:
        me_.Put({e.aura, false, now + e.duration, EffectKind::kHot, e.amount, e.every, now + e.every});
        break;
      case EffectKind::kPower:
        me_.power = std::min(me_.max_power, me_.power + e.amount);
        break;
      case EffectKind::kShape:
        TakeShape(scenario_.FindShape(e.aura));
        break;
      case EffectKind::kCombo:
        if (LivingCreature(target)) {
          if (!(me_.combo_target == target)) me_.combo = 0;
          me_.combo_target = target;
          me_.combo = std::min(5, me_.combo + Whole(e.amount));
        }
        break;
      case EffectKind::kFinisher:
        if (LivingCreature(target)) {
          const int points = me_.combo;
          me_.combo = 0;
          Damage(target, e.amount * points, me, now);
        }
        break;
      case EffectKind::kAttack:
        if (me_.swing == nullptr) me_.next_swing = now;  // a swing under way keeps its pace
        me_.swing = &e;
        break;
      case EffectKind::kStun:
        if (LivingCreature(target) && on_target != nullptr) {
          Creature& c = creatures_[static_cast<std::size_t>(target.index)];
          c.stun_until = now + e.duration;
          c.Put({e.aura, true, now + e.duration});
          Damage(target, 0, me, now);
        }
        break;
      case EffectKind::kFeign:
        me_.Put({e.aura, false, now + e.duration, EffectKind::kFeign});
        for (Creature& c : creatures_) {
          if (c.state != Creature::kEngaged || c.victim.kind != UnitRef::kCharacter) continue;
          if (pet_.present) {
            c.victim = {UnitRef::kPet, 0};
          } else {
            Evade(c);
          }
        }
        break;
      case EffectKind::kFeed:
        if (pet_.present) pet_.Put({e.aura, false, now + e.duration, EffectKind::kFeed, e.amount});
        break;
      case EffectKind::kInterrupt:
        if (LivingCreature(target)) {
          Creature& c = creatures_[static_cast<std::size_t>(target.index)];
          if (c.cast_end > 0) {
            c.cast_end = 0;
            c.next_cast = now + scenario_.creatures[static_cast<std::size_t>(c.kind)].spell_every;
          }
          Damage(target, 0, me, now);
        }
        break;
      case EffectKind::kPetHeal:
        if (pet_.present) {
          pet_.Put({e.aura, false, now + e.duration, EffectKind::kPetHeal, e.amount, e.every, now + e.every});
        }
        break;
      case EffectKind::kShield:
        me_.Put({e.aura, false, now + e.duration, EffectKind::kShield, e.amount});
        break;
      case EffectKind::kAura: {
        Body* on = e.on == Who::kSelf ? &me_ : e.on == Who::kPet ? BodyOf({UnitRef::kPet, 0}) : on_target;
        const bool debuff = e.on == Who::kTarget && target.kind == UnitRef::kCreature;
        if (on != nullptr) on->Put({e.aura, debuff, now + e.duration});
        break;
      }
      case EffectKind::kSummon:
        pet_.present = true;
        pet_.health = pet_.max_health;
        pet_.power = pet_.max_power;
        pet_.pos = me_.pos;
        pet_.target = -1;
        pet_.auras.clear();
        break;
      case EffectKind::kDrink:
      case EffectKind::kEat:
        me_.Put({e.aura, false, now + e.duration, e.kind, e.amount});
        break;
      case EffectKind::kWand:
        if (me_.wand != nullptr) {
          StopWand();  // the key toggles the shot
        } else if (LivingCreature(target)) {
          me_.wand = &s;
          me_.wand_target = target;
          me_.next_shot = now;
        }
        break;
      case EffectKind::kFear:
        if (LivingCreature(target) && on_target != nullptr) {
          Creature& c = creatures_[static_cast<std::size_t>(target.index)];
          c.fear_until = now + e.duration;
          c.Put({e.aura, true, now + e.duration});
          Damage(target, 0, me, now);
        }
        break;
      case EffectKind::kLifeTap:
        me_.health = std::max(1.0, me_.health - e.amount);
        me_.power = std::min(me_.max_power, me_.power + e.amount2);
        break;
      case EffectKind::kAssist:
        if (pet_.present && pet_.target >= 0) SetTarget({UnitRef::kCreature, pet_.target}, "pet's assist", now);
        break;
      case EffectKind::kCreate: {
        int& count = me_.items[static_cast<int>(e.item)];
        count += static_cast<int>(e.amount);
        if (e.item == Item::kSoulShard || e.item == Item::kHealthstone || e.item == Item::kManaGem) {
          count = std::min(count, scenario_.radix - 1);  // one digit on the inventory line
        }
        break;
      }
      case EffectKind::kDrain:
      case EffectKind::kDrainPower:
      case EffectKind::kTransfer:
      case EffectKind::kShardOnKill:
      case EffectKind::kNone:
        break;
    }
  }
}

}  // namespace pellam::sim
