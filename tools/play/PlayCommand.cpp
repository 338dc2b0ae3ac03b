// `pellam play`: each session script is played against the library, and every
// order is printed as returned and decoded, with the tooltips and message boxes.
//
//   pellam play examples/warlock-durotar.session
//   pellam play --json examples/hunter-pet.session
//   pellam play --why examples/warlock-durotar.session   (what decided each order)
//   pellam play --library build/libpellam.so tests/tools/play/library-smoke.session
//   pellam play --check examples/*.session           (compare with NAME.expected)
//   pellam play --update-expected examples/*.session (rewrite NAME.expected)
#include "play/PlayCommand.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "pellam/Arguments.h"
#include "pellam/Files.h"
#include "pellam/Interrupt.h"
#include "pellam/LineDiff.h"
#include "pellam/ShownText.h"
#include "pellam/Terminal.h"
#include "play/Driver.h"
#include "play/Output.h"
#include "play/Runner.h"
#include "play/Session.h"
#include "play/Texts.h"

namespace pellam::play {
namespace {

namespace fs = std::filesystem;
using namespace pellam::cli;

// The library as this system names it.
#ifdef _WIN32
constexpr const char* kLibraryFile = "Pellam.dll";
#else
constexpr const char* kLibraryFile = "libpellam.so";
#endif

struct PlayOptions {
  std::vector<std::string> sessions;
  std::string library;
  std::string scratch;
  bool json = false;
  bool verbose = false;
  bool check = false;
  bool update = false;
  bool keep = false;
  bool strict = false;
  bool why = false;
  bool allow_outside_scratch = false;
};

std::string ExpectedPath(const std::string& session) {
  fs::path p = PathOf(session);
  p.replace_extension(".expected");
  return NameOf(p);
}

// On a terminal, where a real-clock run has got to: one line on the error
// stream, rewritten in place and cleared when the wait ends.
class Progress {
 public:
  explicit Progress(const std::string& name) : name_(ShownText(name)) {}

  void operator()(int64_t t_ms, int64_t total_ms, bool done) {
    std::string line;
    if (!done) line = "  " + FormatTime(t_ms) + " / " + FormatTime(total_ms) + "  " + name_;
    // Goes back to the line's start, draws the new text and blanks what a longer earlier line left
    // over: after 40 characters, a line of 37 needs 3 spaces. The second return and the repeated
    // text put the cursor right behind the line; when done, the text is empty and the blanks wipe
    // everything.
    std::cerr << "\r" << line << std::string(shown_ > line.size() ? shown_ - line.size() : 0, ' ') << "\r"
              << (done ? "" : line) << std::flush;
    // The next call needs this length to know how much to cover; after clearing there is nothing
    // left to cover.
    shown_ = done ? 0 : line.size();
  }

