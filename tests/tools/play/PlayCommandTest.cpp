// `pellam play` as a user runs it: the exit code and the message of each way
// a run can end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/TempDir.h"
#include "pellam/Command.h"
#include "play/Session.h"
#include "tools/ProgramRun.h"

namespace pellam::play {
namespace {

using pellam::testing::RunPellam;
using pellam::testing::TempDir;
using namespace pellam::cli;

using pellam::testing::Has;

const char kSession[] = "title Two notes\nsay first\nsay second\n";
// Without a spell file and a save file the library's start-up raises boxes of its own.
const std::string kFiles = std::string("file ManaCooldowns.txt ") + PELLAM_SOURCE_DIR +
                           "/examples/ManaCooldowns.txt\nstrings\nPasDeCible\nend\n";

TEST(PlayCommand, WhatIsNoSessionIsAUsageError) {
  TempDir dir;
  const auto directory = RunPellam({"play", dir.path()});
  EXPECT_EQ(directory.code, kExitUsage);
  EXPECT_TRUE(Has(directory.err, "is a directory, not a session file")) << directory.err;

  // The path as resolved and the system's reason; no line, as the fault is the whole file's.
  const auto missing = RunPellam({"play", dir.File("absent.session")});
  EXPECT_EQ(missing.code, kExitUsage);
  EXPECT_TRUE(missing.err.starts_with(dir.File("absent.session") + ": no session: ")) << missing.err;
  EXPECT_TRUE(Has(missing.err, "cannot read " + dir.File("absent.session") + " (No such file or directory)"))
      << missing.err;
}

TEST(PlayCommand, CheckShowsTheWholeDifferenceAndHowToMakeAnExpectedFile) {
  TempDir dir;
  dir.Write("s.session", kSession);
  const auto none = RunPellam({"play", "--check", dir.File("s.session")});
  EXPECT_EQ(none.code, kExitFailed);
  EXPECT_TRUE(Has(none.err, "pellam play --update-expected " + dir.File("s.session"))) << none.err;

  ASSERT_EQ(RunPellam({"play", "--update-expected", dir.File("s.session")}).code, kExitOk);
  EXPECT_EQ(RunPellam({"play", "--check", dir.File("s.session")}).code, kExitOk);

  // Both notes changed: both differences are shown, not only the first.
  dir.Write("s.session", "title Two notes\nsay one\nsay two\n");
  const auto differs = RunPellam({"play", "--check", dir.File("s.session")});
  EXPECT_EQ(differs.code, kExitFailed);
  EXPECT_TRUE(Has(differs.err, "-0:00:00.000  say     first\n-0:00:00.000  say     second\n"
                               "+0:00:00.000  say     one\n+0:00:00.000  say     two\n"))
      << differs.err;
}

TEST(PlayCommand, StrictFailsASessionThatRaisesABox) {
  TempDir dir;
  dir.Write("box.session", kFiles + "colors 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26\n");
  dir.Write("calm.session", kFiles + kSession);
  const auto lenient = RunPellam({"play", dir.File("box.session")});
  EXPECT_EQ(lenient.code, kExitOk) << lenient.err;
  EXPECT_TRUE(Has(lenient.out, "box     Erreur : essai ajout")) << lenient.out;

  const auto strict = RunPellam({"play", "--strict", dir.File("box.session")});
  EXPECT_EQ(strict.code, kExitFailed);
  EXPECT_TRUE(Has(strict.err, "raised 1 message box (--strict)")) << strict.err;
  EXPECT_EQ(RunPellam({"play", "--strict", dir.File("calm.session")}).code, kExitOk);
}

TEST(PlayCommand, TheLibraryStaysInTheScratchDirectoryUnlessAllowed) {
  TempDir dir;
  const std::string elsewhere = dir.File("elsewhere") + "/";
  std::filesystem::create_directories(elsewhere);
  dir.Write("Params.ini", "[Path]\r\nAddonSaveFile=SavedVariables.lua\r\nTraceRep=" + elsewhere +
                              "\r\n[Graph]\r\nBaseColorNumber=86\r\n");
  // A session someone else wrote, whose Params.ini would make the library
  // write its logs (and, on `save`, path files) in another folder.
  const std::string body = kFiles + "wait 1.2s\nordre\n";
  dir.Write("copied.session", "file Params.ini Params.ini\n" + body);
  dir.Write("inline.session", "file Params.ini <<END\n[Path]\nTraceRep=../\nAddonSaveFile=SavedVariables.lua\n"
                              "[Graph]\nBaseColorNumber=86\nEND\n" +
                                  body);
  dir.Write("save.session", "file Params.ini <<END\n[Path]\nTraceRep=./\nAddonSaveFile=" + dir.File("s.lua") +
                                "\n[Graph]\nBaseColorNumber=86\nEND\nwait 1.2s\nordre\n");
  // Names that Windows takes for Params.ini: its names ignore the case of
  // letters and lose their last dots and blanks.
  dir.Write("lower.session", "file params.ini Params.ini\n" + body);
  dir.Write(
      "upper.session",
      "file PARAMS.INI <<END\n[Path]\nTraceRep=../\nAddonSaveFile=SavedVariables.lua\n[Graph]\nBaseColorNumber=86\nEND\n" +
          body);
  const std::string checked = "file Params.ini <<END\n[Path]\nTraceRep=./\nAddonSaveFile=SavedVariables.lua\n"
                              "[Graph]\nBaseColorNumber=86\nEND\n";
  dir.Write("twice.session", checked + "file params.ini Params.ini\n" + body);
  dir.Write("dot.session", "file Params.ini. Params.ini\n" + body);
  dir.Write("blank.session", "file \"Params.ini \" Params.ini\n" + body);
  // The save file under another case is the one the library reads.
  dir.Write("save-case.session", "file Params.ini <<END\n[Path]\nTraceRep=./\nAddonSaveFile=saved.lua\n"
                                 "[Graph]\nBaseColorNumber=86\nEND\nfile SAVED.LUA <<END\nEND\nstrings\nX\nend\n");
  // Devices on Windows, whatever their case or extension.
  for (const char* device : {"NUL", "con.txt", "Aux.ini", "prn", "COM1.log", "lpt9", "nul .txt"}) {
    dir.Write(std::string("device-") + device + ".session", "file \"" + std::string(device) + "\" Params.ini\n" + body);
  }
  const struct {
    std::string session;
    std::string message;
    bool outside;  // refused as leading out of the scratch directory (else as a name)
  } refused[] = {
      {"copied.session", ":1: field 'TraceRep': \"" + elsewhere + "\" (line 3 of Params.ini) leads out of the scratch",
       true},
      {"inline.session", ":3: field 'TraceRep': \"../\" leads out of the scratch directory", true},
      {"save.session", ":4: field 'AddonSaveFile': \"" + dir.File("s.lua") + "\" leads out", true},
      {"lower.session", ":1: field 'TraceRep': \"" + elsewhere + "\" (line 3 of Params.ini) leads out of the scratch",
       true},
      {"upper.session", ":3: field 'TraceRep': \"../\" leads out of the scratch directory", true},
      {"twice.session", ":8: directive 'file': params.ini is given twice (line 1, as Params.ini)", false},
      {"dot.session", ":1: directive 'file': \"Params.ini.\" is not a plain file name", false},
      {"blank.session", ":1: directive 'file': \"Params.ini \" is not a plain file name", false},
      {"save-case.session", ":10: field 'strings': the save file saved.lua is also given by 'file'", false},
      {"device-NUL.session", ":1: directive 'file': \"NUL\" is not a plain file name", false},
      {"device-con.txt.session", ":1: directive 'file': \"con.txt\" is not a plain file name", false},
      {"device-Aux.ini.session", "\"Aux.ini\" is not a plain file name", false},
      {"device-prn.session", "\"prn\" is not a plain file name", false},
      {"device-COM1.log.session", "\"COM1.log\" is not a plain file name", false},
      {"device-lpt9.session", "\"lpt9\" is not a plain file name", false},
      {"device-nul .txt.session", "\"nul .txt\" is not a plain file name", false},
  };
  for (const auto& [name, message, outside] : refused) {
    const auto run = RunPellam({"play", dir.File(name)});
    EXPECT_EQ(run.code, kExitUsage) << name << ": " << run.err;
    EXPECT_TRUE(Has(run.err, outside ? dir.File(name) + message : message)) << run.err;
    EXPECT_EQ(Has(run.err, "--allow-outside-scratch"), outside) << run.err;
    EXPECT_EQ(run.out, "") << name;  // refused before anything is played
  }
  // Names that only look like devices are plain names.
  for (const char* plain : {"console.txt", "COM10", "lpt0.txt", "nul_x", "aux-notes.ini"}) {
    dir.Write("plain.session", "file \"" + std::string(plain) + "\" <<END\nEND\n" + body);
    const auto run = RunPellam({"play", dir.File("plain.session")});
    EXPECT_EQ(run.code, kExitOk) << plain << ": " << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(elsewhere + "Trace.txt"));

  // A user who means it lets it.
  const auto allowed = RunPellam({"play", "--allow-outside-scratch", dir.File("copied.session")});
  EXPECT_EQ(allowed.code, kExitOk) << allowed.err;
  EXPECT_TRUE(std::filesystem::exists(elsewhere + "Trace.txt"));
}

TEST(PlayCommand, WhereASettingLeadsTheLibrary) {
  const struct {
    const char* path;
    bool prefix;
    bool leaves;
  } cases[] = {
      {"", true, false},
      {"./", true, false},
      {"logs/", true, false},
      {"a/../", true, false},
      {"..", true, false},
      {"a/..", true, false},  // "..Trace.txt"
      {"../", true, true},
      {"a/../../", true, true},
      {"./..\\", true, true},
      {"/tmp/", true, true},
      {"\\\\server\\x\\", true, true},
      {"C:\\Pellam\\", true, true},
      {"c:", true, true},
      {"x.lua", false, false},
      {"sub/x.lua", false, false},
      {"../x.lua", false, true},
      {"..", false, true},
      {"/etc/x.lua", false, true},
  };
  for (const auto& c : cases) EXPECT_EQ(LeavesDirectory(c.path, c.prefix), c.leaves) << c.path << " " << c.prefix;
}

TEST(PlayCommand, OptionsThatCannotGoTogether) {
  TempDir dir;
  dir.Write("s.session", kSession);
  const std::vector<std::string> cases[] = {
      {"play", "--check", "--update-expected", dir.File("s.session")},
      {"play", "--json", "--check", dir.File("s.session")},
      {"play", "--scratch", dir.File("x"), dir.File("s.session"), dir.File("s.session")},
      {"play", "--scratch", dir.File("s.session"), dir.File("s.session")},  // a file, not a directory
      {"play", "--why", "--check", dir.File("s.session")},
      {"play", "--why", "--library", dir.File("libpellam.so"), dir.File("s.session")},
  };
  for (const auto& args : cases) {
    const auto run = RunPellam(args);
    EXPECT_EQ(run.code, kExitUsage) << args[2] << "\n" << run.err;
  }
}

}  // namespace
}  // namespace pellam::play
