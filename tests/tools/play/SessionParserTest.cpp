// The session script: faults named by file, line and field; records written
// as named fields reach the library as the add-on would draw them.
#include <gtest/gtest.h>

#include "common/TestEngine.h"
#include "encoder/Encoder.h"
#include "play/Session.h"
#include "play/Texts.h"
#include "support/Cp1252.h"

namespace pellam::play {
namespace {

using pellam::testing::TempDir;
using pellam::testing::TestEngine;

const char kStrings[] = "strings\n"
                        "PasDeCible\n"
                        "PasDePet\n"
                        "Durotar\n"
                        "Démoniste\n"
                        "Orc\n"
                        "Grokmar\n"
                        "Sanglier tacheté\n"
                        "Corruption\n"
                        "Mot de pouvoir\\xC2\\xA0: Robustesse\n"
                        "end\n";

struct ErrorCase {
  std::string steps;  // after the strings block, which takes lines 1 to 11
  int line;
  // For a bad value this is the field's name, such as hp. Where the step as a whole is at fault it
  // is the step's own word, such as dance or ordre.
  std::string field;
  std::string message_part;
};

TEST(SessionParser, FaultsNameTheFileTheLineAndTheField) {
  const ErrorCase cases[] = {
      {"player name=Grokmar hp=310 colour=3\n", 12, "colour", "not a field of 'player'"},
      {"player name=Grokmar hp=636056\n", 12, "hp", "does not fit in 3 digits of radix 86 (at most 636055)"},
      {"target name=Grokmar hp=7396\n", 12, "hp", "at most 7395"},
      {"player name=Grokmar hp=-3\n", 12, "hp", "not a whole number of 0 or more"},
      {"player name=Grokmar\nprofile name=Grokmar zone=Orgrimmar\n", 13, "zone", "not in the table of game texts"},
      {"player hp=3\n", 12, "name", "the first 'player' record needs a name"},
      {"player name=Grokmar hp=3 hp=4\n", 12, "hp", "given twice"},
      {"auras name=Grokmar buffs=\"Corruption,Corruption,Corruption,Corruption,Corruption,Corruption,"
       "Corruption,Corruption,Corruption\" debuffs=\"Corruption,Corruption,Corruption,Corruption,Corruption,"
       "Corruption,Corruption,Corruption\"\n",
       12, "debuffs", "together are at most 16"},
      {"auras name=Grokmar type=5\n", 12, "type", "4, 7 or 9"},
      {"chunk index=12 text=\"" + std::string(34, 'a') + "\" chunk=1 count=2\n", 12, "text", "at most 33"},
      {"chunk text=abc\n", 12, "index", "needs the index"},
      {"wait 2x\n", 12, "wait", "not a duration"},
      {"wait 1.0005s\n", 12, "wait", "whole number of milliseconds"},
      {"wait 1.2.3s\n", 12, "wait", "not a duration"},
      {"wait 101h\n", 12, "wait", "longer than 100 hours"},
      {"run 10s every 0\n", 12, "every", "longer than 0"},
      {"run 10s sometimes\n", 12, "run", "run DURATION"},
      {"ordre now\n", 12, "ordre", "takes no argument"},
      {"dance\n", 12, "dance", "unknown step"},
      {"say hello\ntitle Late\n", 13, "title", "directives come before the first step"},
      {"colors 0x1000000\n", 12, "colors", "above 16777215"},
      {"digits 1 86\n", 12, "digits", "above 85"},
      {"player name=\"Grokmar\n", 12, "name", "not closed"},
      {"show ../Params.ini\n", 12, "show", "not a file of the scratch directory"},
      {"player name=Grokmar x=4081 y\n", 12, "y", "fields are written name=value"},
      {"player name=Grokmar combat=maybe\n", 12, "combat", "\"maybe\" is not a flag: yes or no"},
      {"player name=Grokmar shooting=2\n", 12, "shooting", "not a flag"},
      {"target name=\"Sanglier\\xZZ\"\n", 12, "name", "\"\\xZZ\" is no byte escape"},
      {"ordr\n", 12, "ordr", "unknown step 'ordr'; did you mean 'ordre'?"},
  };
  for (const auto& c : cases) {
    // A parse that returns is recorded as a failure and the loop goes on to the next case. Only
    // ScriptError is caught, so an exception of another type ends the whole test.
    try {
      ParseSession("dir/s.session", std::string(kStrings) + c.steps);
      ADD_FAILURE() << "no fault for: " << c.steps;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.file(), "dir/s.session") << c.steps;
      EXPECT_EQ(e.line(), c.line) << c.steps;
      EXPECT_EQ(e.field(), c.field) << c.steps;
      EXPECT_NE(std::string(e.what()).find(c.message_part), std::string::npos) << e.what();
      // Searching backwards from position 0 can match only at the very start, so a result of 0
      // means the message opens with the place, for example "dir/s.session:12: ".
      EXPECT_EQ(std::string(e.what()).rfind("dir/s.session:" + std::to_string(c.line) + ": ", 0), 0u) << e.what();
    }
  }
}

TEST(SessionParser, AFaultOfAStepIsNamedAsAStep) {
  const std::pair<std::string, std::string> cases[] = {
      {"wait 2x\n", "s.session:1: step 'wait': \"2x\" is not a duration"},
      {"ordre now\n", "s.session:1: step 'ordre': 'ordre' takes no argument"},
      {"dance\n", "s.session:1: unknown step 'dance' (records:"},
      {"say hi\ntitle Late\n", "s.session:2: directive 'title': directives come before the first step"},
      {"player name=Grokmar hp=x\n", "s.session:1: field 'hp':"},
  };
  for (const auto& [script, start] : cases) {
    try {
      ParseSession("s.session", script);
      ADD_FAILURE() << script;
    } catch (const ScriptError& e) {
      // Only the opening is compared, so the rest of the message may change freely. A message
      // shorter than the expected opening fails the comparison.
      EXPECT_EQ(std::string(e.what()).substr(0, start.size()), start) << e.what();
    }
  }
}

TEST(SessionParser, BlanksAfterAKeywordAreNoArgument) {
  // A step or directive followed only by blanks is played as it stands.
  const std::pair<std::string, Step::Kind> played[] = {
      {"ordre ", Step::kOrdre},
      {"ordre\t", Step::kOrdre},
      {"tooltip  ", Step::kTooltip},
      {"register \t", Step::kRegister},
      {"save ", Step::kSave},
      {"restart\t", Step::kRestart},
      {"say ", Step::kSay},
      {"wait 1s ", Step::kWait},
      {"run 3s every 1s\t", Step::kRun},
  };
  for (const auto& [line, kind] : played) {
    const Session s = ParseSession("s.session", "title \n" + line + "\n");
    ASSERT_EQ(s.steps.size(), 1u) << line;
    EXPECT_EQ(s.steps[0].kind, kind) << line;
    EXPECT_EQ(s.steps[0].line, 2) << line;
  }
  // One that truly lacks its argument is a fault at its line.
  const std::pair<std::string, std::string> lacking[] = {
      {"wait ", "step 'wait': wait DURATION"},          {"run\t", "step 'run': run DURATION"},
      {"file ", "directive 'file': file NAME PATH"},    {"show ", "step 'show': show FILE"},
      {"edges\t", "step 'edges': edges FILE"},          {"colors ", "step 'colors': the values follow"},
      {"tooltips ", "directive 'tooltips': on or off"}, {"end ", "unknown step 'end'"},
  };
  for (const auto& [line, message] : lacking) {
    try {
      ParseSession("s.session", "# first\n" + line + "\n");
      ADD_FAILURE() << line;
    } catch (const ScriptError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("s.session:2: " + message, 0), 0u) << e.what();
    }
  }
}

