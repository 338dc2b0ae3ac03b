#include "sim/world/Wildlife.h"

#include <algorithm>
#include <string>

#include "sim/world/Plane.h"

namespace pellam::sim {
namespace {

constexpr double kEvadeSpeedFactor = 1.5;
constexpr double kFleeSpeedFactor = 0.5;

}  // namespace

void Wildlife::Populate() {
  numbers_.assign(setup_.creatures.size(), 1);
  std::vector<Creature>& creatures = bodies_.creatures;
  for (std::size_t k = 0; k < setup_.creatures.size(); ++k) {
    const CreatureKind& kind = setup_.creatures[k];
    for (std::size_t a = 0; a < kind.spawns.size(); ++a) {
      for (int n = 0; n < kind.spawns[a].count; ++n) {
        Creature creature;
        creature.kind = static_cast<int>(k);
        creature.area = static_cast<int>(a);
        creatures.push_back(creature);
      }
    }
  }
  for (Creature& creature : creatures) Spawn(creature, 0);
}

void Wildlife::Spawn(Creature& c, Ms now) {
  const CreatureKind& kind = setup_.creatures[static_cast<std::size_t>(c.kind)];
  const SpawnArea& area = kind.spawns[static_cast<std::size_t>(c.area)];
  Point p;
  do {  // a uniform point of the disc
    const double dx = area.radius * (2 * random_.Unit() - 1);
    const double dy = area.radius * (2 * random_.Unit() - 1);
    p = {area.centre.x + dx, area.centre.y + dy};
  } while (Distance(p, area.centre) > area.radius);
  c.name = kind.name + " " + std::to_string(numbers_[static_cast<std::size_t>(c.kind)]++);
  c.id = ids_.Fresh(c.name);
  c.pos = c.home = p;
  c.health = c.max_health = kind.health;
  c.power = c.max_power = kind.power;
  c.state = Creature::kIdle;
  c.victim = {};
  c.auras.clear();
  c.fear_until = c.stun_until = 0;
  c.cast_end = c.next_cast = 0;
  c.tagged = c.looted = false;
  Event e;
  e.t = now;
  e.kind = EventKind::kSpawn;
  e.what = c.name;
  e.at = p;
  events_.OnEvent(e);
}

void Wildlife::Step(int index, Ms now, Ms end, double seconds, bool leaving_target) {
  Character& me = bodies_.me;
  Creature& c = bodies_.CreatureAt(index);
  const CreatureKind& kind = setup_.creatures[static_cast<std::size_t>(c.kind)];
  const UnitRef self{UnitRef::kCreature, index};
  switch (c.state) {
    case Creature::kGone:
      if (end >= c.respawn_at) Spawn(c, end);
      return;
    case Creature::kDead:
      if (end >= c.corpse_until) {
        c.state = Creature::kGone;
        ids_.Release(c.id);
        if (me.target == self) fights_.SetTarget({}, "corpse gone", now);  // within this frame, as the samples see it
        if (me.loot_corpse == index) {
          me.loot_corpse = -1;
          me.loot_open = false;
        }
        c.respawn_at = std::max(c.respawn_at, end);
      }
      return;
    case Creature::kEvading:
      c.pos = ground_.MoveAround(c.pos, c.home, kind.speed * kEvadeSpeedFactor * seconds, 0);
      if (Distance(c.pos, c.home) <= 1.0) c.state = Creature::kIdle;
      return;
    case Creature::kIdle:
      // It notices her only in sight: not through a wall.
      if (!me.dead && Distance(me.pos, c.pos) <= kind.aggro_radius && !ground_.Blocked(me.pos, c.pos)) {
        fights_.Engage(c, {UnitRef::kCharacter, 0}, now);
        fights_.witness().Noticed(now, bodies_.NameOf(self), leaving_target && !(me.target == self));
      }
      break;
    case Creature::kEngaged: break;
  }
  fights_.StepAuras(c, self, end);
  if (c.state != Creature::kEngaged) return;

  if (c.victim.kind == UnitRef::kPet && !bodies_.pet.present) c.victim = {UnitRef::kCharacter, 0};
  if (me.dead || Distance(c.pos, c.home) > setup_.world.leash) {
    Fights::Evade(c);
    return;
  }
  if (end < c.stun_until || end < c.fear_until) c.cast_end = 0;
  if (end < c.stun_until) return;
  if (end < c.fear_until) {
    const double d = Distance(me.pos, c.pos);
    const Point away = d == 0 ? Point{c.pos.x + 1, c.pos.y}
                              : Point{c.pos.x + (c.pos.x - me.pos.x) / d, c.pos.y + (c.pos.y - me.pos.y) / d};
    c.pos = ground_.MoveToward(c.pos, away, kind.speed * kFleeSpeedFactor * seconds, 0);
    return;
  }
  const Body* victim = bodies_.Of(c.victim);
  if (victim == nullptr) return;
  if (c.cast_end > 0) {
    if (end < c.cast_end) return;  // it stands while it casts
    c.cast_end = 0;
    c.next_cast = end + kind.spell_every;
    fights_.Damage(c.victim, kind.spell_damage, self, end);
    return;
  }
  if (!kind.spell.empty() && end >= c.next_cast && Distance(c.pos, victim->pos) <= kind.spell_range) {
    c.cast_start = end;
    c.cast_end = end + kind.spell_cast;
    return;
  }
  c.pos = ground_.MoveAround(c.pos, victim->pos, kind.speed * seconds, setup_.world.melee_range);
  if (Distance(c.pos, victim->pos) <= setup_.world.melee_range + kReachSlack && c.next_attack <= end) {
    const Ms at = std::max(c.next_attack, now);
    c.next_attack = at + kind.attack_every;
    fights_.Damage(c.victim, kind.damage, self, at);
  }
}

}  // namespace pellam::sim
