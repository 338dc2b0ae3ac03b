#pragma once
// What every subcommand of the `pellam` program agrees on: the exit codes and
// the one function each subcommand folder provides to join the program.
#include <CLI/CLI.hpp>

#include <string>
#include <string_view>

namespace pellam::cli {

// The exit codes of every subcommand.
enum ExitCode : int {
  kExitOk = 0,       // done; for a check, clean
  kExitFailed = 1,   // failed, differs from what was expected, or found errors
  kExitUsage = 2,    // a usage, script or input error
  kExitLibrary = 3,  // the library could not be loaded or run
};

// Each subcommand folder provides one function that adds its subcommand (and
// any nested subcommands) to the program's parser. The subcommand's callback
// does the work and stores its exit code in `exit_code`; it writes to
// std::cout / std::cerr. A usage problem found after parsing returns
// kExitUsage with a short message.
using AddCommand = void (*)(CLI::App& program, int& exit_code);

// A page of the docs as users have it, named by its place under docs/
// ("guide/sim"): docs/guide/sim.md in the source tree and under
// share/doc/pellam; the Windows package holds the pages as HTML, for a
// browser, in its docs folder (docs\guide\sim.html).
inline std::string DocPage(std::string_view page) {
#ifdef _WIN32
  std::string path = "docs\\" + std::string(page) + ".html";
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
#else
  return "docs/" + std::string(page) + ".md";
#endif
}

// Three commands check something, each a different thing; every help that
// shows one of them says so with this note.
inline constexpr const char* kChecksNote =
    "Three different checks: 'pellam check' checks a setup (Params.ini and the files it\n"
    "names), 'pellam paths check' checks path files, and 'pellam play --check' compares\n"
    "a session's output with its .expected file.";

}  // namespace pellam::cli
