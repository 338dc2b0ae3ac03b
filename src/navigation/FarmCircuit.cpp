// The farming circuit: built-in waypoints per zone (and level band), walked
// in order and round again, with a target search on the way.
#include "navigation/FarmCircuit.h"

#include "logs/Logs.h"
#include "model/World.h"
#include "navigation/Geometry.h"
#include "navigation/MovementController.h"
#include "navigation/MovementOrders.h"
#include "navigation/NavView.h"
#include "navigation/NavigationState.h"
#include "navigation/PlayerPlace.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
namespace {

// Compared strictly: at 99.9 the waypoint counts as reached, at 100.0 the walk goes on. The value
// exceeds the 30 at which MoveTo itself stops and drops its path, so the circuit moves on before
// MoveTo ends the walk.
constexpr double kWaypointReached = 100.0;

// The first row that fits wins. A row may hold at most 20 points, since LoadCycleFarm copies them
// without a bound check, and no coordinate may be 0, which stands for "no waypoint".
const CircuitRow kCircuits[] = {
    {"Durotar", kAnyLevel, kAnyLevel, {{4081, 4212}, {4070, 3873}, {4217, 3948}}},
    {"Terres ingrates", kAnyLevel, kAnyLevel, {{7681, 3024}, {7358, 6844}}},
    {"Tanaris", 46, kAnyLevel, {{5262, 5939}, {3667, 5966}, {3983, 4862}, {6133, 5933}, {5566, 5886}}},
    {"Tanaris", kAnyLevel, 45, {{6854, 3389}, {6886, 4079}}},
    {"Gangrebois", kAnyLevel, kAnyLevel, {{4724, 1560}, {4298, 1457}, {4270, 2170}}},
    {"Azshara", kAnyLevel, kAnyLevel, {{5057, 6700}, {5144, 4123}}},
    {"Silithus", kAnyLevel, kAnyLevel, {{3460, 1316}, {2072, 1808}, {2785, 2959}}},
    {"Maleterres de l'est", kAnyLevel, kAnyLevel, {{4801, 4159}, {3713, 4000}, {3476, 3676}}},
    {"Clairières de Tirisfal"_w, kAnyLevel, kAnyLevel, {{4443, 3957}, {4466, 2905}, {5321, 3064}}},
    {"Les Tarides", kAnyLevel, 18, {{5080, 3258}, {4617, 2989}, {4684, 3846}}},
    {"Les Tarides", 19, kAnyLevel, {{4345, 5475}, {4375, 4784}, {4656, 5339}}},
    {"Marécage de Zangar"_w, kAnyLevel, kAnyLevel, {{8187, 4268}, {7945, 3735}, {8274, 3438}, {8416, 4170}}},
    {"Les Serres-Rocheuses", kAnyLevel, kAnyLevel, {{3692, 1158}, {3329, 1526}, {4053, 1551}}},
    {"Nagrand", kAnyLevel, 70, {{3902, 6733}, {3702, 7715}, {3279, 7024}}},
    {"Nagrand", 71, kAnyLevel, {{5989, 3471}, {6182, 2863}, {5496, 2954}}},
    {"Mille pointes", kAnyLevel, 34, {{6999, 6082}, {7061, 7306}}},
    {"Mille pointes", 35, kAnyLevel, {{7267, 8995}, {8751, 7140}}},
};

}  // namespace

std::span<const CircuitRow> CircuitTable() { return kCircuits; }

namespace {

// Both bounds are inclusive: in Tanaris level 45 takes the second row and level 46 the first.
bool LevelFits(const CircuitRow& row, int32_t level) {
  return (row.min_level == kAnyLevel || level >= row.min_level) &&
         (row.max_level == kAnyLevel || level <= row.max_level);
}

}  // namespace

void LoadCycleFarm(NavView v) {
  v.logs.Trace("LoadCycleFarm");
  auto& circuit = v.nav.CycleFarm;
  // Cleared before anything can return, so an unknown player or zone leaves an empty circuit, and
  // a short circuit is followed by the zeros that end it. The current destination is not reset
  // here.
  for (auto& point : circuit) point = TPoint{};
  const TCreature* player = v.world.Player();
  if (player == nullptr) return;
  for (const CircuitRow& row : kCircuits) {
    if (row.zone != player->Zone || !LevelFits(row, player->Level)) continue;
    // Slot 0 stays unused; GestionMouvement reads the circuit from 1.
    std::size_t i = 1;
    for (const TPoint& p : row.points) circuit[i++] = p;
    return;
  }
}

void GestionMouvement(NavView v, std::string& order) {
  v.logs.Trace("GestionMouvement");
  NavigationState& nav = v.nav;
  if (nav.FarmDestX == 0 || nav.FarmDestY == 0) {
    v.logs.LogMessage("Affectation premier element cycle de farm");
    nav.FarmDestX = nav.CycleFarm[1].X;
    nav.FarmDestY = nav.CycleFarm[1].Y;
  }
  // No circuit in this zone: stand still rather than walk toward (0, 0).
  if (nav.FarmDestX == 0 || nav.FarmDestY == 0) {
    order = Mouvement_Stop(v);
    return;
  }
  const TPoint p = PlayerPosition(v.world);
  if (DistancePoints(v, p.X, p.Y, nav.FarmDestX, nav.FarmDestY) >= kWaypointReached) {
    MoveTo(v, nav.FarmDestX, nav.FarmDestY, order);
    return;
  }
  const TPoint dest{nav.FarmDestX, nav.FarmDestY};
  std::size_t i = 1;
  while (i <= NavigationState::kCircuitPoints && nav.CycleFarm[i] != dest) ++i;
  std::size_t next = i + 1;
  if (next > NavigationState::kCircuitPoints || nav.CycleFarm[next].X == 0) next = 1;
  nav.FarmDestX = nav.CycleFarm[next].X;
  nav.FarmDestY = nav.CycleFarm[next].Y;
  v.logs.LogMessage(Cat("Nouvelle Destination cycle farm: ", nav.FarmDestX, " , ", nav.FarmDestY));
  order = Mouvement_Stop(v);
  // A destination left from another zone's circuit gives way to waypoint 1,
  // which is (0, 0) when this zone has none: then the stop is the order.
  if (nav.FarmDestX == 0 || nav.FarmDestY == 0) return;
  std::string walk;
  MoveTo(v, nav.FarmDestX, nav.FarmDestY, walk);
  order += "|";
  order += walk;
}

void CodeDeDeplacement(NavView v, std::string& order) {
  v.logs.Trace("CodeDeDeplacement");
  // Logged before GestionMouvement runs, so it shows the destination held on entry: 0,0 on a first
  // call.
  v.logs.LogMessage(Cat("Depl vers ", v.nav.FarmDestX, ",", v.nav.FarmDestY, " et Rech. cible"));
  GestionMouvement(v, order);
  // The order is empty when MoveTo only noted a first position or the heading is already within 4
  // degrees; no separator is then needed.
  if (!order.empty()) order += "|";
  order += "C00{TAB}";
  v.world.TargetAcquiredTime = v.Now();
}

}  // namespace pellam
