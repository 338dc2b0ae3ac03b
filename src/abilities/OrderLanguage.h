#pragma once
#include <cstdint>
#include <string>

namespace pellam {

struct ModelView;

// A computed delay as two digits: below 0 gives "00", 100 or more "99".
std::string DelaiToStr(ModelView v, int32_t delay);

}  // namespace pellam
