#pragma once
// The elementary movement orders, built from the four movement keys. Each
// returns the whole order (they always replace what they are given).
#include <cstdint>
#include <string>

namespace pellam {

struct ModelView;
struct NavView;
struct NavigationState;

std::string TurnTo(NavView v, int32_t target_heading);  // empty within 4 degrees
std::string Mouvement_TurnLeft(NavView v, int32_t angle);
std::string Mouvement_TurnRight(NavView v, int32_t angle);
std::string Mouvement_Stop(NavView v);
// The keys Mouvement_Stop releases, without its trace line: for telling
// whether an order already starts with the stop.
std::string StopKeys(const NavigationState& nav);
std::string Mouvement_MoveForward(NavView v);
std::string Mouvement_MoveBackward(NavView v);
std::string ToggleMap(ModelView v);

}  // namespace pellam
