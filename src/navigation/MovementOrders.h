#pragma once
// The elementary movement orders, built from the four movement keys. Each
// returns the whole order (they always replace what they are given).
#include <cstdint>
#include <string>

namespace pellam {

struct Engine;

std::string TurnTo(Engine& e, int32_t target_heading);  // empty within 4 degrees
std::string Mouvement_TurnLeft(Engine& e, int32_t angle);
std::string Mouvement_TurnRight(Engine& e, int32_t angle);
std::string Mouvement_Stop(Engine& e);
std::string Mouvement_MoveForward(Engine& e);
std::string Mouvement_MoveBackward(Engine& e);
std::string ToggleMap(Engine& e);

}  // namespace pellam
