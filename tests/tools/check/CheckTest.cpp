// `pellam check`: each kind of fault in a setup, reported with its file,
// line and code; the bundled setup clean; exit codes; nothing written.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>

#include "pellam/Cp1252Text.h"
#include "support/Cp1252.h"
#include "tools/check/CheckFixture.h"

namespace pellam::check::testing {
namespace {

namespace fs = std::filesystem;

// Damages a fresh copy of the sample setup one way per case, runs `pellam check` on it and looks
// for the finding that the damage should cause. Each table entry's function alters the files and
// returns the Expected finding, so the damage has to run before the command reads the directory.
// The expected line numbers rest on kParams and on the bundled files as they stand, so a change to
// either moves them. The later tests run the same command for its text output, its exit status,
// its relative paths, its help and the files it leaves untouched.
struct Expected {
  std::string severity;
  std::string file;  // relative to the setup; empty for a finding about no file
  // 1-based; 0 stands for a finding that carries no line.
  int line = 0;
  std::string code;
  std::string part;  // a part of its message or fix
  // False where the damage may bring on further errors or warnings; infos are never counted
  // against it.
  bool only = true;  // and no other error or warning
};

// The lines of a file with `edit` applied.
void Edit(const SetupDir& s, const std::string& name, const std::function<void(std::vector<std::string>&)>& edit) {
  auto lines = s.Lines(name);
  edit(lines);
  s.WriteLines(name, lines);
}

// Starts from kParams and not from the file on disk, so a second call on the same setup drops the
// first change. `from` must occur in kParams: otherwise find gives npos and replace throws. Only
// its first occurrence changes.
void ReplaceParams(const SetupDir& s, const std::string& from, const std::string& to) {
  std::string params = kParams;
  params.replace(params.find(from), from.size(), to);
  s.dir.Write("Params.ini", params);
}

// The four lines of the spell file's group named `name`, from its name line (0-based).
std::size_t GroupOf(const SetupDir& s, const std::string& name) {
  // LineOf counts from 1 and this index from 0, so findings about the group's name line expect the
  // result plus 1. The name must be a whole line of the file.
  return static_cast<std::size_t>(s.LineOf("ManaCooldowns.txt", name) - 1);
}

// The 1-based line of the first line holding a byte above 127.
int FirstAccentedLine(const SetupDir& s, const std::string& name) {
  const auto lines = s.Lines(name);
  const auto accented = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return std::any_of(line.begin(), line.end(), [](char c) { return (c & 0x80) != 0; });
  });
  return static_cast<int>(accented - lines.begin()) + 1;
}

// ASCII text as UTF-16, low byte first.
std::string Utf16(const std::string& ascii) {
  std::string out;
  for (const char c : ascii) out += std::string{c, '\0'};
  return out;
}

