// The one table of class and race names behind --class and --race, and
// where the checker finds the files a setting names.
#include <gtest/gtest.h>

#include <set>

#include "abilities/KeyTable.h"
#include "check/GameNames.h"
#include "check/Setup.h"
#include "decision/Classes.h"
#include "pellam/Cp1252Text.h"
#include "support/Cp1252.h"

namespace pellam::check {
namespace {

// Every class the library plays and every race a rule or a key is for has a
// row, with the forms the library compares.
TEST(GameNames, CoverEveryClassAndEveryRaceTheLibraryTellsApart) {
  for (const ClassRules& rules : ClassTable()) {
    const auto named = FindGameName(NameKind::kClass, cli::Cp1252ToUtf8Text(rules.name));
    ASSERT_TRUE(named && named->row) << rules.name;
    EXPECT_EQ(named->row->feminine, rules.feminine) << rules.name;
    ASSERT_NE(RulesOfClass(*named), nullptr);
    EXPECT_EQ(RulesOfClass(*named)->name, rules.name);
  }
  std::set<std::string_view> races;
  for (const KeyGroup& group : KeyTableGroups()) {
    for (const KeyRow& row : group.rows) {
      if (!row.race.empty()) races.insert(row.race);
    }
  }
  for (const ClassRules& rules : ClassTable()) {
    for (const RuleEntry& rule : RulesOf(&rules)) {
      if (!rule.race.empty()) races.insert(rule.race);
    }
  }
  EXPECT_FALSE(races.empty());
  for (const std::string_view race : races) {
    const auto named = FindGameName(NameKind::kRace, cli::Cp1252ToUtf8Text(race));
    ASSERT_TRUE(named && named->row) << race;
    EXPECT_EQ(named->game, race);
  }
}

TEST(GameNames, AWordFindsItsRow) {
  struct Case {
    NameKind kind;
    const char* text;
    std::string_view game;  // Windows-1252; the text itself for a name the table lacks
    bool in_table;
  };
  const Case cases[] = {
      {NameKind::kClass, "Démoniste", "Démoniste"_w, true},
      {NameKind::kClass, "démoniste", "Démoniste"_w, true},  // A to Z in any case
      {NameKind::kClass, "WARLOCK", "Démoniste"_w, true},
      {NameKind::kClass, "Prêtresse", "Prêtre"_w, true},  // the feminine form
      {NameKind::kClass, "Chasseresse", "Chasseur", true},
      {NameKind::kClass, "Guerrier", "Guerrier", false},
      {NameKind::kRace, "undead", "Mort-vivant", true},
      {NameKind::kRace, "Tauren", "Tauren", false},
      {NameKind::kRace, "Morte-vivante", "Morte-vivante", false},  // compared as the game spells it
  };
  for (const Case& c : cases) {
    const auto named = FindGameName(c.kind, c.text);
    ASSERT_TRUE(named) << c.text;
    EXPECT_EQ(named->game, c.game) << c.text;
    EXPECT_EQ(named->row != nullptr, c.in_table) << c.text;
  }
  EXPECT_FALSE(FindGameName(NameKind::kClass, "\xE2\x82\xAC\xE2\x88\x9E"));  // ∞ has no Windows-1252 byte
  EXPECT_EQ(NearestGameName(NameKind::kClass, "warlok"), "warlock");
  EXPECT_EQ(NearestGameName(NameKind::kClass, "Guerrier"), "");
}

TEST(SetupFiles, ANameStartsAtTheSetupDirectoryUnlessItIsRooted) {
  struct Case {
    const char* dir;
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {"setup", "SavedVariables.lua", "setup/SavedVariables.lua"},
      {"setup/", "./data/", "setup/data/"},
      {"setup", "", "setup/"},          // an empty TraceRep: the directory itself
      {"setup", "logs", "setup/logs"},  // a prefix, joined as it is
      {"setup", "../shared/x.lua", "setup/../shared/x.lua"},
      {"setup", "/srv/bot/x.lua", "/srv/bot/x.lua"},
      {".", "./data/", "./data/"},
      {".", "x.lua", "x.lua"},
  };
  for (const Case& c : cases) {
#ifdef _WIN32
    std::string expected = c.path;
    if (std::string(c.dir) == "setup") expected.replace(5, 1, "\\");
#else
    const std::string expected = c.path;
#endif
    EXPECT_EQ(FromDir(c.dir, c.name), expected) << c.dir << " + " << c.name;
  }
  EXPECT_TRUE(EndsWithSeparator("logs/"));
  EXPECT_FALSE(EndsWithSeparator("logs"));
  EXPECT_FALSE(EndsWithSeparator(""));
#ifdef _WIN32
  EXPECT_TRUE(EndsWithSeparator("logs\\"));
#else
  EXPECT_FALSE(EndsWithSeparator("logs\\"));  // on Linux a backslash is part of a name
#endif
}

}  // namespace
}  // namespace pellam::check
