/*
 * Clears the old walk's state, then loads the new zone.
 */
#include "navigation/ZoneChange.h"

#include "logs/Logs.h"
#include "navigation/FarmCircuit.h"
#include "navigation/NavView.h"
#include "navigation/NavigationState.h"
#include "navigation/PathStore.h"

namespace pellam {

void ZoneChanged(NavView v) {
  v.logs.LogMessage("Detect changement de zone");
  // RegisterPathPoint takes a zero coordinate as unset and starts from the player's current
  // position.
  v.nav.LastPathPoint = TPoint{};
  v.nav.FarmDestX = 0;
  v.nav.FarmDestY = 0;
  LoadZone(v);
}

void LoadZone(NavView v) {
  LoadPathTree(v);
  LoadCycleFarm(v);
}

}  // namespace pellam