// The expected finding is returned by the damage, not stored beside it, because some line numbers
// are known only once the group has been found in the copied file.
struct Case {
  const char* what;
  std::function<Expected(SetupDir&)> damage;
  std::vector<std::string> args = {};  // after DIR; empty: the warlock of the sample session
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> kCases = {
      // Params.ini
      {"a missing key",
       [](SetupDir& s) {
         ReplaceParams(s, "BaseColorNumber=86\r\n", "");
         return Expected{"error", "Params.ini", 4, "missing-key", "BaseColorNumber is missing from [Graph]"};
       }},
      {"a missing save file setting",
       [](SetupDir& s) {
         ReplaceParams(s, "AddonSaveFile=SavedVariables.lua\r\n", "");
         return Expected{"error", "Params.ini", 1, "missing-key", "AddonSaveFile is missing from [Path]"};
       }},
      {"a missing section",
       [](SetupDir& s) {
         ReplaceParams(s, "[Graph]\r\nBaseColorNumber=86\r\n", "");
         return Expected{"error", "Params.ini", 0, "missing-key", "there is no [Graph] section"};
       }},
      // Saved by Notepad as "Unicode": one finding, not one for each key.
      {"UTF-16 with a byte order mark",
       [](SetupDir& s) {
         s.dir.Write("Params.ini", "\xFF\xFE" + Utf16(kParams));
         return Expected{"error", "Params.ini", 0, "utf16-file", "looks like UTF-16"};
       }},
      {"UTF-16 without one",
       [](SetupDir& s) {
         s.dir.Write("Params.ini", Utf16(kParams));
         return Expected{"error", "Params.ini", 0, "utf16-file", "finds none of its settings"};
       }},
      {"a radix that is no number",
       [](SetupDir& s) {
         ReplaceParams(s, "=86", "=8 6");
         return Expected{"error", "Params.ini", 5, "radix-not-a-number", "\"8 6\""};
       }},
      {"a radix out of range",
       [](SetupDir& s) {
         ReplaceParams(s, "=86", "=87");
         return Expected{"error", "Params.ini", 5, "radix-out-of-range", "87 is outside 2 to 86"};
       }},
      {"a NUL in a path setting",
       [](SetupDir& s) {
         ReplaceParams(s, "SavedVariables.lua", std::string("Saved\0.lua", 10));
         return Expected{"error", "Params.ini", 2, "unusable-path", "a NUL byte at character 6"};
       }},
      {"TraceRep without a final separator",
       [](SetupDir& s) {
         ReplaceParams(s, "TraceRep=", "TraceRep=logs");
         // The library's files are then named by plain concatenation.
         for (const char* name : {"ManaCooldowns.txt", "PathFile1.txt"})
           s.dir.Write(std::string("logs") + name, s.dir.Read(name));
         return Expected{"warning", "Params.ini", 3, "trace-rep-separator", "logsTrace.txt"};
       }},
      {"TraceRep into a missing directory",
       [](SetupDir& s) {
         ReplaceParams(s, "TraceRep=", "TraceRep=logs/");
         return Expected{"error", "Params.ini", 3, "no-directory", "logs/", false};
       }},
      {"a log that is a directory",
       [](SetupDir& s) {
         fs::create_directory(s.File("Trace2.txt"));
         return Expected{"error", "Params.ini", 3, "not-a-file", "Trace2.txt"};
       }},
      {"a save file that does not exist",
       [](SetupDir& s) {
         ReplaceParams(s, "SavedVariables.lua", "Nowhere.lua");
         return Expected{"error", "Params.ini", 2, "file-missing", "Nowhere.lua"};
       }},
      {"a spell file that is a directory",
       [](SetupDir& s) {
         fs::remove(s.File("ManaCooldowns.txt"));
         fs::create_directory(s.File("ManaCooldowns.txt"));
         return Expected{"error", "Params.ini", 3, "not-a-file", "ManaCooldowns.txt"};
       }},
      {"a spell file too large to read",
       [](SetupDir& s) {
         fs::resize_file(s.File("ManaCooldowns.txt"), kMaxReadBytes + 1);  // sparse: nothing is written
         return Expected{"error", "Params.ini", 3, "file-unreadable", "ManaCooldowns.txt"};
       }},
      // The add-on's save file
      {"a save file without its marker",
       [](SetupDir& s) {
         Edit(s, "SavedVariables.lua", [](auto& lines) { lines.erase(lines.begin() + 3); });
         return Expected{"error", "SavedVariables.lua", 0, "marker-missing", "no line holds chainesWOW"};
       }},
      {"a marker on the first line only",
       [](SetupDir& s) {
         s.WriteLines("SavedVariables.lua", {"-- chainesWOW", "\"PasDeCible\",", "}"});
         return Expected{"error", "SavedVariables.lua", 1, "marker-missing", "never examines"};
       }},
      {"a line without a quoted text",
       [](SetupDir& s) {
         Edit(s, "SavedVariables.lua", [](auto& lines) { lines.insert(lines.begin() + 6, ""); });
         return Expected{"warning", "SavedVariables.lua", 7, "structure-line", "ligne 6\""};
       }},
      {"closing braces before the last line",
       [](SetupDir& s) {
         Edit(s, "SavedVariables.lua", [](auto& lines) { lines.insert(lines.end() - 1, "\t},"); });
         return Expected{"info", "SavedVariables.lua", 89, "closing-line", "harmless"};
       }},
      {"a compared text the table lacks",
       [](SetupDir& s) {
         Edit(s, "SavedVariables.lua",
              [](auto& lines) { lines.erase(std::find(lines.begin(), lines.end(), "\t\t\"Fant\xF4me\", -- [66]")); });
         return Expected{"warning", "SavedVariables.lua", 0, "text-missing", "\"Fantôme\""};
       }},
      {"the farmed zone's name missing",
       [](SetupDir& s) {
         Edit(s, "SavedVariables.lua",
              [](auto& lines) { lines.erase(std::find(lines.begin(), lines.end(), "\t\t\"Durotar\", -- [3]")); });
         return Expected{"warning", "SavedVariables.lua", 0, "text-missing", "\"Durotar\""};
       }},
      {"more texts than the table holds",
       [](SetupDir& s) {
         Edit(s, "SavedVariables.lua", [](auto& lines) { lines.insert(lines.end() - 1, 4920, "\"x\","); });
         return Expected{"warning", "SavedVariables.lua", 0, "beyond-table", "4 texts after the 5000th"};
       }},
      // Files of the library's re-saved by an editor set to UTF-8: the real cause, at the first accented line.
      {"a save file in UTF-8",
       [](SetupDir& s) {
         Edit(s, "SavedVariables.lua", [](std::vector<std::string>& lines) {
           for (std::string& line : lines) line = cli::Cp1252ToUtf8Text(line);
         });
         return Expected{"error",
                         "SavedVariables.lua",
                         FirstAccentedLine(s, "SavedVariables.lua"),
                         "utf8-file",
                         "this file looks like UTF-8, the add-on writes Windows-1252",
                         false};
       }},
      {"a spell file in UTF-8",
       [](SetupDir& s) {
         Edit(s, "ManaCooldowns.txt", [](std::vector<std::string>& lines) {
           for (std::string& line : lines) line = cli::Cp1252ToUtf8Text(line);
         });
         return Expected{"warning",
                         "ManaCooldowns.txt",
                         FirstAccentedLine(s, "ManaCooldowns.txt"),
                         "utf8-file",
                         "looks like UTF-8, the library reads Windows-1252: a spell name with accents",
                         false};
       }},
      // ManaCooldowns.txt
      {"a line count not a multiple of 4",
       [](SetupDir& s) {
         Edit(s, "ManaCooldowns.txt", [](auto& lines) { lines.push_back("Corruption"); });
         return Expected{"error", "ManaCooldowns.txt", 473, "line-count", "ignores the last 1 line"};
       }},
      {"a padded field",
       [](SetupDir& s) {
         const std::size_t group = GroupOf(s, "Corruption");
         Edit(s, "ManaCooldowns.txt", [&](auto& lines) { lines[group + 1] = "25; 35"; });
         return Expected{"error",
                         "ManaCooldowns.txt",
                         static_cast<int>(group) + 2,
                         "bad-number",
                         "field 2 \" 35\" is not a whole number: the group of \"Corruption\"",
                         false};
       }},
      {"a name without a key",
       [](SetupDir& s) {
         const std::size_t group = GroupOf(s, "Boule de feu");
         Edit(s, "ManaCooldowns.txt", [&](auto& lines) { lines[group] = "Boule de feu "; });
         return Expected{"warning", "ManaCooldowns.txt", static_cast<int>(group) + 1, "no-key",
                         "did you mean \"Boule de feu\"?"};
       }},
      {"a spell twice",
       [](SetupDir& s) {
         const std::size_t group = GroupOf(s, "Corruption");
         Edit(s, "ManaCooldowns.txt", [&](auto& lines) {
           const std::vector<std::string> copy(lines.begin() + static_cast<std::ptrdiff_t>(group),
                                               lines.begin() + static_cast<std::ptrdiff_t>(group) + 4);
           lines.insert(lines.end(), copy.begin(), copy.end());
         });
         return Expected{"warning", "ManaCooldowns.txt", 473, "duplicate-spell",
                         "already on line " + std::to_string(group + 1)};
       }},
      {"an empty spell file",
       [](SetupDir& s) {
         s.dir.Write("ManaCooldowns.txt", "");
         return Expected{"error", "ManaCooldowns.txt", 0, "no-spells", "casts nothing", false};
       }},
      {"more groups than the table holds",
       [](SetupDir& s) {
         Edit(s, "ManaCooldowns.txt", [](auto& lines) {
           for (int k = 0; k < 1001 - 118; ++k) lines.insert(lines.end(), {"Sort " + std::to_string(k), "0", "1", "0"});
         });
         return Expected{"warning", "ManaCooldowns.txt", 3997, "beyond-table", "2 groups after the 999th", false};
       }},
      // The class's rules
      {"a spell a rule needs",
       [](SetupDir& s) {
         const std::size_t group = GroupOf(s, "Corruption");
         Edit(s, "ManaCooldowns.txt", [&](auto& lines) {
           lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(group),
                       lines.begin() + static_cast<std::ptrdiff_t>(group) + 4);
         });
         return Expected{"warning", "ManaCooldowns.txt", 0, "rule-spells-missing",
                         "combat rule W10 (the target lacks Corruption) can cast none of its spells at level 12: "
                         "\"Corruption\" is not in the file (add the spells missing from the file)"};
       }},
      {"a rule above the character's level",
       [](SetupDir&) {
         return Expected{"info", "ManaCooldowns.txt", 0, "rule-above-level",
                         "combat rule W8 (health under 50 %) waits for level 30: \"Voile mortel\" from level 30"};
       }},
      {"a rule whose spell has no key",
       [](SetupDir&) {
         return Expected{"info", "ManaCooldowns.txt", 0, "rule-without-key",
                         "D6 (no healthstone, and 8 soul shards or more to make one) can cast none of its spells: "
                         "\"Création de Pierre de soins\" has no key"};
       }},
      // Path files
      {"no path file for the zone",
       [](SetupDir& s) {
         fs::remove(s.File("PathFile1.txt"));
         return Expected{"error", "Params.ini", 3, "path-file-missing", "for Durotar"};
       }},
      {"a damaged path file",
       [](SetupDir& s) {
         Edit(s, "PathFile1.txt", [](auto& lines) { lines[4] = "abc"; });
         return Expected{"error", "PathFile1.txt", 5, "partial-load", "line 5 is not a number", false};
       }},
      // The character
      {"a class the library does not play",
       [](SetupDir&) {
         return Expected{"info", "", 0, "class-without-rules", "only the closing rules Boire, Manger, Macros"};
       },
       {"--class", "Guerrier", "--race", "orc", "--level", "12", "--zone", "Durotar"}},
      {"a race that is nearly a known one",
       [](SetupDir&) {
         return Expected{"info", "", 0, "race-untested", "\"Trol\" is not \"Troll\""};
       },
       {"--class", "warlock", "--race", "Trol", "--level", "12", "--zone", "Durotar"}},
  };
  return kCases;
}

