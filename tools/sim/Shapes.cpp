// Shapes: a druid's forms. A shape shows as its aura and brings its own
// power (energy, rage) with its own rates; her own power (mana) waits aside,
// coming back at her rates, until she leaves the shape. Taking a shape stops
// the melee swing, as the game's shape change does.
#include "sim/World.h"

namespace pellam::sim {

void World::TakeShape(int shape) {
  if (shape < 0) return;
  if (me_.shape == shape) {
    LeaveShape();
    return;
  }
  const ShapeKind& form = scenario_.shapes[static_cast<std::size_t>(shape)];
  if (me_.shape < 0) {
    me_.own_power = me_.power;
  } else {
    me_.Remove(ShapeAura());
  }
  me_.shape = shape;
  me_.power_kind = form.power_kind;
  me_.max_power = form.power;
  me_.power = form.start_power;
  me_.swing = nullptr;
  me_.Put({form.aura, false, 0});
}

void World::LeaveShape() {
  if (me_.shape < 0) return;
  me_.Remove(ShapeAura());
  me_.shape = -1;
  me_.power_kind = scenario_.character.power_kind;
  me_.max_power = scenario_.character.power;
  me_.power = me_.own_power;
  me_.swing = nullptr;
}

void World::GainShapePower(double amount) {
  if (me_.shape >= 0) me_.power = std::min(me_.max_power, me_.power + amount);
}

}  // namespace pellam::sim
