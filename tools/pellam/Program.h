#pragma once
// The `pellam` program: its parser, the subcommands of Commands(), `help`,
// `--version`, and one exit code for every way a run can end.
#include <memory>

namespace CLI {
class App;
}

namespace pellam::cli {

// The program's parser with every command added, not yet run: its commands'
// callbacks store their exit code in `exit_code`, which must outlive it.
// RunProgram parses with it; the man pages are written from it (a caller
// includes <CLI/CLI.hpp>).
std::unique_ptr<CLI::App> MakeProgram(int& exit_code);

// Parses the arguments, runs the subcommand named and returns its exit code
// (an ExitCode). Help and version go to std::cout, faults to std::cerr.
int RunProgram(int argc, const char* const* argv);

// The project's version, as the build gives it.
const char* Version();

}  // namespace pellam::cli