TEST(CheckCommand, EachFaultIsReportedWithItsFileLineAndCode) {
  for (const Case& c : Cases()) {
    SetupDir s;
    const Expected want = c.damage(s);
    std::vector<std::string> args = WarlockArgs(s.path());
    if (!c.args.empty()) {
      args = {"check", s.path()};
      args.insert(args.end(), c.args.begin(), c.args.end());
    }
    const nlohmann::json found = FindingsOf(args);
    const std::string file = want.file.empty() ? "" : s.File(want.file);
    int matches = 0;
    for (const auto& f : found) {
      if (f["code"] != want.code || f["file"] != file || f.value("line", 0) != want.line) continue;
      const std::string text = f["message"].get<std::string>() + " (" + f["fix"].get<std::string>() + ")";
      if (text.find(want.part) == std::string::npos) continue;
      EXPECT_EQ(f["severity"], want.severity) << c.what;
      ++matches;
    }
    EXPECT_EQ(matches, 1) << c.what << ":\n" << found.dump(1);
    if (want.only) {
      EXPECT_EQ(CountSeverity(found, "error") + CountSeverity(found, "warning"), want.severity == "info" ? 0 : 1)
          << c.what << ":\n"
          << found.dump(1);
    }
  }
}

// What a user reads: one finding a line, then what was read and the counts.
TEST(CheckCommand, TextFindingsEndWithWhatWasReadAndTheCounts) {
  SetupDir s;
  ReplaceParams(s, "=86", "=87");
  const ProgramRun run = RunCheck(WarlockArgs(s.path()));
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.out.find(s.File("Params.ini") + ":5: error: BaseColorNumber 87 is outside 2 to 86"), std::string::npos)
      << run.out;
  // The files are listed in a fixed order. The text stops before the number of infos, which is
  // left open.
  const std::string summary = "read " + s.File("Params.ini") + ", " + s.File("SavedVariables.lua") + ", " +
                              s.File("ManaCooldowns.txt") + ", " + s.File("PathFile1.txt") + ": 1 error, 0 warnings, ";
  EXPECT_NE(run.out.find("\n" + summary), std::string::npos) << run.out;
  EXPECT_EQ(run.out.back(), '\n');
}

