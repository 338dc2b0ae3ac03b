#pragma once
#include <cstdint>
#include <string>

namespace pellam {

struct Engine;

// A computed delay as two digits: below 0 gives "00", 100 or more "99".
std::string DelaiToStr(Engine& e, int32_t delay);

}  // namespace pellam
