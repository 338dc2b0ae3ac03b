// The bundled sessions, played on the virtual clock, give their expected
// output. Regenerate after a reviewed change of behaviour with
//   pellam play --update-expected examples/*.session
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>

#include "common/TempDir.h"
#include "pellam/LineDiff.h"
#include "play/Driver.h"
#include "play/Output.h"
#include "play/Runner.h"
#include "play/Session.h"
#include "play/Texts.h"

namespace pellam::play {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) { return ReadFileBytes(cli::NameOf(path)).value_or(std::string()); }

std::vector<std::string> BundledSessions() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(PELLAM_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() == ".session") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Where two outputs part, for a readable failure.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string el, al;
  for (int line = 1;; ++line) {
    const bool he = static_cast<bool>(std::getline(e, el));
    const bool ha = static_cast<bool>(std::getline(a, al));
    if (!he && !ha) return "";
    if (!he || !ha || el != al) {
      return "line " + std::to_string(line) + "\n  expected: " + (he ? el : "(end)") +
             "\n  actual:   " + (ha ? al : "(end)");
    }
  }
}

class BundledSession : public ::testing::TestWithParam<std::string> {};

TEST_P(BundledSession, GivesItsExpectedOutput) {
  const fs::path dir = fs::path(PELLAM_SOURCE_DIR) / "examples";
  const fs::path session = dir / (GetParam() + ".session");
  const fs::path expected = dir / (GetParam() + ".expected");
  ASSERT_TRUE(fs::exists(expected)) << expected << " is missing: run pellam play --update-expected " << session;
  const std::string actual = RunSessionToText(session.string());
  EXPECT_EQ(FirstDifference(ReadFile(expected), actual), "")
      << "after a reviewed change, regenerate with: pellam play --update-expected " << session;
}

// As a checkout on Windows leaves them: the session and its expected file
// with CR LF line ends. The session plays the same, and the output compares
// line by line with the expected file.
TEST_P(BundledSession, PlaysTheSameWithCrLfLineEnds) {
  pellam::testing::TempDir dir;
  const fs::path examples = fs::path(PELLAM_SOURCE_DIR) / "examples";
  const auto with_crlf = [](const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
  };
  // The files a session names stay beside it.
  for (const auto& entry : fs::directory_iterator(examples)) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), fs::path(dir.path()) / entry.path().filename());
  }
  const std::string session = dir.File(GetParam() + ".session");
  ASSERT_TRUE(cli::WriteFileBytes(session, with_crlf(ReadFile(examples / (GetParam() + ".session")))));
  const std::string expected = with_crlf(ReadFile(examples / (GetParam() + ".expected")));
  EXPECT_TRUE(cli::SameLines(expected, RunSessionToText(session)));
}

