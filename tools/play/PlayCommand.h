#pragma once
// `pellam play`: plays session scripts against the library.
#include "pellam/Command.h"

namespace pellam::play {

void AddPlayCommand(CLI::App& program, int& exit_code);

}  // namespace pellam::play
