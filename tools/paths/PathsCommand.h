#pragma once
#include <CLI/CLI.hpp>

namespace pellam::paths {

// `pellam paths check | route | show | merge | join`.
void AddPathsCommand(CLI::App& program, int& exit_code);

}  // namespace pellam::paths
