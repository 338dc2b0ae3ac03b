#include "sim/world/Fights.h"

#include <algorithm>
#include <memory>

#include "sim/world/Plane.h"
#include "sim/world/Shapes.h"

namespace pellam::sim {

void Fights::Emit(EventKind kind, Ms t, std::string what, std::string detail, double amount) {
  Event e;
  e.t = t;
  e.kind = kind;
  e.what = std::move(what);
  e.detail = std::move(detail);
  e.amount = amount;
  e.at = bodies_.me.pos;
  events_.OnEvent(e);
}

void Fights::Engage(Creature& c, UnitRef attacker, Ms now) {
  c.state = Creature::kEngaged;
  c.victim = attacker.kind == UnitRef::kPet ? attacker : UnitRef{UnitRef::kCharacter, 0};
  c.next_attack = now;
  c.next_cast = now;
}

void Fights::Evade(Creature& c) {
  c.state = Creature::kEvading;
  c.victim = {};
  c.health = c.max_health;
  c.auras.clear();
  c.fear_until = c.stun_until = 0;
  c.cast_end = 0;
  c.tagged = false;
}

void Fights::StepAuras(Body& body, UnitRef who, Ms end) {
  for (std::size_t i = 0; i < body.auras.size(); ++i) {
    Aura& a = body.auras[i];
    if (a.every <= 0) continue;
    while (a.next_tick <= end && (a.ends == 0 || a.next_tick <= a.ends)) {
      const Ms at = a.next_tick;
      a.next_tick += a.every;
      if (a.kind == EffectKind::kDot) {
        const double amount = a.amount;
        Damage(who, amount, {UnitRef::kCharacter, 0}, at);
        if (i >= body.auras.size()) return;  // the holder died and lost its auras
      } else if (a.kind == EffectKind::kPetHeal || a.kind == EffectKind::kHot) {
        body.health = std::min(body.max_health, body.health + a.amount);
      }
    }
  }
  // A feeding that has run its time makes the pet happier.
  if (who.kind == UnitRef::kPet) {
    Pet& pet = bodies_.pet;
    for (const Aura& a : body.auras) {
      if (a.kind == EffectKind::kFeed && a.ends <= end) pet.happiness = std::min(3, pet.happiness + Whole(a.amount));
    }
  }
  body.auras.erase(std::remove_if(body.auras.begin(), body.auras.end(),
                                  [end](const Aura& a) { return a.ends != 0 && a.ends <= end; }),
                   body.auras.end());
}

void Fights::Damage(UnitRef victim, double amount, UnitRef source, Ms now) {
  Character& me = bodies_.me;
  if (victim.kind == UnitRef::kCreature) {
    Creature& c = bodies_.CreatureAt(victim.index);
    if (c.state == Creature::kDead || c.state == Creature::kGone || c.state == Creature::kEvading) return;
    if (source.kind == UnitRef::kCharacter || source.kind == UnitRef::kPet || source.kind == UnitRef::kMember) {
      c.tagged = true;
    }
    c.health -= amount;
    if (amount > 0) {
      EmitHit(victim, source, amount, now);
      if (const ShapeKind* shape = ShapeOf(me, setup_); source.kind == UnitRef::kCharacter && shape != nullptr) {
        GainShapePower(me, shape->power_per_hit_dealt);
      }
    }
    if (c.health <= 0) {
      Kill(victim.index, now);
      return;
    }
    if (c.state == Creature::kIdle) Engage(c, source, now);
    return;
  }
  if (victim.kind == UnitRef::kCharacter) {
    if (me.dead) return;
    for (Aura& a : me.auras) {
      if (a.kind != EffectKind::kShield || amount <= 0) continue;
      const double absorbed = std::min(a.amount, amount);
      a.amount -= absorbed;
      amount -= absorbed;
    }
    me.auras.erase(std::remove_if(me.auras.begin(), me.auras.end(),
                                  [](const Aura& a) { return a.kind == EffectKind::kShield && a.amount <= 0; }),
                   me.auras.end());
    if (const ShapeKind* shape = ShapeOf(me, setup_); shape != nullptr && amount > 0) {
      amount *= shape->damage_taken;
      GainShapePower(me, shape->power_per_hit_taken);
    }
    me.health -= amount;
    if (source.kind == UnitRef::kCreature) {
      witness_.Struck(now, bodies_.NameOf(source), amount, bodies_.HasLivingTarget());
    }
    EmitHit(victim, source, amount, now);
    if (me.health <= 0) Die(now);
    return;
  }
  Pet& pet = bodies_.pet;
  if (victim.kind == UnitRef::kPet && pet.present) {
    pet.health -= amount;
    EmitHit(victim, source, amount, now);
    if (pet.health <= 0) {
      pet.present = false;
      pet.health = 0;
      pet.target = -1;
      pet.auras.clear();
    }
  }
}

void Fights::EmitHit(UnitRef victim, UnitRef source, double amount, Ms now) {
  Event e;
  e.t = now;
  e.kind = EventKind::kHit;
  e.target = bodies_.NameOf(victim);
  e.by = bodies_.NameOf(source);
  e.amount = amount;
  e.at = bodies_.me.pos;
  events_.OnEvent(e);
}

void Fights::EmitTargeted(Named from, Named to, const char* why, Ms now) {
  Event e;
  e.t = now;
  e.kind = EventKind::kTargeted;
  e.from = std::move(from);
  e.target = std::move(to);
  e.detail = why;
  e.at = bodies_.me.pos;
  events_.OnEvent(e);
}

void Fights::SetTarget(UnitRef to, const char* why, Ms now) {
  Character& me = bodies_.me;
  if (to == me.target) return;
  Named from = bodies_.NameOf(me.target);
  me.target = to;
  EmitTargeted(std::move(from), bodies_.NameOf(to), why, now);
}

void Fights::Kill(int index, Ms now) {
  Character& me = bodies_.me;
  Creature& c = bodies_.CreatureAt(index);
  // Her target stays on the corpse; she has no living one now.
  if (me.target == UnitRef{UnitRef::kCreature, index}) {
    EmitTargeted(bodies_.NameOf(me.target), {c.name, c.id, true}, "died", now);
  }
  c.state = Creature::kDead;
  c.health = 0;
  c.auras.clear();
  c.victim = {};
  c.corpse_until = now + setup_.world.corpse_time;
  c.respawn_at = now + setup_.creatures[static_cast<std::size_t>(c.kind)].respawn;
  const UnitRef who{UnitRef::kCreature, index};
  if (me.casting != nullptr && me.cast_target == who) {
    // A soul drained at the moment of death fills a shard.
    for (const Effect& e : me.casting->effects) {
      if (me.channel && e.kind == EffectKind::kShardOnKill) {
        int& shards = me.items[static_cast<int>(Item::kSoulShard)];
        shards = std::min(shards + 1, setup_.item_cap);
      }
    }
    me.casting = nullptr;
  }
  if (me.wand_target == who) me.StopWand();
  if (me.combo_target == who) me.combo = 0;
  for (Member& m : bodies_.members) {
    if (m.target == index) m.target = -1;
  }
  if (bodies_.pet.target == index) bodies_.pet.target = -1;
  if (c.tagged) {
    Event e;
    e.t = now;
    e.kind = EventKind::kKill;
    e.what = c.name;
    e.at = c.pos;  // where it fell
    events_.OnEvent(e);
  }
}

void Fights::Die(Ms now) {
  Character& me = bodies_.me;
  me.dead = true;
  me.health = 0;
  me.corpse = me.pos;
  me.casting = nullptr;
  me.approaching = false;
  me.coast_until = 0;
  LeaveShape(me, setup_);
  me.auras.clear();
  me.loot_corpse = -1;
  me.loot_open = false;
  me.swing = nullptr;
  me.combo = 0;
  me.StopWand();
  // The pet goes with its master, and the creatures give up the fight.
  Pet& pet = bodies_.pet;
  pet.present = false;
  pet.target = -1;
  pet.auras.clear();
  for (Creature& c : bodies_.creatures) {
    if (c.state == Creature::kEngaged) Evade(c);
  }
  // Why she died, from what the world saw of her last seconds.
  auto evidence = std::make_shared<DeathEvidence>(witness_.Judge(now, has_combat_rules_, bodies_.HasLivingTarget()));
  Event e;
  e.t = now;
  e.kind = EventKind::kDeath;
  e.what = me.name;
  e.at = me.pos;
  e.death = std::move(evidence);
  events_.OnEvent(e);
}

}  // namespace pellam::sim
