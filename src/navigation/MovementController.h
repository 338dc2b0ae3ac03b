#pragma once
#include <cstdint>
#include <string>

namespace pellam {

struct NavView;

// The order of this cycle for walking to (x, y); replaces `order`.
void MoveTo(NavView v, int32_t x, int32_t y, std::string& order);
void MoveStraightTo(NavView v, int32_t x, int32_t y, std::string& order);

}  // namespace pellam