TEST(SessionParser, ANulInAFileNameOrPathIsAFaultAtItsLine) {
  TempDir dir;
  dir.Write("Params.ini", "[Graph]\r\nBaseColorNumber=86\r\n");
  const std::string nul(1, '\0');
  const std::string scripts[] = {
      "file Par" + nul + "ams.ini Params.ini\n",  // the system would write "Par"
      "file Par\\x00ams.ini Params.ini\n",
      "file Params.ini Params.ini" + nul + "x\n",  // and read "Params.ini"
      "file X.txt <<END\nEND\nshow X" + nul + ".txt\n",
  };
  for (const std::string& script : scripts) {
    try {
      ParseSession(dir.File("s.session"), "# first\n" + script);
      ADD_FAILURE() << script;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), script.starts_with("file X.txt") ? 4 : 2) << e.what();
    }
  }
}

TEST(SessionParser, ASessionMakesAtMostTenMillionOrdreCalls) {
  // 100 hours every millisecond would be 360 million calls: half an hour of
  // the library's time, refused before anything runs, at the step that goes over.
  const std::pair<std::string, int> over[] = {
      {"run 100h every 1ms\n", 1},
      {"run 10000s every 1ms\nordre\n", 2},
      {"run 2h every 1ms\nwait 1s\nrun 2h every 1ms\n", 3},
  };
  for (const auto& [script, line] : over) {
    try {
      ParseSession("s.session", script);
      ADD_FAILURE() << script;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), line) << e.what();
      EXPECT_NE(std::string(e.what()).find("more than the 10000000 a session may make"), std::string::npos) << e.what();
    }
  }
  // Ten million exactly are played.
  EXPECT_EQ(ParseSession("s.session", "run 9999999ms every 1ms\nordre\n").steps.size(), 2u);
}

