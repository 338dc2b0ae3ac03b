#pragma once
// Shapes: a druid's forms. A shape shows as its aura and brings its own
// power (energy, rage) with its own rates; her own power (mana) waits aside,
// coming back at her rates, until she leaves the shape. Taking a shape stops
// the melee swing, as the game's shape change does.
#include <string>

#include "sim/world/Bodies.h"
#include "sim/world/Setup.h"

namespace pellam::sim {

// Takes the setup's shape number `shape`, or leaves it when she is in it
// already; nothing for -1.
void TakeShape(Character& me, const WorldSetup& setup, int shape);
void LeaveShape(Character& me, const WorldSetup& setup);
// Power a hit gives her in a shape (rage); nothing in her own.
void GainShapePower(Character& me, double amount);
// The aura of her shape, empty in her own.
const std::string& ShapeAura(const Character& me, const WorldSetup& setup);
// The shape she is in; nullptr in her own.
const ShapeKind* ShapeOf(const Character& me, const WorldSetup& setup);

}  // namespace pellam::sim