 private:
  std::string name_;
  std::size_t shown_ = 0;
};

// The text output compared with the expected file line by line, whatever
// the file's line ends (a checkout on Windows may have made them CR LF):
// 0 as expected, 1 not.
int CheckExpected(const std::string& session, const std::string& actual) {
  const std::string expected_path = ExpectedPath(session);
  std::string reason;
  const std::optional<std::string> expected = ReadFileBytes(expected_path, &reason);
  if (!expected) {
    std::cerr << ShownText("pellam play: " + session + ": " + cli::CannotRead(expected_path, reason) +
                           "; to make it from this run: pellam play --update-expected " + session)
              << "\n";
    return kExitFailed;
  }
  if (!cli::SameLines(*expected, actual)) {
    std::cerr << ShownLines(cli::UnifiedDiff(*expected, actual, expected_path, "output of " + session))
              << ShownText("pellam play: " + session + ": differs from " + expected_path +
                           " (after a reviewed change: pellam play --update-expected " + session + ")")
              << "\n";
    return kExitFailed;
  }
  std::cerr << "pellam play: " << ShownText(session) << ": as expected\n";
  return kExitOk;
}

// Plays one session; its exit code.
int PlayOne(const PlayOptions& o, const std::string& path) {
  if (IsDirectory(path)) {
    std::cerr << "pellam play: " << ShownText(cli::ResolvedPath(path)) << " is a directory, not a session file\n";
    return kExitUsage;
  }
  const Session session = ParseSessionFile(path);
  for (const auto& warning : session.warnings) std::cerr << ShownText(warning) << "\n";
  std::ostringstream captured;
  const bool capture = o.check || o.update;
  std::ostream& stream = capture ? static_cast<std::ostream&>(captured) : std::cout;
  auto output = o.json ? MakeJsonOutput(stream, o.verbose) : MakeTextOutput(stream, o.verbose);
  auto driver = o.library.empty() ? MakeInProcessDriver() : MakeSharedLibraryDriver(o.library);
  RunOptions options;
  options.scratch_dir = o.scratch;
  options.keep_scratch = o.keep || !o.scratch.empty();
  options.why = o.why;
  options.allow_outside_scratch = o.allow_outside_scratch;
  if (!o.library.empty() && cli::IsTerminal(stderr)) options.progress = Progress(FileNameOf(path));
  const RunResult result = RunSession(session, *driver, *output, options);
  if (o.keep) std::cerr << "pellam play: " << ShownText(path + ": files left in " + result.scratch_dir) << "\n";
  std::cout.flush();

  int status = kExitOk;
  if (o.update) {
    std::string reason;
    if (!cli::WriteFileBytes(ExpectedPath(path), captured.str(), &reason)) {
      std::cerr << "pellam play: " << ShownText(cli::CannotWrite(ExpectedPath(path), reason)) << "\n";
      status = kExitFailed;
    } else {
      std::cerr << "pellam play: wrote " << ShownText(ExpectedPath(path)) << "\n";
    }
  } else if (o.check) {
    status = CheckExpected(path, captured.str());
  }
  if (o.strict && result.boxes > 0) {
    std::cerr << "pellam play: " << ShownText(path) << ": the library raised " << result.boxes << " message box"
              << (result.boxes > 1 ? "es" : "") << " (--strict)\n";
    status = std::max(status, int{kExitFailed});
  }
  return status;
}

int Play(const PlayOptions& o) {
  if ((o.check || o.update) && o.json) {
    std::cerr << "pellam play: expected files hold the text output; --json cannot be checked\n";
    return kExitUsage;
  }
  if (o.why && !o.library.empty()) {
    std::cerr << "pellam play: --why needs the engine in this program: a library loaded with --library "
                 "tells only its orders\n";
    return kExitUsage;
  }
  if (o.why && (o.check || o.update)) {
    std::cerr << "pellam play: expected files hold the output without --why; --why cannot be checked\n";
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

  // Ctrl-C or a termination request ends the session between two steps; its
  // scratch directory is removed (unless kept) before the program ends.
  const cli::InterruptGuard interrupts;
  int status = kExitOk;
  for (const std::string& path : o.sessions) {
    try {
      status = std::max(status, PlayOne(o, path));
    } catch (const cli::Interrupted& e) {
      std::cout.flush();
      std::cerr << "\npellam play: " << ShownText(path) << ": interrupted\n";
      cli::EndAsInterrupted(e.signal());
    } catch (const ScriptError& e) {
      std::cerr << ShownText(e.message()) << "\n";
      status = std::max(status, int{kExitUsage});
    } catch (const InputError& e) {
      std::cerr << "pellam play: " << ShownText(path + ": " + e.what()) << "\n";
      status = std::max(status, int{kExitUsage});
    } catch (const std::exception& e) {
      std::cerr << "pellam play: " << ShownText(path + ": " + e.what()) << "\n";
      status = std::max(status, int{kExitLibrary});
    }
  }
  return status;
}

}  // namespace

void AddPlayCommand(CLI::App& program, int& exit_code) {
  auto* play = program.add_subcommand("play", "play session scripts against the library and show its orders");
  auto o = std::make_shared<PlayOptions>();
  play->add_option("SESSION", o->sessions, "session scripts to play")->required()->type_name("SESSION");
  play->add_option("--library", o->library,
                   std::string("load this built ") + kLibraryFile +
                       " and drive it through its five exports on the real clock")
      ->type_name("PATH");
  play->add_flag("--json", o->json, "one JSON object per line");
  play->add_flag("--verbose", o->verbose, "also show every information line sent");
  play->add_flag("--why", o->why,
                 "show what decided each order (the rule, its reason) and what the library knew then "
                 "(not with --library, --check or --update-expected)");
  play->add_flag("--check", o->check, "compare the text output with SESSION's .expected file");
  play->add_flag("--update-expected", o->update, "write the text output to SESSION's .expected file");
  play->add_flag("--keep", o->keep, "keep the scratch directory (its path goes to stderr)");
  play->add_flag("--strict", o->strict, "a message box of the library fails the session (exit 1)");
  play->add_option("--scratch", o->scratch, "use DIR (new or empty) as the scratch directory, and keep it")
      ->type_name("DIR");
  play->add_flag("--allow-outside-scratch", o->allow_outside_scratch,
                 "let a session's Params.ini send the library out of the scratch directory (a TraceRep "
                 "or AddonSaveFile elsewhere: it writes its logs and path files there)");
  play->footer(std::string("Each session runs in a fresh scratch directory. Every order is printed as\n"
                           "returned and decoded, with the tooltips and message boxes. By default the\n"
                           "engine runs in this program on a virtual clock.\n\n"
                           "Paths on the command line start at the current directory; a session's own\n"
                           "'file NAME PATH' starts at the session file's directory.\n"
#ifdef _WIN32
                           "A * or ? in a session's file name stands for the files it matches\n"
                           "(examples\\*.session).\n"
#endif
                           "\n"
                           "Exit status: 0 done, 1 an output differs from its expected file (or a box\n"
                           "with --strict), 2 a script or usage error, 3 the library could not be run.\n"
                           "How to write a session: ") +
               cli::DocPage("formats/sessions") + ".\n\n" + kChecksNote);
  play->callback(
      [o, &exit_code] { exit_code = ExpandFileArguments("pellam play", o->sessions) ? Play(*o) : kExitUsage; });
}

}  // namespace pellam::play