TEST(SessionParser, AFileThatIsNotUtf8IsNamedAsSuch) {
  const struct {
    std::string script;
    int line;
    int byte;
  } cases[] = {
      // A session saved as Latin-1: ê is the lone byte EA, on the third line.
      {"# notes\nordre\nsay Pr\xEAtre\nsay caf\xE9\n", 3, 7},
      // Overlong forms, which would become "../" and a NUL in the written file.
      {"file Notes.txt <<END\n\xC0\xAE\xC0\xAE/x\nEND\n", 2, 1},
      {"say a\xC0\x80\n", 1, 6},
  };
  for (const auto& c : cases) {
    try {
      ParseSession("s.session", c.script);
      ADD_FAILURE() << c.script;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), c.line) << c.script;
      EXPECT_NE(std::string(e.what()).find("this file is not UTF-8 (save it as UTF-8): byte " + std::to_string(c.byte) +
                                           " of this line"),
                std::string::npos)
          << e.what();
    }
  }
}

TEST(SessionParser, AFileSavedAsUtf16IsNamedAsSuch) {
  // As Notepad's "Unicode" saves it: low byte first, with or without a mark.
  std::string utf16;
  for (const char c : std::string("title Notes\r\nordre\r\n")) utf16 += std::string{c, '\0'};
  for (const std::string& text : {"\xFF\xFE" + utf16, utf16, utf16.substr(1)}) {
    try {
      ParseSession("s.session", text);
      ADD_FAILURE();
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.message(), "s.session: this file looks like UTF-16 (save it as UTF-8)");
    }
  }
}

// A file of the library's copied byte for byte that is UTF-8 is named so, as
// a warning; one to convert that is not UTF-8 is a fault that says why.
TEST(SessionParser, AFileInTheWrongEncodingIsNamedAsSuch) {
  TempDir dir;
  dir.Write("utf8.txt", "Démoniste\n");
  dir.Write("latin1.txt", "Pr\xEAtre\n");
  const Session s = ParseSession(dir.File("s.session"), "file Class.txt utf8.txt\nordre\n");
  ASSERT_EQ(s.warnings.size(), 1u);
  EXPECT_NE(s.warnings[0].find("s.session:1: directive 'file': " + dir.File("utf8.txt") +
                               ": this file looks like UTF-8, the library reads Windows-1252 (add 'utf8'"),
            std::string::npos)
      << s.warnings[0];
  try {
    ParseSession(dir.File("s.session"), "file Class.txt latin1.txt utf8\nordre\n");
    ADD_FAILURE();
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("latin1.txt: line 1: this file is not UTF-8 (save it as UTF-8): byte 3"),
              std::string::npos)
        << e.what();
  }
}

