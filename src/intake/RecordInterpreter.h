#pragma once
#include <cstdint>

namespace pellam {

struct Engine;

// Interprets the payload of a good line into the world model.
void EnregistrerInfo(Engine& e, int32_t line_type, int32_t info_size);

}  // namespace pellam
