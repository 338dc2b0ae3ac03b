#pragma once
#include <cstdint>
#include <string>

namespace pellam {

struct Engine;

// The order of this cycle for walking to (x, y); replaces `order`.
void MoveTo(Engine& e, int32_t x, int32_t y, std::string& order);
void MoveStraightTo(Engine& e, int32_t x, int32_t y, std::string& order);

}  // namespace pellam