TEST(CheckCommand, TheBundledSetupChecksCleanForItsCharacter) {
  const std::string examples = std::string(PELLAM_SOURCE_DIR) + "/examples";
  std::vector<std::string> args = WarlockArgs(examples);
  // With --strict a warning fails the run too, so status 0 shows there are neither errors nor
  // warnings.
  args.push_back("--strict");
  const ProgramRun run = RunCheck(args);
  EXPECT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find(": 0 errors, 0 warnings, "), std::string::npos) << run.out;
  // The other bundled sessions' characters too, and the setup alone.
  const std::vector<std::vector<std::string>> characters = {
      {"--class", "Chasseur", "--race", "Orc", "--level", "40"},
      {"--class", "Prêtresse", "--race", "Troll", "--level", "30"},
      {"--class", "Druide", "--race", "Tauren", "--level", "40"},
      {"--class", "Mage", "--race", "Orc", "--level", "30"},
      {},
  };
  // The empty entry runs the check with no character at all. These runs use the source tree's own
  // examples directory, not a copy.
  for (const auto& character : characters) {
    std::vector<std::string> a = {"check", examples, "--strict"};
    a.insert(a.end(), character.begin(), character.end());
    const ProgramRun r = RunCheck(a);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
  }
}

// A check reads and writes nothing in the setup: no log, no journal line,
// no path file, no copy of a damaged one.
TEST(CheckCommand, WritesNothingInTheSetup) {
  SetupDir s;
  // An existing journal with known contents makes an appended line visible.
  s.dir.Write("Trace2.txt", "old journal\r\n");
  Edit(s, "PathFile1.txt", [](auto& lines) { lines[4] = "abc"; });
  const auto snapshot = [&] {
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    // The directory's own write time changes when an entry is added or removed, so even a file
    // created and deleted again during the run would show.
    files["."] = {"", fs::last_write_time(s.path())};
    for (const auto& entry : fs::directory_iterator(s.path())) {
      const std::string name = entry.path().filename().string();
      files[name] = {entry.is_regular_file() ? s.dir.Read(name) : "", fs::last_write_time(entry.path())};
    }
    return files;
  };
  // Taken after the setup and its damage are written, so any difference comes from the run. Status
  // 1 then shows that the damaged path file was really read.
  const auto before = snapshot();
  EXPECT_EQ(RunCheck(WarlockArgs(s.path())).code, 1);
  EXPECT_EQ(snapshot(), before);
}

