// Orders read back through the library's key table: whole rows, the stop in
// front of a consumable, delays, and keys that two actions share.
#include <gtest/gtest.h>

#include <algorithm>

#include "SimFixture.h"
#include "abilities/KeyTable.h"
#include "orders/OrderDecoder.h"
#include "pellam/Cp1252Text.h"
#include "sim/scenario/ScenarioError.h"

namespace pellam::sim {
namespace {

// The library's names are Windows-1252 while these sources are UTF-8, so é goes from two bytes to
// the single byte E9. Expected names with accents need this before they are compared; plain ASCII
// names are the same in both. A text that cannot be converted makes value() throw.
std::string W(const char* utf8) { return cli::Utf8ToCp1252(utf8).value(); }

// In order: turn left, turn right, forward, back. The stop in the orders below releases the first
// three.
const MovementKeys kKeys{"Q", "D", "Z", "S"};

// The default binding is needed for the warlock, whose p is shared by two actions; without it
// KeyOrders throws. Tests of the bindings themselves pass their own text.
std::string Warlock(const std::string& extra = "[bindings]\np = Création de Pierre d'âme\n") {
  return testing::BaseScenario() + extra;
}

struct Read {
  std::string spell;
  std::size_t commands;
  bool stops;
};

std::optional<Read> ReadAt(const KeyOrders& k, const std::string& order, std::size_t at = 0) {
  const auto commands = orders::DecodeCommands(W(order.c_str()));
  const auto m = k.MatchAt(commands, at);
  if (!m) return std::nullopt;
  return Read{m->spell, m->commands, m->stops};
}

// Either form of a class's name finds the group of its keys; a class the
// library does not play finds none.
TEST(KeyOrders, EachClassUnderEitherFormHasTheGroupOfItsKeys) {
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
      {"Démoniste", "Démoniste"}, {"Chaman", "Chaman"},     {"Prêtre", "Prêtre"},
      {"Prêtresse", "Prêtre"},    {"Chasseur", "Chasseur"}, {"Chasseresse", "Chasseur"},
      {"Druide", "Druide"},       {"Druidesse", "Druide"},  {"Mage", "Mage"},
      {"Guerrier", ""},           {"", ""},                 {"druide", ""},
  };
  // clang-format on
  const auto groups = KeyTableGroups();
  for (const auto& [name, group] : cases) {
    EXPECT_EQ(KeyOrders::GroupOf(W(name)), W(group)) << name;
    if (*group == '\0') continue;
    EXPECT_TRUE(std::any_of(groups.begin(), groups.end(), [&](const KeyGroup& g) { return g.name == W(group); }))
        << group;
  }
}

TEST(KeyOrders, ReadsWholeRowsOfTheClassAndTheConsumables) {
  const Scenario s = testing::ParseText(Warlock());
  const KeyOrders k(s, kKeys);
  struct Case {
    const char* order;
    std::size_t at;
    const char* spell;  // nullptr: no key-table action there
    std::size_t commands;
    bool stops;
  };
  const Case cases[] = {
      {"C00(", 0, "Corruption", 1, false},
      {"C05(", 0, "Corruption", 1, false},                             // any delay
      {"C00g|C11h", 0, "Invocation d'un marcheur du vide", 2, false},  // the summoning as a whole
      {"C00{é down}|C01{é up}", 0, "Tir", 2, false},
      {"C00{è down}|C01{è up}", 0, "Trait de l'ombre", 2, false},
      {"C00{Q up}|C00{D up}|C00{Z up}|C00u", 0, "Boire eau", 4, true},
      {"C00{Q up}|C00{D up}|C00{Z up}|C00(", 0, nullptr, 0, false},       // a stop is no spell...
      {"C00{Q up}|C00{D up}|C00{Z up}|C00(", 3, "Corruption", 1, false},  // ...what follows it is
      {"C00p", 0, "Création de Pierre d'âme", 1, false},                  // the binding settles p
      {"C00h", 0, nullptr, 0, false},                                     // half of the summoning
      {"C00'", 0, "Malédiction d'agonie", 1, false},
      {"C00{TAB}", 0, nullptr, 0, false},
      {"C00u", 0, nullptr, 0, false},  // a consumable always comes behind the stop
  };
  for (const Case& c : cases) {
    const auto r = ReadAt(k, c.order, c.at);
    if (c.spell == nullptr) {
      EXPECT_FALSE(r.has_value()) << c.order << " read as " << (r ? r->spell : "");
      continue;
    }
    ASSERT_TRUE(r.has_value()) << c.order;
    EXPECT_EQ(r->spell, W(c.spell)) << c.order;
    EXPECT_EQ(r->commands, c.commands) << c.order;
    EXPECT_EQ(r->stops, c.stops) << c.order;
  }
}

TEST(KeyOrders, OnlyTheCharactersClassAndRace) {
  std::string priest = testing::BaseScenario();
  // The text is edited in place, before parsing. The length is that of the UTF-8 bytes, and
  // replace throws if the base scenario no longer contains the class name.
  priest.replace(priest.find("Démoniste"), std::string("Démoniste").size(), "Prêtresse");
  priest.replace(priest.find("race = Orc"), std::string("race = Orc").size(), "race = Mort-vivant");
  // A binding on a key that is not shared is refused, so this line also shows that i is shared for
  // an undead priestess.
  const KeyOrders k(testing::ParseText(priest + "[bindings]\ni = Toucher de faiblesse\n"), kKeys);
  // The priestess's bar, not the warlock's: ( is her renewal.
  EXPECT_EQ(ReadAt(k, "C00(")->spell, W("Rénovation"));
  // Only the missing space after the quote differs from the next order, and it is enough for the
  // row not to match.
  EXPECT_EQ(ReadAt(k, "C00{'down}|C03{' up}"), std::nullopt);
  EXPECT_EQ(ReadAt(k, "C00{' down}|C03{' up}")->spell, "Mot de pouvoir : Bouclier");
  // The plague is an undead's, the hex of weakness a troll's.
  EXPECT_EQ(ReadAt(k, "C00)|C09=")->spell, W("Peste dévorante"));
  // The = is the second key of the plague, so alone it is only half of that row.
  EXPECT_EQ(ReadAt(k, "C00="), std::nullopt);
}

TEST(KeyOrders, SharedKeysNeedABindingThatNamesOneOfTheirActions) {
  // Without a binding the warlock's p is both the soul stone and the health funnel.
  try {
    KeyOrders k(testing::ParseText(Warlock("")), kKeys);
    ADD_FAILURE() << "no fault reported";
  } catch (const ScenarioError& e) {
    EXPECT_EQ(e.line(), 13);  // the [character] section
    EXPECT_NE(std::string(e.what()).find("[bindings] p = "), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Captation de vie"), std::string::npos) << e.what();
  }
  const KeyOrders funnel(testing::ParseText(Warlock("[bindings]\np = Captation de vie\n")), kKeys);
  EXPECT_EQ(ReadAt(funnel, "C00p")->spell, "Captation de vie");

  const std::pair<const char*, const char*> wrong[] = {
      {"[bindings]\np = Corruption\n", "is not on this key"},
      {"[bindings]\np = Création de Pierre d'âme\n( = Corruption\n", "no binding is needed"},
  };
  for (const auto& [bindings, message] : wrong) {
    try {
      KeyOrders k(testing::ParseText(Warlock(bindings)), kKeys);
      ADD_FAILURE() << bindings;
    } catch (const ScenarioError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(KeyOrders, AShapesBarHoldsActionsOfItsKeysAndHerOwnBarSettlesEveryKey) {
  std::string druid = testing::BaseScenario();
  druid.replace(druid.find("Démoniste"), std::string("Démoniste").size(), "Druidesse");
  druid += "[shape Forme de félin]\npower = energy 100\n";
  const std::string own =
      "[bindings]\n& = Attaque Druide\né = Essaim d'insectes\n\" = Feu stellaire\n' = Eclat lunaire\n"
      "( = Sarments\n- = Colère\nè = Toucher guérisseur\nh = Forme de sélénien\ni = Forme d'ours\nj = Forme de félin\n";
  const KeyOrders k(testing::ParseText(druid + own + "[bindings Forme de félin]\né = Griffe\n"), kKeys);
  const auto claw = k.MatchAt(orders::DecodeCommands(W("C01é")), 0);
  ASSERT_TRUE(claw.has_value());
  EXPECT_EQ(claw->spell, W("Essaim d'insectes"));
  EXPECT_EQ(k.SpellIn(*claw, W("Forme de félin")), "Griffe");
  EXPECT_EQ(k.SpellIn(*claw, W("Forme d'ours")), W("Essaim d'insectes"));  // a shape without a bar: hers

  const std::pair<std::string, const char*> wrong[] = {
      {own + "[bindings Forme de félin]\né = Sarments\n", "is not on this key"},
      {own + "[bindings Forme de félin]\ng = Emprise de la nature\n", "no binding is needed"},
      {own.substr(0, own.find("é = ")) + own.substr(own.find("\" = ")), "[bindings] é = "},
  };
  for (const auto& [bindings, message] : wrong) {
    try {
      KeyOrders bad(testing::ParseText(druid + bindings), kKeys);
      ADD_FAILURE() << bindings;
    } catch (const ScenarioError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace pellam::sim
