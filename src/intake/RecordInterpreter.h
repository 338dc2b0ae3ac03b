#pragma once
#include <cstdint>

namespace pellam {

struct IntakeView;

// Interprets the payload of a good line into the world model.
void EnregistrerInfo(IntakeView v, int32_t line_type, int32_t info_size);

}  // namespace pellam