TEST(CheckCommand, ExitStatus) {
  SetupDir s;
  SetupDir warned;
  ReplaceParams(warned, "TraceRep=", "TraceRep=logs");
  for (const char* name : {"ManaCooldowns.txt", "PathFile1.txt"})
    warned.dir.Write(std::string("logs") + name, warned.dir.Read(name));
  TempDir empty;
  struct Status {
    std::vector<std::string> args;
    int code;
  };
  const Status cases[] = {
      {WarlockArgs(s.path()), 0},
      {{"check", warned.path()}, 0},              // warnings alone
      {{"check", warned.path(), "--strict"}, 1},  // ... fail with --strict
      {{"check", s.File("no-such-dir")}, 2},
      {{"check", s.File("Params.ini")}, 2},                                            // not a directory
      {{"check", empty.path()}, 2},                                                    // no Params.ini
      {{"check", s.path(), "--class", "warlock"}, 2},                                  // without --race and --level
      {{"check", s.path(), "--race", "orc", "--level", "3"}, 2},                       // without --class
      {{"check", s.path(), "--class", "warlok", "--race", "orc", "--level", "3"}, 2},  // a slip
      {{"check", s.path(), "--class", "warlock", "--race", "orc", "--level", "0"}, 2},
      {{"check", s.path(), "--zone", "Durotarr"}, 2},
      {{"check", s.path(), "--level", "12"}, 0},  // the circuit band alone
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunCheck(c.args);
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_EQ(run.code, c.code) << line << "\n" << run.out << run.err;
    if (c.code == 2) {
      EXPECT_TRUE(run.out.empty()) << line << run.out;
      EXPECT_FALSE(run.err.empty()) << line;
    }
  }
  EXPECT_NE(RunCheck({"check", s.path(), "--class", "warlok", "--race", "orc", "--level", "3"})
                .err.find("did you mean 'warlock'?"),
            std::string::npos);
}

