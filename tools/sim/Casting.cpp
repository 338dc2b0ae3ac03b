// Casting: what the game checks before a spell goes off, and what each effect does.
//
// A cast is refused when the character is dead or already casting, when the
// global cooldown or the spell's own cooldown runs, when her power does not
// cover the cost of her rank or she lacks an item it uses, when a spell aimed
// at an enemy has no living one targeted, when it is out of range (the game
// then says so: the add-on's out-of-range flag) or not in front of her (the
// add-on's turn flag), and when a spell with a cast or channel time is started
// while she walks. Moving interrupts casts and channels; casting any other
// spell stops the repeating shot.
#include <algorithm>

#include "sim/Plane.h"
#include "sim/World.h"

namespace pellam::sim {
namespace {

bool OnlyNothing(const Spell& spell) {
  return std::all_of(spell.effects.begin(), spell.effects.end(),
                     [](const Effect& e) { return e.kind == EffectKind::kNone; });
}

bool IsWand(const Spell& spell) {
  return std::any_of(spell.effects.begin(), spell.effects.end(),
                     [](const Effect& e) { return e.kind == EffectKind::kWand; });
}

bool Ticks(const Effect& e) {
  return e.kind == EffectKind::kDrain || e.kind == EffectKind::kDrainPower || e.kind == EffectKind::kTransfer;
}

}  // namespace

void World::Refuse(const Spell& spell, const std::string& why, Ms now) {
  Emit(EventKind::kCastRefused, now, spell.name, why);
}

void World::StopWand() {
  me_.wand = nullptr;
  me_.wand_target = {};
}

void World::Cast(const std::string& name, Ms now) {
  const Spell* spell = scenario_.FindSpell(name);
  if (spell == nullptr) {
    Emit(EventKind::kCastRefused, now, name, "not in the scenario");
    return;
  }
  const Spell& s = *spell;
  if (me_.dead) return Refuse(s, "dead", now);
  if (me_.casting != nullptr) return Refuse(s, "already casting", now);
  const auto price_it = prices_.find(s.name);
  const Price price = price_it == prices_.end() ? Price{} : price_it->second;
  if (!price.learned) return Refuse(s, "not learned at this level", now);
  const bool nothing = OnlyNothing(s);
  if (!nothing && now < me_.gcd_until) return Refuse(s, "global cooldown", now);
  if (const auto cd = me_.cooldown_until.find(s.name); cd != me_.cooldown_until.end() && now < cd->second) {
    return Refuse(s, "cooldown", now);
  }
  if (me_.power < price.cost) return Refuse(s, "not enough power", now);
  for (const auto& [item, count] : s.uses) {
    if (me_.items[static_cast<int>(item)] < count) return Refuse(s, "missing item", now);
  }

  UnitRef target;
  switch (s.target) {
    case SpellTarget::kEnemy: {
      if (!LivingCreature(me_.target)) return Refuse(s, "no enemy targeted", now);
      const Creature& c = creatures_[static_cast<std::size_t>(me_.target.index)];
      if (c.state == Creature::kEvading) return Refuse(s, "target evading", now);
      if (Distance(me_.pos, c.pos) > s.range) {
        me_.out_of_range = true;
        return Refuse(s, "out of range", now);
      }
      if (!InFront(me_.pos, me_.facing, c.pos, scenario_.world.front_arc)) {
        me_.turn_needed = true;
        return Refuse(s, "target not in front", now);
      }
      target = me_.target;
      break;
    }
    case SpellTarget::kPet:
      if (!pet_.present) return Refuse(s, "no pet", now);
      target = {UnitRef::kPet, 0};
      break;
    case SpellTarget::kSelf:
      target = {UnitRef::kCharacter, 0};
      break;
    case SpellTarget::kNone:
      break;
  }
  if ((s.cast > 0 || s.channel > 0) && Moving()) return Refuse(s, "moving", now);

  // Accepted: paid now, whatever comes of it.
  me_.power -= price.cost;
  for (const auto& [item, count] : s.uses) me_.items[static_cast<int>(item)] -= count;
  if (!nothing) me_.gcd_until = now + scenario_.character.global_cooldown;
  if (price.cooldown > 0) me_.cooldown_until[s.name] = now + price.cooldown;
  if (!IsWand(s)) StopWand();
  Emit(EventKind::kCast, now, s.name, {}, price.cost);

  if (s.cast > 0 || s.channel > 0) {
    me_.casting = &s;
    me_.channel = s.channel > 0;
    me_.cast_start = now;
    me_.cast_end = now + (s.channel > 0 ? s.channel : s.cast);
    me_.cast_target = target;
    Ms every = 0;
    for (const Effect& e : s.effects) {
      if (Ticks(e) && (every == 0 || e.every < every)) every = e.every;
    }
    me_.next_tick = every > 0 ? now + every : me_.cast_end + 1;
    if (me_.channel) ResolveSpell(s, target, now);  // a channel's auras go on at its start
    return;
  }
  ResolveSpell(s, target, now);
}

void World::StepCasting(Ms now, Ms end) {
  if (me_.casting == nullptr) return;
  const Spell& s = *me_.casting;
  if (s.target == SpellTarget::kEnemy && !LivingCreature(me_.cast_target)) {
    me_.casting = nullptr;  // the target died under the spell
    return;
  }
  if (me_.channel) {
    Ms every = 0;
    for (const Effect& e : s.effects) {
      if (Ticks(e) && (every == 0 || e.every < every)) every = e.every;
    }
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
        if (pet_.present && pet_.target >= 0) me_.target = {UnitRef::kCreature, pet_.target};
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
