#pragma once
// What navigation does when the player's zone becomes known or changes.

namespace pellam {

struct NavView;

// The player's zone text changed: the recording and the farm walk must not
// carry over from the old map ("Detect changement de zone", the last recorded
// point and the farm destination forgotten), then the zone is loaded.
void ZoneChanged(NavView v);

// The player's zone's path tree, then its farming circuit.
void LoadZone(NavView v);

}  // namespace pellam
