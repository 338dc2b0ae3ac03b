#pragma once
#include <CLI/CLI.hpp>

namespace pellam::reference {

// `pellam reference zones|circuits|classes|rules|keys [--json]`.
void AddReferenceCommand(CLI::App& program, int& exit_code);

}  // namespace pellam::reference
