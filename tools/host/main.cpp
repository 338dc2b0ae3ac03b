// pellam-host: plays session scripts against the library and prints what it
// decides.
//
//   pellam-host examples/warlock-durotar.session
//   pellam-host --json examples/priest-party.session
//   pellam-host --library build/libpellam.so tests/tools/library-smoke.session
//   pellam-host --check examples/*.session           (compare with NAME.expected)
//   pellam-host --update-expected examples/*.session (rewrite NAME.expected)
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/Driver.h"
#include "host/Output.h"
#include "host/Runner.h"
#include "host/Session.h"
#include "host/Texts.h"

namespace {

namespace fs = std::filesystem;
using namespace pellam::host;

// Goes to stdout for --help, and to stderr after an unknown option, a missing value or a call
// without sessions. The exit statuses listed here are the ones main returns, so the two must
// change together.
constexpr const char* kUsage =
    "usage: pellam-host [options] SESSION...\n"
    "\n"
    "Plays each session script against the library and prints every order as\n"
    "returned and decoded, with the tooltips and message boxes.\n"
    "\n"
    "  --library PATH      load this built libpellam.so (Pellam.dll) and drive it\n"
    "                      through its five exports on the real clock; by default\n"
    "                      the engine runs in this program on a virtual clock\n"
    "  --json              one JSON object per line\n"
    "  --verbose           also show every information line sent\n"
    "  --check             compare the text output with SESSION's .expected file\n"
    "  --update-expected   write the text output to SESSION's .expected file\n"
    "  --keep              keep the scratch directory (its path goes to stderr)\n"
    "  --scratch DIR       use DIR (new or empty) as the scratch directory, and keep it\n"
    "  --help              this text\n"
    "\n"
    "Exit status: 0 done, 1 an output differs from its expected file,\n"
    "2 a script or usage error, 3 the library could not be run.\n"
    "How to write a session: README.md, \"The session host\".\n";

// Swaps just the last extension: "examples/a.session" gives "examples/a.expected", and a name
// without an extension gets one added. Two sessions that differ in nothing but their extension
// therefore share one expected file.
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
    // Both streams are read on every turn, even after one has ended, so the line count stays in
    // step and the side that ran out can be shown as ended.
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

}  // namespace

int main(int argc, char** argv) {
  std::string library;
  std::string scratch;
  bool json = false, verbose = false, check = false, update = false, keep = false;
  std::vector<std::string> sessions;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Captures i by reference, so taking the value also moves the loop past it. The next argument
    // is taken as it stands, even if it begins with dashes. The lambda cannot return from main,
    // hence the exit.
    auto value = [&](const char* name) -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "pellam-host: " << name << " needs a value\n" << kUsage;
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--library") library = value("--library");
    else if (arg == "--scratch") scratch = value("--scratch");
    else if (arg == "--json") json = true;
    else if (arg == "--verbose") verbose = true;
    else if (arg == "--check") check = true;
    else if (arg == "--update-expected") update = true;
    else if (arg == "--keep") keep = true;
    else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg.rfind("--", 0) == 0) {
      std::cerr << "pellam-host: unknown option " << arg << "\n" << kUsage;
      return 2;
    } else {
      // Paths keep the order given, and options may stand after them, because no session is played
      // until the whole command line has been read.
      sessions.push_back(arg);
    }
  }
  if (sessions.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  if ((check || update) && json) {
    std::cerr << "pellam-host: expected files hold the text output; --json cannot be checked\n";
    return 2;
  }
  if (check && update) {
    std::cerr << "pellam-host: --check or --update-expected, not both\n";
    return 2;
  }
  // The directory has to be new or empty, and a second session would find the files of the first
  // in it.
  if (!scratch.empty() && sessions.size() > 1) {
    std::cerr << "pellam-host: --scratch serves one session\n";
    return 2;
  }

  // Holds the worst result so far. Each outcome goes through std::max, so sessions ending in 1, 3
  // and 0 give exit status 3.
  int status = 0;
  for (const std::string& path : sessions) {
    // The try block sits inside the loop so that a session that throws does not keep the later
    // ones from being played.
    try {
      const Session session = ParseSessionFile(path);
      for (const auto& warning : session.warnings) std::cerr << warning << "\n";
      std::ostringstream captured;
      // When the text is to be compared or saved, it is gathered in memory and does not appear on
      // stdout.
      const bool capture = check || update;
      std::ostream& stream = capture ? static_cast<std::ostream&>(captured) : std::cout;
      auto output = json ? MakeJsonOutput(stream, verbose) : MakeTextOutput(stream, verbose);
      auto driver = library.empty() ? MakeInProcessDriver() : MakeSharedLibraryDriver(library);
      RunOptions options;
      options.scratch_dir = scratch;
      // A directory named with --scratch is kept even without --keep, but its path is printed only
      // when --keep is given.
      options.keep_scratch = keep || !scratch.empty();
      const std::string dir = RunSession(session, *driver, *output, options);
      if (keep) std::cerr << "pellam-host: " << path << ": files left in " << dir << "\n";
      std::cout.flush();
      if (update) {
        // Opened after the session has run, so a session that throws leaves its old expected file
        // untouched. Binary mode writes line ends unchanged, which the byte for byte comparison of
        // --check relies on.
        std::ofstream out(ExpectedPath(path), std::ios::binary);
        out << captured.str();
        // A failed open leaves the stream in a failed state through the write, so this one test
        // covers both.
        if (!out) {
          std::cerr << "pellam-host: cannot write " << ExpectedPath(path) << "\n";
          status = std::max(status, 3);
        } else {
          std::cerr << "pellam-host: wrote " << ExpectedPath(path) << "\n";
        }
      } else if (check) {
        const std::optional<std::string> expected = ReadFileBytes(ExpectedPath(path));
        if (!expected) {
          // An expected file that cannot be read counts as a difference, status 1, and not as a
          // failure to run.
          std::cerr << "pellam-host: cannot read " << ExpectedPath(path) << "\n";
          status = std::max(status, 1);
        } else if (*expected != captured.str()) {
          ReportDifference(ExpectedPath(path), *expected, captured.str());
          status = std::max(status, 1);
        } else {
          std::cerr << "pellam-host: " << path << ": as expected\n";
        }
      }
    } catch (const ScriptError& e) {
      // The message is printed without the session path, unlike in the handler below.
      std::cerr << e.what() << "\n";
      status = std::max(status, 2);
    } catch (const std::exception& e) {
      // Other exceptions, from loading the library to playing the session, end up here and count
      // as status 3.
      std::cerr << "pellam-host: " << path << ": " << e.what() << "\n";
      status = std::max(status, 3);
    }
  }
  return status;
}
