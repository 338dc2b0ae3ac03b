#pragma once
// The pet and the party members: they follow the character and fight the
// nearest creature in a fight; the pet also attacks her target on its key.
// A member's health comes back out of a fight, the pet's too, and the pet
// grows less happy with time.
#include "sim/world/Bodies.h"
#include "sim/world/Fights.h"
#include "sim/world/Ground.h"
#include "sim/world/Setup.h"

namespace pellam::sim {

class Followers {
 public:
  Followers(const WorldSetup& setup, Bodies& bodies, const Ground& ground, Fights& fights)
      : setup_(setup), bodies_(bodies), ground_(ground), fights_(fights) {}

  void StepPet(Ms now, Ms end, double seconds);
  void StepMembers(Ms now, Ms end, double seconds);

 private:
  // Follows the character and attacks the nearest creature in a fight.
  void Step(Follower& f, UnitRef self, const FollowerKind& kind, Ms now, Ms end, double seconds);

  const WorldSetup& setup_;
  Bodies& bodies_;
  const Ground& ground_;
  Fights& fights_;
};

}  // namespace pellam::sim
