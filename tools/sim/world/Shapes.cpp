#include "sim/world/Shapes.h"

#include <algorithm>

namespace pellam::sim {

const ShapeKind* ShapeOf(const Character& me, const WorldSetup& setup) {
  return me.shape < 0 ? nullptr : &setup.shapes[static_cast<std::size_t>(me.shape)];
}

const std::string& ShapeAura(const Character& me, const WorldSetup& setup) {
  static const std::string kOwn;
  const ShapeKind* shape = ShapeOf(me, setup);
  return shape == nullptr ? kOwn : shape->aura;
}

void TakeShape(Character& me, const WorldSetup& setup, int shape) {
  if (shape < 0) return;
  if (me.shape == shape) {
    LeaveShape(me, setup);
    return;
  }
  const ShapeKind& form = setup.shapes[static_cast<std::size_t>(shape)];
  if (me.shape < 0) {
    me.own_power = me.power;
  } else {
    me.Remove(ShapeAura(me, setup));
  }
  me.shape = shape;
  me.power_kind = form.power_kind;
  me.max_power = form.power;
  me.power = form.start_power;
  me.swing = nullptr;
  me.Put({form.aura, false, 0});
}

void LeaveShape(Character& me, const WorldSetup& setup) {
  if (me.shape < 0) return;
  me.Remove(ShapeAura(me, setup));
  me.shape = -1;
  me.power_kind = setup.character.power_kind;
  me.max_power = setup.character.power;
  me.power = me.own_power;
  me.swing = nullptr;
}

void GainShapePower(Character& me, double amount) {
  if (me.shape >= 0) me.power = std::min(me.max_power, me.power + amount);
}

}  // namespace pellam::sim
