#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "model/Creature.h"

namespace pellam {

struct NavView;

// A level bound of a circuit that bounds nothing.
inline constexpr int32_t kAnyLevel = -1;

// One row of the built-in circuits: a zone's waypoints, in the order walked,
// for a band of levels.
struct CircuitRow {
  std::string_view zone;  // compared exactly (Windows-1252)
  int32_t min_level;      // kAnyLevel: no lower bound
  int32_t max_level;      // kAnyLevel: no upper bound
  std::initializer_list<TPoint> points;
};
// The table LoadCycleFarm chooses from, in its order.
std::span<const CircuitRow> CircuitTable();

// Fills CycleFarm for the player's zone and level.
void LoadCycleFarm(NavView v);
void GestionMouvement(NavView v, std::string& order);
void CodeDeDeplacement(NavView v, std::string& order);

}  // namespace pellam