// Paths in Params.ini start at DIR, as they start at the host's directory.
TEST(CheckCommand, RelativeSettingsStartAtTheSetupDirectory) {
  SetupDir s;
  fs::create_directory(s.File("data"));
  for (const char* name : {"SavedVariables.lua", "ManaCooldowns.txt", "PathFile1.txt"}) {
    fs::rename(s.File(name), s.File(std::string("data/") + name));
  }
  s.dir.Write(
      "Params.ini",
      "[Path]\r\nAddonSaveFile=./data/SavedVariables.lua\r\nTraceRep=./data/\r\n[Graph]\r\nBaseColorNumber=86\r\n");
  const ProgramRun run = RunCheck(WarlockArgs(s.path()));
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("read " + s.File("Params.ini") + ", " + s.File("data/SavedVariables.lua") + ", " +
                         s.File("data/ManaCooldowns.txt") + ", " + s.File("data/PathFile1.txt") + ":"),
            std::string::npos)
      << run.out;
}

// The help names the texts it looks for, says what cannot be checked
// offline, and tells the three checks apart.
TEST(CheckCommand, HelpListsTheComparedTextsAndTheThreeChecks) {
  for (const auto& args : {std::vector<std::string>{"check", "--help"}, std::vector<std::string>{"help", "check"}}) {
    const ProgramRun run = RunCheck(args);
    EXPECT_EQ(run.code, 0);
    for (const char* part : {"\"PasDeCible\"", "\"PasDePet\"", "\"Fantôme\"", "\"Nourriture\"", "\"Boisson\"",
                             "cannot be checked without the game", "'pellam paths check'", "'pellam play --check'",
                             "Prêtre or Prêtresse (priest)", "Mort-vivant (undead)"}) {
      EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
    }
  }
}

}  // namespace
}  // namespace pellam::check::testing
