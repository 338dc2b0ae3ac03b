#pragma once
// The add-on's side: what a real add-on would draw of the world, every frame,
// as information lines encoded with the project's encoder. It only reads the
// world.
//
// What it draws each frame, in which order and why: docs/guide/sim.md, "The
// add-on's side".
#include <cstdint>
#include <string>
#include <vector>

#include "encoder/Encoder.h"
#include "sim/bridge/GameTexts.h"
#include "sim/scenario/Scenario.h"
#include "sim/world/World.h"

namespace pellam::sim {

class Addon {
 public:
  // Puts every text the add-on names (classes, zone, spells, auras, the
  // character and the pet) into the table of game texts: call before it is sealed.
  static void NameFixedTexts(const Scenario& scenario, GameTexts& texts);

  Addon(const Scenario& scenario, GameTexts& texts);

  // The colours of each line of this frame, in the order they are drawn.
  std::vector<std::vector<int32_t>> Frame(const World& world);

 private:
  struct Line {
    int32_t type = 0;
    std::vector<int32_t> payload;
  };
  std::vector<Line> Records(const World& world);
  encoder::CastBlock PlayerCast(const Character& me) const;
  // An aura record: 4 the player's or a member's, 7 the target's, 9 the pet's.
  Line AuraLine(int32_t type, const Body& body) const;
  int32_t Clamp(double value, int digits) const;
  // A time as a cast block carries it: tenths of seconds, wrapping at 5 digits.
  int64_t TenthsOfSeconds(Ms t) const;
  int32_t Index(const std::string& text) const;

  const Scenario& scenario_;
  GameTexts& texts_;
  encoder::LineFeeder feeder_;
  int32_t no_target_id_ = 0;
  int32_t no_pet_id_ = 0;
  std::vector<std::vector<int32_t>> last_;  // per record, the payload last drawn
  Complaints shown_;                        // the game's complaints drawn so far
  std::size_t refresh_ = 0;
  bool first_ = true;
};

}  // namespace pellam::sim
