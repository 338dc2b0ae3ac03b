#pragma once
// The creatures' lives. A creature stands where it appeared until the
// character comes within its aggro radius or something hits it; then it runs
// at whoever it fights (the first to attack it, or the character it
// noticed), hits every attack interval from melee range, and turns to the
// character when the pet dies. It gives up (back home at full health, immune
// on the way) when the character dies or it is led further than the leash
// from home. Fear makes it run from the character without hitting; stunned,
// it neither moves nor hits. A kind with a spell casts it at whom it fights,
// standing, from within the spell's range, every spell interval; an
// interrupt or a stun stops it. A corpse stays until looted (then briefly)
// or until the corpse time is over; the creature comes back after its
// respawn time, somewhere in its spawn area, under a new name.
//
// Holds the number the next creature of each kind is named with.
#include <vector>

#include "sim/world/Bodies.h"
#include "sim/world/Events.h"
#include "sim/world/Fights.h"
#include "sim/world/Ground.h"
#include "sim/world/Random.h"
#include "sim/world/Setup.h"

namespace pellam::sim {

class Wildlife {
 public:
  Wildlife(const WorldSetup& setup, Bodies& bodies, const Ground& ground, Fights& fights, BodyIds& ids, Random& random,
           EventSink& events)
      : setup_(setup), bodies_(bodies), ground_(ground), fights_(fights), ids_(ids), random_(random), events_(events) {}

  // Every creature of every spawn area, each appearing somewhere in its area.
  void Populate();
  // Creature number `index` from `now` to `end`; `leaving_target`: she walked
  // away from her living target in this frame.
  void Step(int index, Ms now, Ms end, double seconds, bool leaving_target);

 private:
  void Spawn(Creature& c, Ms now);

  const WorldSetup& setup_;
  Bodies& bodies_;
  const Ground& ground_;
  Fights& fights_;
  BodyIds& ids_;
  Random& random_;
  EventSink& events_;
  std::vector<int> numbers_;  // the next number of each creature kind's names
};

}  // namespace pellam::sim
