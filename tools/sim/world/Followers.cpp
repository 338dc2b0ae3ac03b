#include "sim/world/Followers.h"

#include <algorithm>

#include "sim/world/Plane.h"

namespace pellam::sim {
namespace {

constexpr double kFollowFrom = 4.0;  // the pet or a member comes back beside the character from this far
constexpr double kFollowAt = 3.0;

}  // namespace

void Followers::StepPet(Ms now, Ms end, double seconds) {
  Pet& pet = bodies_.pet;
  if (!pet.present) return;
  const PetKind& kind = *setup_.pet;
  if (!bodies_.PetInCombat()) pet.health = std::min(pet.max_health, pet.health + kind.health_regen * seconds);
  if (kind.happiness_loss > 0 && end >= pet.next_happiness_loss) {
    pet.happiness = std::max(1, pet.happiness - 1);
    pet.next_happiness_loss = end + kind.happiness_loss;
  }
  fights_.StepAuras(pet, {UnitRef::kPet, 0}, end);
  if (!pet.present) return;
  Step(pet, {UnitRef::kPet, 0}, kind, now, end, seconds);
}

void Followers::StepMembers(Ms now, Ms end, double seconds) {
  if (bodies_.me.dead) return;  // they wait by her body
  for (std::size_t i = 0; i < bodies_.members.size(); ++i) {
    Member& m = bodies_.members[i];
    const MemberKind& kind = setup_.members[i];
    if (m.target < 0) m.health = std::min(m.max_health, m.health + kind.health_regen * seconds);
    const UnitRef self{UnitRef::kMember, static_cast<int>(i)};
    fights_.StepAuras(m, self, end);
    Step(m, self, kind, now, end, seconds);
  }
}

void Followers::Step(Follower& f, UnitRef self, const FollowerKind& kind, Ms now, Ms end, double seconds) {
  const std::vector<Creature>& creatures = bodies_.creatures;
  if (f.target >= 0) {
    const Creature& t = bodies_.CreatureAt(f.target);
    if (t.state != Creature::kIdle && t.state != Creature::kEngaged) f.target = -1;
  }
  if (f.target < 0) {
    // Defends the character and her side: the nearest creature in a fight.
    double best = 0;
    for (std::size_t i = 0; i < creatures.size(); ++i) {
      const Creature& c = creatures[i];
      if (c.state != Creature::kEngaged) continue;
      const double d = Distance(f.pos, c.pos);
      if (f.target < 0 || d < best) {
        f.target = static_cast<int>(i);
        best = d;
      }
    }
  }
  const Point me = bodies_.me.pos;
  if (f.target < 0) {
    if (Distance(f.pos, me) > kFollowFrom) f.pos = ground_.MoveAround(f.pos, me, kind.speed * seconds, kFollowAt);
    return;
  }
  const Point at = bodies_.CreatureAt(f.target).pos;
  f.pos = ground_.MoveAround(f.pos, at, kind.speed * seconds, setup_.world.melee_range);
  if (Distance(f.pos, at) <= setup_.world.melee_range + kReachSlack && f.next_attack <= end) {
    const Ms when = std::max(f.next_attack, now);
    f.next_attack = when + kind.attack_every;
    fights_.Damage({UnitRef::kCreature, f.target}, kind.damage, self, when);
  }
}

}  // namespace pellam::sim
