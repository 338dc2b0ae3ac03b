#pragma once
#include <CLI/CLI.hpp>

namespace pellam::check {

// `pellam check [DIR] [--class C] [--race R] [--level L] [--zone Z] [--strict] [--json]`.
void AddCheckCommand(CLI::App& program, int& exit_code);

}  // namespace pellam::check