TEST(SessionParser, FilesOfTheScratchDirectory) {
  TempDir dir;
  dir.Write("cooldowns.txt", "Corruption\r\n35\r\n4\r\n18000\r\n");
  dir.Write("utf8.txt", "Démoniste\n");
  const Session s = ParseSession(dir.File("s.session"), "file ManaCooldowns.txt cooldowns.txt\n"
                                                        "file Class.txt utf8.txt utf8\n"
                                                        "file Notes.txt <<END\n"
                                                        "  Prêtre\n"
                                                        "END\n"
                                                        "ordre\n");
  auto bytes_of = [&](const std::string& name) {
    for (const auto& f : s.files) {
      if (f.name == name) return f.bytes;
    }
    return std::string("(missing)");
  };
  EXPECT_EQ(bytes_of("ManaCooldowns.txt"), "Corruption\r\n35\r\n4\r\n18000\r\n");  // byte for byte
  EXPECT_EQ(bytes_of("Class.txt"), std::string("Démoniste"_w) + "\n");             // converted
  EXPECT_EQ(bytes_of("Notes.txt"), "  " + std::string("Prêtre"_w) + "\r\n");       // inline, as written
  // Without a Params.ini of its own the session gets one naming files of the
  // scratch directory.
  EXPECT_NE(bytes_of("Params.ini").find("AddonSaveFile=SavedVariables.lua"), std::string::npos);
  EXPECT_EQ(s.radix, 86);
  ASSERT_EQ(s.steps.size(), 1u);
  EXPECT_EQ(s.steps[0].kind, Step::kOrdre);
  EXPECT_EQ(s.steps[0].line, 6);

  // A byte order mark before the first line is no part of the script.
  EXPECT_EQ(ParseSession(dir.File("b.session"), "\xEF\xBB\xBFordre\n").steps.size(), 1u);

  // Durations in whole milliseconds, whatever the unit.
  const std::pair<std::string, int64_t> durations[] = {{"1200", 1200},    {"1200ms", 1200}, {"0.3s", 300},
                                                       {"1.2s", 1200},    {".5s", 500},     {"2m", 120000},
                                                       {"1.5min", 90000}, {"1h", 3600000},  {"0", 0}};
  for (const auto& [text, ms] : durations) {
    const Session w = ParseSession(dir.File("w.session"), "wait " + text + "\n");
    ASSERT_EQ(w.steps.size(), 1u);
    EXPECT_EQ(w.steps[0].ms, ms) << text;
  }

  const std::pair<std::string, std::string> bad[] = {
      {"file ../x.txt cooldowns.txt\n", "not a plain file name"},
      // The path as resolved from the session's directory, and why.
      {"file A.txt missing.txt\n", "cannot read " + dir.File("missing.txt") + " (No such file or directory)"},
      {"file A.txt cooldowns.txt\nfile A.txt cooldowns.txt\n", "given twice"},
      {"file A.txt <<END\nno end\n", "no line 'END'"},
      {"file Params.ini <<END\n[Graph]\nBaseColorNumber=87\nEND\nordre\n", "BaseColorNumber"},
  };
  for (const auto& [script, part] : bad) {
    try {
      ParseSession(dir.File("s.session"), script);
      ADD_FAILURE() << script;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
  }
}

TEST(SessionParser, TheSaveFileOfAStringsBlockReadsBackAsItsEntries) {
  const std::vector<std::string> entries = {"PasDeCible", "", std::string("Prêtre"_w), "a,b"};
  // The table is rebuilt from the save file's text alone, so the empty entry must keep its place
  // and the comma must not split "a,b". Losing either would shift the numbers of later entries.
  const TextTable table = TextTable::FromSaveFile(SaveFileFromEntries(entries));
  ASSERT_EQ(table.size(), 4);
  // Entries are numbered from 1, which leaves 0 free for Find to report a text that is not in the
  // table.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(table.At(i + 1), entries[static_cast<std::size_t>(i)]);
  EXPECT_EQ(table.Find(std::string("Prêtre"_w)), 3);
  EXPECT_EQ(table.Find("absent"), 0);
}

// Feeds a parsed session's lines to an engine, as the runner does.
void Feed(Engine& e, const Session& s) {
  encoder::LineFeeder feeder(s.radix);
  for (const Step& step : s.steps) {
    if (step.kind != Step::kLine) continue;
    if (step.line_id) feeder.set_next_id(*step.line_id);
    encoder::FeedColours(testing::Input(e), step.raw ? step.colours : feeder.NextLine(step.type, step.payload));
  }
}

TEST(SessionParser, RecordsReachTheLibraryFieldByField) {
  const std::string script = std::string(kStrings) +
                             "profile name=Grokmar class=Démoniste race=Orc level=12 maxhp=310 maxmana=420 "
                             "zone=Durotar power=rage\n"
                             "target name=\"Sanglier tacheté\" hp=80 maxhp=100 combat=yes\n"
                             "player name=Grokmar hp=300 mana=400 combat=1 x=4081 y=4212 "
                             "target=\"Sanglier tacheté\" cast=Corruption caststart=12 castend=34 outofrange=1\n"
                             "player hp=150\n"  // the other fields carry over
                             "auras name=\"Sanglier tacheté\" buffs=\"Mot de pouvoir\\xC2\\xA0: Robustesse\" "
                             "debuffs=\"Corruption@3\"\n"
                             "inventory shards=3 wand=1 lootx=50 lootn=30\n"
                             "chunk index=20 text=\"" +
                             std::string(40, 'x') + "\"\n";
  const Session s = ParseSession("s.session", script);
  TestEngine t;
  // The engine reads the same save file the session would lay down.
  for (const auto& f : s.files) {
    if (f.name == "SavedVariables.lua") t.dir.Write("SavedVariables.lua", f.bytes);
  }
  t.Start();
  Feed(t.e(), s);

  const World& w = t.e().world;
  const TCreature* p = w.Player();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Name, "Grokmar");
  EXPECT_EQ(p->ClassName, "Démoniste"_w);
  EXPECT_EQ(p->Zone, "Durotar");
  EXPECT_EQ(p->Level, 12);
  EXPECT_EQ(p->MaxHP, 310);
  EXPECT_EQ(p->PowerType, 1);
  EXPECT_EQ(p->HP, 150);
  EXPECT_EQ(p->Mana, 400);
  EXPECT_TRUE(p->InCombat);
  EXPECT_EQ(p->X, 4081);
  EXPECT_EQ(p->Y, 4212);
  EXPECT_TRUE(p->Casting);
  EXPECT_EQ(p->CurrentSpell.Name, "Corruption");
  EXPECT_EQ(p->CastEnd, 34);
  EXPECT_TRUE(p->OutOfRange);
  const TCreature* target = w.At(p->TargetSlot);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->Name, "Sanglier tacheté"_w);
  EXPECT_EQ(target->HP, 80);
  EXPECT_EQ(target->Buffs[1].Spell.Name, "Mot de pouvoir\xC2\xA0: Robustesse");
  EXPECT_EQ(target->Debuffs[1].Spell.Name, "Corruption");
  EXPECT_EQ(target->Debuffs[1].Spell.Rank, "3");
  EXPECT_EQ(p->BagItems[1].Count, 3);
  EXPECT_EQ(p->EquippedItems[18].Equipped, 1);
  EXPECT_EQ(w.LootClickX, 50);
  EXPECT_EQ(w.Chaine(20), std::string(40, 'x'));
}

}  // namespace
}  // namespace pellam::play
