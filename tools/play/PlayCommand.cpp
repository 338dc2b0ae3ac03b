// `pellam play`: each session script is played against the library, and every
// order is printed as returned and decoded, with the tooltips and message boxes.
//
//   pellam play examples/warlock-durotar.session
//   pellam play --json examples/hunter-pet.session
//   pellam play --library build/libpellam.so tests/tools/play/library-smoke.session
//   pellam play --check examples/*.session           (compare with NAME.expected)
//   pellam play --update-expected examples/*.session (rewrite NAME.expected)
#include "play/PlayCommand.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "play/Driver.h"
#include "play/Output.h"
#include "play/Runner.h"
#include "play/Session.h"
#include "play/Texts.h"

namespace pellam::play {
namespace {

namespace fs = std::filesystem;
using namespace pellam::cli;

struct PlayOptions {
  std::vector<std::string> sessions;
  std::string library;
  std::string scratch;
  bool json = false;
  bool verbose = false;
  bool check = false;
  bool update = false;
  bool keep = false;
};

std::string ExpectedPath(const std::string& session) {
  fs::path p(session);
  p.replace_extension(".expected");
  return p.string();
}

// Tells where two outputs part, line by line.
void ReportDifference(const std::string& expected_path, const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string el, al;
  int line = 0;
  while (true) {
    const bool he = static_cast<bool>(std::getline(e, el));
    const bool ha = static_cast<bool>(std::getline(a, al));
    ++line;
    if (!he && !ha) break;
    if (!he || !ha || el != al) {
      std::cerr << expected_path << ":" << line << ": differs\n"
                << "  expected: " << (he ? el : "(end of file)") << "\n"
                << "  actual:   " << (ha ? al : "(end of output)") << "\n";
      return;
    }
  }
}

int Play(const PlayOptions& o) {
  if ((o.check || o.update) && o.json) {
    std::cerr << "pellam play: expected files hold the text output; --json cannot be checked\n";
    return kExitUsage;
  }
  if (o.check && o.update) {
    std::cerr << "pellam play: --check or --update-expected, not both\n";
    return kExitUsage;
  }
  if (!o.scratch.empty() && o.sessions.size() > 1) {
    std::cerr << "pellam play: --scratch serves one session\n";
    return kExitUsage;
  }

  int status = kExitOk;
  for (const std::string& path : o.sessions) {
    try {
      const Session session = ParseSessionFile(path);
      for (const auto& warning : session.warnings) std::cerr << warning << "\n";
      std::ostringstream captured;
      const bool capture = o.check || o.update;
      std::ostream& stream = capture ? static_cast<std::ostream&>(captured) : std::cout;
      auto output = o.json ? MakeJsonOutput(stream, o.verbose) : MakeTextOutput(stream, o.verbose);
      auto driver = o.library.empty() ? MakeInProcessDriver() : MakeSharedLibraryDriver(o.library);
      RunOptions options;
      options.scratch_dir = o.scratch;
      options.keep_scratch = o.keep || !o.scratch.empty();
      const std::string dir = RunSession(session, *driver, *output, options);
      if (o.keep) std::cerr << "pellam play: " << path << ": files left in " << dir << "\n";
      std::cout.flush();
      if (o.update) {
        std::ofstream out(ExpectedPath(path), std::ios::binary);
        out << captured.str();
        if (!out) {
          std::cerr << "pellam play: cannot write " << ExpectedPath(path) << "\n";
          status = std::max(status, int{kExitLibrary});
        } else {
          std::cerr << "pellam play: wrote " << ExpectedPath(path) << "\n";
        }
      } else if (o.check) {
        const std::optional<std::string> expected = ReadFileBytes(ExpectedPath(path));
        if (!expected) {
          std::cerr << "pellam play: cannot read " << ExpectedPath(path) << "\n";
          status = std::max(status, int{kExitFailed});
        } else if (*expected != captured.str()) {
          ReportDifference(ExpectedPath(path), *expected, captured.str());
          status = std::max(status, int{kExitFailed});
        } else {
          std::cerr << "pellam play: " << path << ": as expected\n";
        }
      }
    } catch (const ScriptError& e) {
      std::cerr << e.what() << "\n";
      status = std::max(status, int{kExitUsage});
    } catch (const std::exception& e) {
      std::cerr << "pellam play: " << path << ": " << e.what() << "\n";
      status = std::max(status, int{kExitLibrary});
    }
  }
  return status;
}

}  // namespace

void AddPlayCommand(CLI::App& program, int& exit_code) {
  auto* play = program.add_subcommand("play", "play session scripts against the library and show its orders");
  auto o = std::make_shared<PlayOptions>();
  play->add_option("session", o->sessions, "session scripts to play")->required()->type_name("SESSION");
  play->add_option("--library", o->library,
                   "load this built libpellam.so (Pellam.dll) and drive it through its five exports on "
                   "the real clock")
      ->type_name("PATH");
  play->add_flag("--json", o->json, "one JSON object per line");
  play->add_flag("--verbose", o->verbose, "also show every information line sent");
  play->add_flag("--check", o->check, "compare the text output with SESSION's .expected file");
  play->add_flag("--update-expected", o->update, "write the text output to SESSION's .expected file");
  play->add_flag("--keep", o->keep, "keep the scratch directory (its path goes to stderr)");
  play->add_option("--scratch", o->scratch, "use DIR (new or empty) as the scratch directory, and keep it")
      ->type_name("DIR");
  play->footer(std::string("Each session runs in a fresh scratch directory. Every order is printed as\n"
                           "returned and decoded, with the tooltips and message boxes. By default the\n"
                           "engine runs in this program on a virtual clock.\n\n"
                           "Exit status: 0 done, 1 an output differs from its expected file,\n"
                           "2 a script or usage error, 3 the library could not be run.\n"
                           "How to write a session: README.md, \"The session player\".\n\n") +
               kChecksNote);
  play->callback([o, &exit_code] { exit_code = Play(*o); });
}

}  // namespace pellam::play
