// The creatures, the pet and the party: where they stand, whom they fight, when they hit.
//
// A creature stands where it appeared until the character comes within its
// aggro radius or something hits it; then it runs at whoever it fights (the
// first to attack it, or the character it noticed), hits every attack
// interval from melee range, and turns to the character when the pet dies.
// It gives up (back home at full health, immune on the way) when the
// character dies or it is led further than the leash from home. Fear makes it
// run from the character without hitting; stunned, it neither moves nor hits.
// A kind with a spell casts it at whom it fights, standing, from within the
// spell's range, every spell interval; an interrupt or a stun stops it. A
// corpse stays until looted (then briefly) or until the corpse time is over;
// the creature comes back after its respawn time, somewhere in its spawn
// area, under a new name.
//
// The pet and the party members follow the character and fight the nearest
// creature in a fight; the pet also attacks her target on its key.
#include <algorithm>
#include <string>

#include "sim/Plane.h"
#include "sim/World.h"

namespace pellam::sim {
namespace {

constexpr double kEvadeSpeedFactor = 1.5;
constexpr double kFleeSpeedFactor = 0.5;
constexpr double kFollowFrom = 4.0;  // the pet or a member comes back beside the character from this far
constexpr double kFollowAt = 3.0;

}  // namespace

void World::Spawn(Creature& c, Ms now) {
  const CreatureKind& kind = scenario_.creatures[static_cast<std::size_t>(c.kind)];
  const SpawnArea& area = kind.spawns[static_cast<std::size_t>(c.area)];
  Point p;
  do {  // a uniform point of the disc
    const double dx = area.radius * (2 * random_.Unit() - 1);
    const double dy = area.radius * (2 * random_.Unit() - 1);
    p = {area.centre.x + dx, area.centre.y + dy};
  } while (Distance(p, area.centre) > area.radius);
  c.name = kind.name + " " + std::to_string(numbers_[static_cast<std::size_t>(c.kind)]++);
  c.id = texts_.NameCreature(c.name);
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

void World::Engage(Creature& c, UnitRef attacker, Ms now) {
  c.state = Creature::kEngaged;
  c.victim = attacker.kind == UnitRef::kPet ? attacker : UnitRef{UnitRef::kCharacter, 0};
  c.next_attack = now;
  c.next_cast = now;
}

void World::Evade(Creature& c) {
  c.state = Creature::kEvading;
  c.victim = {};
  c.health = c.max_health;
  c.auras.clear();
  c.fear_until = c.stun_until = 0;
  c.cast_end = 0;
  c.tagged = false;
}

void World::StepCreature(int index, Ms now, Ms end, double seconds) {
  Creature& c = creatures_[static_cast<std::size_t>(index)];
  const CreatureKind& kind = scenario_.creatures[static_cast<std::size_t>(c.kind)];
  const UnitRef self{UnitRef::kCreature, index};
  switch (c.state) {
    case Creature::kGone:
      if (end >= c.respawn_at) Spawn(c, end);
      return;
    case Creature::kDead:
      if (end >= c.corpse_until) {
        c.state = Creature::kGone;
        texts_.Release(c.id);
        if (me_.target == self) SetTarget({}, "corpse gone", now);  // within this frame, as the samples see it
        if (me_.loot_corpse == index) {
          me_.loot_corpse = -1;
          me_.loot_open = false;
        }
        c.respawn_at = std::max(c.respawn_at, end);
      }
      return;
    case Creature::kEvading:
      c.pos = MoveAround(c.pos, c.home, kind.speed * kEvadeSpeedFactor * seconds, 0);
      if (Distance(c.pos, c.home) <= 1.0) c.state = Creature::kIdle;
      return;
    case Creature::kIdle:
      // It notices her only in sight: not through a wall.
      if (!me_.dead && Distance(me_.pos, c.pos) <= kind.aggro_radius && !Blocked(me_.pos, c.pos)) {
        Engage(c, {UnitRef::kCharacter, 0}, now);
        witness_.Noticed(now, NameOf(self), leaving_target_ && !(me_.target == self));
      }
      break;
    case Creature::kEngaged:
      break;
  }
  StepAuras(c, self, end);
  if (c.state != Creature::kEngaged) return;

  if (c.victim.kind == UnitRef::kPet && !pet_.present) c.victim = {UnitRef::kCharacter, 0};
  if (me_.dead || Distance(c.pos, c.home) > scenario_.world.leash) {
    Evade(c);
    return;
  }
  if (end < c.stun_until || end < c.fear_until) c.cast_end = 0;
  if (end < c.stun_until) return;
  if (end < c.fear_until) {
    const double d = Distance(me_.pos, c.pos);
    const Point away = d == 0 ? Point{c.pos.x + 1, c.pos.y}
                              : Point{c.pos.x + (c.pos.x - me_.pos.x) / d, c.pos.y + (c.pos.y - me_.pos.y) / d};
    c.pos = MoveToward(c.pos, away, kind.speed * kFleeSpeedFactor * seconds, 0);
    return;
  }
  const Body* victim = BodyOf(c.victim);
  if (victim == nullptr) return;
  if (c.cast_end > 0) {
    if (end < c.cast_end) return;  // it stands while it casts
    c.cast_end = 0;
    c.next_cast = end + kind.spell_every;
    Damage(c.victim, kind.spell_damage, self, end);
    return;
  }
  if (!kind.spell.empty() && end >= c.next_cast && Distance(c.pos, victim->pos) <= kind.spell_range) {
    c.cast_start = end;
    c.cast_end = end + kind.spell_cast;
    return;
  }
  c.pos = MoveAround(c.pos, victim->pos, kind.speed * seconds, scenario_.world.melee_range);
  if (Distance(c.pos, victim->pos) <= scenario_.world.melee_range + kReachSlack && c.next_attack <= end) {
    const Ms at = std::max(c.next_attack, now);
    c.next_attack = at + kind.attack_every;
    Damage(c.victim, kind.damage, self, at);
  }
}

void World::StepPet(Ms now, Ms end, double seconds) {
  if (!pet_.present) return;
  const PetKind& kind = *scenario_.pet;
  if (!PetInCombat()) pet_.health = std::min(pet_.max_health, pet_.health + kind.health_regen * seconds);
  if (kind.happiness_loss > 0 && end >= pet_.next_happiness_loss) {
    pet_.happiness = std::max(1, pet_.happiness - 1);
    pet_.next_happiness_loss = end + kind.happiness_loss;
  }
  StepAuras(pet_, {UnitRef::kPet, 0}, end);
  if (!pet_.present) return;
  StepFollower(pet_, {UnitRef::kPet, 0}, kind, now, end, seconds);
}

void World::StepMembers(Ms now, Ms end, double seconds) {
  if (me_.dead) return;  // they wait by her body
  for (std::size_t i = 0; i < members_.size(); ++i) {
    Member& m = members_[i];
    const MemberKind& kind = scenario_.members[i];
    if (m.target < 0) m.health = std::min(m.max_health, m.health + kind.health_regen * seconds);
    const UnitRef self{UnitRef::kMember, static_cast<int>(i)};
    StepAuras(m, self, end);
    StepFollower(m, self, kind, now, end, seconds);
  }
}

void World::StepFollower(Follower& f, UnitRef self, const FollowerKind& kind, Ms now, Ms end, double seconds) {
  if (f.target >= 0) {
    const Creature& t = creatures_[static_cast<std::size_t>(f.target)];
    if (t.state != Creature::kIdle && t.state != Creature::kEngaged) f.target = -1;
  }
  if (f.target < 0) {
    // Defends the character and her side: the nearest creature in a fight.
    double best = 0;
    for (std::size_t i = 0; i < creatures_.size(); ++i) {
      const Creature& c = creatures_[i];
      if (c.state != Creature::kEngaged) continue;
      const double d = Distance(f.pos, c.pos);
      if (f.target < 0 || d < best) {
        f.target = static_cast<int>(i);
        best = d;
      }
    }
  }
  if (f.target < 0) {
    if (Distance(f.pos, me_.pos) > kFollowFrom) f.pos = MoveAround(f.pos, me_.pos, kind.speed * seconds, kFollowAt);
    return;
  }
  const Point at = creatures_[static_cast<std::size_t>(f.target)].pos;
  f.pos = MoveAround(f.pos, at, kind.speed * seconds, scenario_.world.melee_range);
  if (Distance(f.pos, at) <= scenario_.world.melee_range + kReachSlack && f.next_attack <= end) {
    const Ms when = std::max(f.next_attack, now);
    f.next_attack = when + kind.attack_every;
    Damage({UnitRef::kCreature, f.target}, kind.damage, self, when);
  }
}

}  // namespace pellam::sim
