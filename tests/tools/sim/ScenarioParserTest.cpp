// The scenario file: what it reads, and how it reports a fault (file, line, field).
#include <gtest/gtest.h>

#include <algorithm>

#include "SimFixture.h"
#include "pellam/Cp1252Text.h"
#include "pellam/Files.h"
#include "sim/scenario/ScenarioError.h"

namespace pellam::sim {
namespace {

using testing::BaseScenario;
using testing::ParseText;

// Checks the scenario parser from both sides: bundled example files must yield the expected pets,
// shapes, bars and spells, and faulty texts must throw a ScriptError that places the fault. Many
// of the faulty texts are the shared base scenario with lines added, so the expected line numbers
// follow from its length. Literals here are UTF-8 while parsed names are held in Windows-1252, so
// accented names go through this conversion before they are compared. The result is taken without
// a check, so a literal may hold only characters that Windows-1252 has.
std::string W(const char* utf8) { return cli::Utf8ToCp1252(utf8).value(); }

// As Notepad saves it: CR LF line ends, perhaps a byte order mark; or CR
// alone. The scenario reads the same.
TEST(ScenarioParser, LineEndsAndAByteOrderMarkChangeNothing) {
  const std::string lf = *cli::ReadFileBytes(testing::ExamplesDir() + "/warlock.sim");
  std::string crlf, cr;
  for (const char c : lf) {
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    cr += c == '\n' ? '\r' : c;
  }
  const std::string dir = testing::ExamplesDir();
  const Scenario expected = ParseScenarioText(lf, "warlock.sim", dir);
  for (const std::string& text : {crlf, "\xEF\xBB\xBF" + crlf, cr}) {
    const Scenario s = ParseScenarioText(text, "warlock.sim", dir);
    EXPECT_EQ(s.character.class_name, expected.character.class_name);
    EXPECT_EQ(s.spells.size(), expected.spells.size());
    EXPECT_EQ(s.creatures.size(), expected.creatures.size());
    EXPECT_EQ(s.files, expected.files);
  }
}

TEST(ScenarioParser, AFileSavedAsUtf16IsNamedAsSuch) {
  // As Notepad's "Unicode" saves it: low byte first, with or without a mark.
  std::string utf16;
  for (const char c : std::string("[scenario]\r\ntitle = Notes\r\n")) utf16 += std::string{c, '\0'};
  for (const std::string& text : {"\xFF\xFE" + utf16, utf16}) {
    try {
      ParseScenarioText(text, "s.sim", testing::ExamplesDir());
      ADD_FAILURE();
    } catch (const ScenarioError& e) {
      EXPECT_EQ(e.message(), "s.sim: this file looks like UTF-16 (save it as UTF-8)");
    }
  }
}

TEST(ScenarioParser, ReadsTheBundledWarlock) {
  // This reads the example file itself, not a copy, so a change to the names or numbers in
  // warlock.sim must be matched here.
  const Scenario s = ParseScenarioFile(testing::ExamplesDir() + "/warlock.sim");
  EXPECT_EQ(s.world.zone, "Durotar");
  EXPECT_EQ(s.character.class_name, W("Démoniste"));
  EXPECT_EQ(s.world.ghost_aura, W("Fantôme"));  // the default
  ASSERT_TRUE(s.pet.has_value());
  EXPECT_EQ(s.pet->name, "Grikk");
  EXPECT_EQ(s.files.count("ManaCooldowns.txt"), 1u);
  EXPECT_EQ(s.files.count("PathFile1.txt"), 1u);
  EXPECT_EQ(s.duration, 3600000);

  const Spell* immolation = s.FindSpell("Immolation");
  // A fatal check, because the lines below go through the pointer; the same holds for the effect
  // count before effects[1] is read.
  ASSERT_NE(immolation, nullptr);
  EXPECT_EQ(immolation->target, SpellTarget::kEnemy);
  EXPECT_EQ(immolation->cast, 2000);
  ASSERT_EQ(immolation->effects.size(), 2u);
  EXPECT_EQ(immolation->effects[1].kind, EffectKind::kDot);
  EXPECT_EQ(immolation->effects[1].every, 3000);
  EXPECT_EQ(immolation->effects[1].duration, 15000);
  EXPECT_EQ(immolation->effects[1].aura, "Immolation");  // a dot shows its spell's name

  const Spell* stone = s.FindSpell(W("Création de Pierre d'âme"));
  ASSERT_NE(stone, nullptr);
  // Here the aura differs from the spell's own name, unlike the dot above, so the two must stay
  // separate values.
  EXPECT_EQ(stone->effects[0].aura, W("Résurrection de Pierre d'âme"));
  EXPECT_EQ(stone->uses.size(), 1u);
  EXPECT_EQ(s.FindSpell("Boire eau")->effects[0].aura, "Boisson");
}

TEST(ScenarioParser, ReadsTheBundledDruidsShapesAndBarsAndThePriestessParty) {
  const Scenario druid = ParseScenarioFile(testing::ExamplesDir() + "/druid.sim");
  ASSERT_EQ(druid.shapes.size(), 2u);
  // FindShape gives a position in the shapes list, and the cast turns it into an index for the
  // vector.
  const ShapeKind& bear = druid.shapes[static_cast<std::size_t>(druid.FindShape(W("Forme d'ours")))];
  EXPECT_EQ(bear.power_kind, 1);
  EXPECT_EQ(bear.power_regen, -2);  // rage ebbs
  EXPECT_EQ(bear.power_per_hit_taken, 4);
  EXPECT_EQ(bear.power_per_hit_dealt, 2);
  const Spell* claw = druid.FindSpell("Griffe");
  ASSERT_NE(claw, nullptr);
  EXPECT_EQ(claw->shapes, std::vector<std::string>{W("Forme de félin")});
  EXPECT_TRUE(druid.FindSpell("Macros diverses")->any_shape);
  // Her own bar, with the double quote among its keys, and one for each shape.
  auto bound = [&](const std::string& shape, const std::string& key) {
    for (const Binding& b : druid.bindings) {
      if (b.shape == shape && b.key == key) return b.spell;
    }
    // A key that is not bound gives an empty string, so the comparisons below fail with a readable
    // message.
    return std::string();
  };
  // An empty shape name stands for her own bar; the same key gives another spell under the cat's
  // name, so a lookup needs shape and key together.
  EXPECT_EQ(bound("", "\""), "Feu stellaire");
  EXPECT_EQ(bound(W("Forme de félin"), "\""), "Griffure");
  EXPECT_EQ(bound(W("Forme d'ours"), W("é")), "Mutiler");

  const Scenario priest = ParseScenarioFile(testing::ExamplesDir() + "/priest.sim");
  ASSERT_EQ(priest.members.size(), 1u);
  EXPECT_EQ(priest.members[0].name, "Brakka");
  const Spell* fortitude = priest.FindSpell("Mot de pouvoir : Robustesse");
  ASSERT_NE(fortitude, nullptr);
  EXPECT_EQ(fortitude->target, SpellTarget::kFriend);
  // The spell is found by a name with a plain space, but its aura must hold the bytes C2 A0 before
  // the colon. The literal skips W because those bytes are expected exactly as written.
  EXPECT_EQ(fortitude->effects[0].aura, "Mot de pouvoir\xC2\xA0: Robustesse");  // the two bytes

  const Scenario hunter = ParseScenarioFile(testing::ExamplesDir() + "/hunter.sim");
  EXPECT_EQ(hunter.pet->happiness, 2);
  // Durations are held in milliseconds: 600000 is ten minutes.
  EXPECT_EQ(hunter.pet->happiness_loss, 600000);
  EXPECT_EQ(hunter.FindSpell("Tir automatique")->min_range, 8);
}

TEST(ScenarioParser, DurationsAndNumbersAreExact) {
  const std::pair<const char*, std::optional<Ms>> durations[] = {
      {"2.5s", 2500},      {"1500ms", 1500},      {"30m", 1800000},       {"1h", 3600000},           {"0.1h", 360000},
      {".5s", 500},        {"2", std::nullopt},   {"2.5", std::nullopt},  {"1.0005s", std::nullopt},  // below a ms
      {"s", std::nullopt}, {"-1s", std::nullopt}, {"1,5s", std::nullopt},
  };
  for (const auto& [text, ms] : durations) EXPECT_EQ(ParseDuration(text), ms) << text;
  EXPECT_EQ(ParseDecimal("0.1"), 0.1);
  EXPECT_EQ(ParseDecimal("-3.25"), -3.25);
  EXPECT_EQ(ParseDecimal("12"), 12.0);
  EXPECT_FALSE(ParseDecimal("1e3").has_value());
  EXPECT_FALSE(ParseDecimal("").has_value());
  EXPECT_FALSE(ParseDecimal("1.2.3").has_value());
  // At most 15 digits after the point, leading zeros counted: no overflow, no NaN.
  EXPECT_EQ(ParseDecimal("0." + std::string(14, '0') + "1"), 1e-15);
  EXPECT_FALSE(ParseDecimal("0." + std::string(70, '0')).has_value());
  EXPECT_FALSE(ParseDecimal("0." + std::string(25, '0') + "1").has_value());
}

// Each fault names the line and the field, with a message a user can act on.
TEST(ScenarioParser, FaultsNameTheLineAndTheField) {
  struct Case {
    const char* what;
    std::string text;
    int line;
    const char* field;
    std::string message;
  };
  const std::string base = BaseScenario();
  // The first line after the base scenario.
  const int after = static_cast<int>(std::count(base.begin(), base.end(), '\n')) + 1;
  std::string without_cooldown = base;
  without_cooldown.erase(without_cooldown.find("global_cooldown = 0s\n"), 21);
  const Case cases[] = {
      {"unknown field", base + "colour = red\n", after, "colour", "no such field in [character]"},
      {"field twice", base + "level = 21\n", after, "level", "given twice"},
      {"section twice", base + "[character]\n", after, "", "a second [character]"},
      {"unknown section", base + "[weather]\n", after, "", "unknown section [weather]"},
      {"duration without unit", without_cooldown + "global_cooldown = 2\n", after - 1, "global_cooldown",
       "give a unit"},
      {"health beyond 2 digits", base + "[creature Boar]\nhealth = 8000\ndamage = 1\nspawn = 900 900 10 1\n", after + 1,
       "health", "out of range"},
      {"spawn outside the map", base + "[creature Boar]\nhealth = 80\ndamage = 1\nspawn = 10 10 50 1\n", after + 3,
       "spawn", "3 digits"},
      {"creature without spawn", base + "[creature Boar]\nhealth = 80\ndamage = 1\n", after, "", "at least one 'spawn"},
      {"unknown effect", base + "[spell Peur]\neffect = scare 3\n", after + 1, "effect", "unknown effect 'scare'"},
      {"dot without every", base + "[spell Corruption]\neffect = dot 5 for 10s\n", after + 1, "effect",
       "needs 'every DURATION'"},
      {"drain without channel", base + "[spell Drain de vie]\neffect = drain 5 every 1s\n", after + 1, "effect",
       "channelled"},
      {"summon without pet", base + "[spell Invocation]\neffect = summon\n", after + 1, "effect", "needs a [pet NAME]"},
      {"bad target", base + "[spell Peur]\ntarget = foe\neffect = fear for 3s\n", after + 1, "target",
       "expected none, self, enemy, pet or friend"},
      {"enemy spell without range", base + "[spell Peur]\ntarget = enemy\neffect = fear for 3s\n", after, "",
       "needs its 'range'"},
      // The radix bounds every field, even when [scenario] comes last.
      {"positions beyond 3 digits of radix 10", base + "[scenario]\nradix = 10\n", 5, "graveyard",
       "1 to 999 on both axes"},
      {"quote in a name", base + "[creature Bo\"ar]\nhealth = 80\ndamage = 1\nspawn = 900 900 10 1\n", after, "",
       "double quote"},
      {"unreadable file",
       "[files]\nManaCooldowns.txt = ../ManaCooldowns.txt\nPathFile1.txt = nowhere.txt\n" +
           base.substr(base.find("[world]")),
       3, "PathFile1.txt", "cannot read"},
      {"level beyond one digit", base.substr(0, base.find("level = 20")) + "level = 90\n", 17, "level", "out of range"},
      {"a field before any section", "zone = Durotar\n", 1, "", "before the first [section]"},
      // Saved as Windows-1252: the lone byte E9 is no UTF-8 character.
      {"a file that is not UTF-8", base + "[creature Sanglier tachet\xE9]\nhealth = 80\n", after, "",
       "this file is not UTF-8 (save it as UTF-8): byte 26 of this line"},
      {"a fifth party member",
       base + "[member A]\nhealth = 1\ndamage = 1\n[member B]\nhealth = 1\ndamage = 1\n"
              "[member C]\nhealth = 1\ndamage = 1\n[member D]\nhealth = 1\ndamage = 1\n"
              "[member E]\nhealth = 1\ndamage = 1\n",
       after + 12, "", "at most four members"},
      {"a member named as the character", base + "[member Grokmar]\nhealth = 1\ndamage = 1\n", after, "",
       "a name of its own"},
      {"a shape without its section", base + "[spell Forme de félin]\neffect = shape\n", after + 1, "",
       "no [shape Forme de félin] section"},
      {"a spell of an unknown shape", base + "[spell Griffe]\nshape = Forme de chat\neffect = damage 1\n", after + 1,
       "", "no [shape Forme de chat] section"},
      {"the bar of an unknown shape", base + "[bindings Forme de chat]\n", after, "", "no [shape Forme de chat]"},
      {"a second bar of a shape",
       base + "[shape Forme de félin]\npower = energy 100\n[bindings Forme de félin]\n[bindings Forme de félin]\n",
       after + 3, "", "a second [bindings Forme de félin]"},
      {"a creature's spell without its damage",
       base + "[creature Boar]\nhealth = 80\ndamage = 1\nspawn = 900 900 10 1\nspell = Eclair\nspell_cast = 2s\n",
       after, "", "needs the field 'spell_damage'"},
      {"a minimum range beyond the range",
       base + "[spell Tir]\ntarget = enemy\nrange = 30\nmin_range = 40\n"
              "effect = damage 1\n",
       after + 3, "min_range", "out of range"},
      {"happiness beyond three", base + "[pet Grikk]\nhealth = 1\ndamage = 1\nhappiness = 4\n", after + 3, "happiness",
       "out of range"},
      {"no equals sign", base + "level 20\n", after, "", "expected 'field = value'"},
      // Every other field given twice is refused; a key bound twice too, with both lines.
      {"a key bound twice", base + "[bindings]\n1 = Corruption\n2 = Peur\n1 = Trait de l'ombre\n", after + 3, "1",
       "bound twice in this bar (first on line " + std::to_string(after + 1) + ")"},
      {"a NUL in a name", base + "[creature Bo\\x00ar]\nhealth = 80\ndamage = 1\nspawn = 900 900 10 1\n", after, "",
       "cannot hold a NUL"},
      {"a raw NUL in a name",
       base.substr(0, base.find("Grokmar")) + "Grok" + std::string(1, '\0') + "mar" +
           base.substr(base.find("Grokmar") + 7),
       14, "name", "cannot hold a NUL"},
      {"a NUL in a spell", base + "[spell Peur\\x00]\neffect = fear for 3s\n", after, "", "cannot hold a NUL"},
      // A section's name is a game text as a field's is.
      {"a malformed escape in a name", base + "[creature Bo\\xZZar]\nhealth = 80\ndamage = 1\nspawn = 900 900 10 1\n",
       after, "", "'\\xZZ' is no byte escape"},
      {"more digits after the point than a number holds",
       base.substr(0, base.find("rez_fraction = 0.5")) + "rez_fraction = 0." + std::string(70, '0') +
           base.substr(base.find("rez_fraction = 0.5") + 18),
       12, "rez_fraction", "is not a number"},
      {"a NUL in a file's path",
       "[files]\nManaCooldowns.txt = ../ManaCooldowns.txt" + std::string(1, '\0') + "x\n" +
           base.substr(base.find("[world]")),
       2, "ManaCooldowns.txt", "cannot hold a NUL"},
  };
  for (const Case& c : cases) {
    try {
      ParseText(c.text);
      ADD_FAILURE() << c.what << ": no fault reported";
    } catch (const ScenarioError& e) {
      EXPECT_EQ(e.file(), "test.sim") << c.what;
      EXPECT_EQ(e.line(), c.line) << c.what << ": " << e.what();
      EXPECT_EQ(e.field(), c.field) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(ScenarioParser, AByteOrderMarkIsNoTextOfTheScenario) {
  // As Notepad saves UTF-8.
  const Scenario s = ParseText("\xEF\xBB\xBF" + BaseScenario());
  EXPECT_EQ(s.character.name, "Grokmar");
  EXPECT_EQ(s.files.count("ManaCooldowns.txt"), 1u);
  // One mark, not two: a second one is text before the first section.
  EXPECT_THROW(ParseText("\xEF\xBB\xBF\xEF\xBB\xBF" + BaseScenario()), ScenarioError);
}

TEST(ScenarioParser, NeedsTheSpellCostsAndAWorld) {
  try {
    ParseText("[world]\nzone = Durotar\ngraveyard = 10 10\n[character]\nname = A\nclass = Mage\nrace = Troll\n"
              "level = 1\nposition = 10 10\nhealth = 10\npower = mana 10\n");
    ADD_FAILURE() << "no fault reported";
  } catch (const ScenarioError& e) {
    EXPECT_NE(std::string(e.what()).find("ManaCooldowns.txt"), std::string::npos) << e.what();
  }
  try {
    ParseText("[files]\nManaCooldowns.txt = ../ManaCooldowns.txt\n");
    ADD_FAILURE() << "no fault reported";
  } catch (const ScenarioError& e) {
    EXPECT_NE(std::string(e.what()).find("needs a [world] section"), std::string::npos) << e.what();
  }
  // The library reads the files under plain names, joined to its TraceRep.
  try {
    ParseText("[files]\n../Trace.txt = ../ManaCooldowns.txt\n");
    ADD_FAILURE() << "no fault reported";
  } catch (const ScenarioError& e) {
    EXPECT_EQ(e.line(), 2);
    EXPECT_NE(std::string(e.what()).find("plain file name"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace pellam::sim
