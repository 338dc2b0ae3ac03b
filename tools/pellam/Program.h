#pragma once
// The `pellam` program: its parser, the subcommands of Commands(), `help`,
// `--version`, and one exit code for every way a run can end.
namespace pellam::cli {

// Parses the arguments, runs the subcommand named and returns its exit code
// (an ExitCode). Help and version go to std::cout, faults to std::cerr.
int RunProgram(int argc, const char* const* argv);

// The project's version, as the build gives it.
const char* Version();

}  // namespace pellam::cli