INSTANTIATE_TEST_SUITE_P(Examples, BundledSession, ::testing::ValuesIn(BundledSessions()),
                         [](const ::testing::TestParamInfo<std::string>& param_info) {
                           std::string name = param_info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// The session the real-binary test plays, on the virtual clock: both modes
// must print the same.
TEST(LibrarySmokeSession, GivesTheSameOutputOnTheVirtualClock) {
  const fs::path dir = fs::path(PELLAM_SOURCE_DIR) / "tests" / "tools" / "play";
  EXPECT_EQ(FirstDifference(ReadFile(dir / "library-smoke.expected"),
                            RunSessionToText((dir / "library-smoke.session").string())),
            "");
}

Session Parse(const std::string& text) {
  pellam::testing::TempDir dir;
  return ParseSession(dir.File("s.session"), text);
}

std::string Play(const Session& s, RunOptions options = {}) {
  std::ostringstream text;
  auto output = MakeTextOutput(text, false);
  auto driver = MakeInProcessDriver();
  RunSession(s, *driver, *output, options);
  return text.str();
}

const char kMinimal[] = "strings\nPasDeCible\nDurotar\nMage\nOrc\nVashti\nend\n"
                        "profile name=Vashti class=Mage race=Orc level=30 maxhp=900 maxmana=900 zone=Durotar\n"
                        "target name=PasDeCible\n"
                        "player name=Vashti hp=900 mana=900 x=4081 y=4212 target=PasDeCible\n";

TEST(Runner, AnHourOnTheVirtualClockTakesNoHour) {
  const Session s = Parse(std::string(kMinimal) + "run 1h quiet\nsay done\n");
  const auto start = std::chrono::steady_clock::now();
  const std::string out = Play(s);
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_NE(out.find("1:00:00.000  run     3000 calls"), std::string::npos) << out;
  EXPECT_NE(out.find("1:00:00.000  say     done"), std::string::npos) << out;
  EXPECT_LT(seconds, 60.0);  // generous: sanitizer builds are slow; a plain build takes about a second
}

TEST(Runner, ShowsFilesAndRestartsTheLibraryInTheSameDirectory) {
  const Session s = Parse("file Notes.txt <<END\nfirst\nsecond\nthird\nEND\n" + std::string(kMinimal) +
                          "show Notes.txt 2\nshow Missing.txt\nrestart\nshow Trace2.txt\n");
  const std::string out = Play(s);
  EXPECT_NE(out.find("show    Notes.txt\n                     | first\n                     | second\n"
                     "0:00:00.000  show    Missing.txt (no such file)\n"),
            std::string::npos)
      << out;
  // Each load of the library writes its separator line into the journal.
  const auto separators = [&] {
    std::size_t n = 0, at = 0;
    const std::string line(59, '-');
    while ((at = out.find(line, at)) != std::string::npos) {
      ++n;
      at += line.size();
    }
    return n;
  }();
  EXPECT_EQ(separators, 2u) << out;
}

TEST(Runner, LeavesTheScratchDirectoryOnlyWhenAsked) {
  pellam::testing::TempDir base;
  const Session s = Parse(kMinimal);
  RunOptions keep;
  keep.scratch_dir = base.File("kept");
  keep.keep_scratch = true;
  Play(s, keep);
  EXPECT_TRUE(fs::exists(base.File("kept/Params.ini")));
  EXPECT_TRUE(fs::exists(base.File("kept/Trace.txt")));  // the library's logs, for a look afterwards

  RunOptions drop;
  drop.scratch_dir = base.File("dropped");
  Play(s, drop);
  EXPECT_FALSE(fs::exists(base.File("dropped")));

  // A directory holding anything is never used: its files could be lost.
  RunOptions full;
  full.scratch_dir = base.path();
  EXPECT_THROW(Play(s, full), std::runtime_error);
}

TEST(Runner, ARecordAfterARawLineNeverRepeatsItsId) {
  // The raw line carries id 1, the id the first record would get: the record
  // must still reach the library, or the player stays unknown.
  const std::string script = "strings\nPasDeCible\nDurotar\nMage\nOrc\nVashti\nend\n"
                             "digits 1 14 0 0 15\n" +
                             std::string(kMinimal).substr(std::string(kMinimal).find("profile")) +
                             "wait 1.5s\nordre\nshow Mess.txt\n";
  const std::string out = Play(Parse(script));
  EXPECT_EQ(out.find("chargement des donnees"), std::string::npos) << out;
  EXPECT_NE(out.find("CurrentlineIDChanged 2"), std::string::npos) << out;
}

TEST(SharedLibraryDriver, SaysWhyALibraryCannotBeRun) {
  pellam::testing::TempDir dir;
  // An absent library: a build command is suggested only in a build directory.
  const auto absent = [](const std::string& path) {
    try {
      MakeSharedLibraryDriver(path);
    } catch (const std::runtime_error& e) {
      return std::string(e.what());
    }
    return std::string("no fault");
  };
  EXPECT_EQ(absent(dir.File("absent.so")), "no library at " + dir.File("absent.so"));
  dir.Write("build.ninja", "");
  EXPECT_EQ(absent(dir.File("absent.so")), "no library at " + dir.File("absent.so") + " (build it first: ninja -C " +
                                               std::filesystem::path(dir.File("absent.so")).parent_path().string() +
                                               " pellam)");
  // A file that is no library: the load fails with the loader's reason, and
  // the run stops before any step.
  dir.Write("not-a-library.so", "plain text");
  auto driver = MakeSharedLibraryDriver(dir.File("not-a-library.so"));
  std::ostringstream text;
  auto output = MakeTextOutput(text, false);
  try {
    RunSession(Parse(kMinimal), *driver, *output, RunOptions{});
    ADD_FAILURE() << "the load did not fail";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("cannot load"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace pellam::play
