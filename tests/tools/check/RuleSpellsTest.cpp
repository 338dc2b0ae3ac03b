// What the checker says of a class's rules: a rule only when none of the
// spells it may cast can be cast at the level, naming why for each; rules and
// keys of one race only for that race.
#include <gtest/gtest.h>

#include <functional>

#include "tools/check/CheckFixture.h"

namespace pellam::check::testing {
namespace {

// Removes the spell file's group of each name.
void RemoveSpells(const SetupDir& s, const std::vector<std::string>& names) {
  auto lines = s.Lines("ManaCooldowns.txt");
  for (const std::string& name : names) {
    const auto at = std::find(lines.begin(), lines.end(), name);
    ASSERT_NE(at, lines.end()) << name;
    lines.erase(at, at + 4);
  }
  s.WriteLines("ManaCooldowns.txt", lines);
}

// The message of the finding about rule `label`, empty when there is none.
std::string AboutRule(const nlohmann::json& found, const std::string& label) {
  std::string message;
  for (const auto& f : found) {
    const std::string text = f["message"];
    if (text.find(" rule " + label + " (") != std::string::npos) {
      EXPECT_TRUE(message.empty()) << "two findings about " << label;
      message = f["code"].get<std::string>() + ": " + text;
    }
  }
  return message;
}

TEST(RuleSpells, ARuleIsReportedOnlyWhenNoneOfItsSpellsCanBeCast) {
  struct Case {
    const char* what;
    std::vector<std::string> character;  // --class, --race, --level
    std::vector<std::string> removed;    // spells left out of the file
    std::string rule;
    std::string expected;  // empty: no finding about the rule
  };
  const Case cases[] = {
      {"one armour of three still castable", {"mage", "orc", "30"}, {"Armure de givre"}, "M2", ""},
      {"none of the three armours",
       {"mage", "orc", "30"},
       {"Armure de givre", "Armure de glace"},
       "M2",
       "rule-spells-missing: out of combat rule M2 (mana over 80 % and the player lacks the armour of its level) "
       "can cast none of its spells at level 30: \"Armure de givre\" is not in the file; \"Armure de glace\" is "
       "not in the file; \"Armure du mage\" from level 34"},
      // The file can mend what is missing, whatever the level would allow later.
      {"a spell missing among spells above the level",
       {"mage", "orc", "29"},
       {"Armure de givre"},
       "M2",
       "rule-spells-missing: out of combat rule M2 (mana over 80 % and the player lacks the armour of its level) "
       "can cast none of its spells at level 29: \"Armure de givre\" is not in the file; \"Armure de glace\" from "
       "level 30; \"Armure du mage\" from level 34"},
      {"spells above the level only",
       {"warlock", "orc", "29"},
       {},
       "W8",
       "rule-above-level: combat rule W8 (health under 50 %) waits for level 30: \"Voile mortel\" from level 30"},
      {"a rule of another race is not the character's", {"priest", "orc", "30"}, {"Garde de l'ombre"}, "P7", ""},
      {"a rule of the character's race",
       {"Prêtresse", "troll", "30"},
       {"Garde de l'ombre"},
       "P7",
       "rule-spells-missing: out of combat rule P7 (a Troll without Garde de l'ombre, mana over 80 %) can cast none "
       "of its spells at level 30: \"Garde de l'ombre\" is not in the file"},
      {"a key of the character's race", {"priest", "TROLL", "30"}, {}, "Q9", ""},
      {"a key of another race",
       {"priest", "tauren", "30"},
       {},
       "Q9",
       "rule-without-key: combat rule Q9 (the target lacks Maléfice de faiblesse) can cast none of its spells: "
       "\"Maléfice de faiblesse\" has a key only for Troll, so its casts are always refused"},
      {"the closing rules of every class",
       {"druid", "tauren", "40"},
       {"Boire eau"},
       "Boire",
       "rule-spells-missing: closing rule Boire (a mana bar under 70 % (a mage's: under 90 %) and not drinking "
       "yet) can cast none of its spells at level 40: \"Boire eau\" is not in the file"},
      {"a shape of the druid's rotation",
       {"druid", "tauren", "40"},
       {"Griffe"},
       "C5",
       "rule-spells-missing: combat, cat shape (Forme de félin) rule C5 (whenever it can be cast) can cast none of "
       "its spells at level 40: \"Griffe\" is not in the file"},
  };
  for (const Case& c : cases) {
    SetupDir s;
    RemoveSpells(s, c.removed);
    const nlohmann::json found =
        FindingsOf({"check", s.path(), "--class", c.character[0], "--race", c.character[1], "--level", c.character[2]});
    EXPECT_EQ(AboutRule(found, c.rule), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace pellam::check::testing
