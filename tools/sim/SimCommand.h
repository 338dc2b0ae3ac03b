#pragma once
// `pellam sim`: runs the library in a simulated world and sums up what it did.
#include "pellam/Command.h"

namespace pellam::sim {

void AddSimCommand(CLI::App& program, int& exit_code);

}  // namespace pellam::sim
