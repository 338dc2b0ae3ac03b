#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "abilities/AbilitiesFixture.h"
#include "abilities/Casting.h"
#include "abilities/KeyTable.h"
#include "abilities/SpellTable.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
namespace {

using testing::AbilitiesTest;
using testing::SpellGroup;

// Every name of the key table, castable from level 1 for no mana, 1 s cooldown.
std::string EveryKeyTableName() {
  std::set<std::string_view> seen;
  std::string file;
  for (const KeyGroup& group : KeyTableGroups()) {
    for (const KeyRow& row : group.rows) {
      if (seen.insert(row.name).second) file += SpellGroup(row.name, "0", "1", "1000");
    }
  }
  return file;
}

class CastingTest : public AbilitiesTest {
 protected:
  // Lower-case "corruption" gets an entry in the spell file but has no row in the key table, which
  // the refusal test below relies on.
  void SetUp() override { StartWith(EveryKeyTableName() + SpellGroup("corruption", "0", "1", "1000")); }

  // Casts on a clean cooldown table.
  std::string Cast(std::string_view spell, int32_t delay) {
    // Without the reset a repeated spell would still be on cooldown and refused, leaving the order
    // empty.
    e().abilities.ActiveCooldowns = {};
    std::string order;
    CastSpell(e(), spell, delay, order);
    return order;
  }
};

TEST(KeyTable, HasSevenGroupsOf120RowsInAll) {
  const auto groups = KeyTableGroups();
  ASSERT_EQ(groups.size(), 7u);
  std::vector<std::size_t> sizes;
  std::size_t total = 0;
  for (const auto& g : groups) {
    sizes.push_back(g.rows.size());
    total += g.rows.size();
  }
  EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 22, 3, 21, 17, 36, 18}));
  EXPECT_EQ(total, 120u);
  EXPECT_EQ(groups[1].name, "Démoniste"_w);
  EXPECT_EQ(groups[3].name, "Prêtre"_w);
}

TEST_F(CastingTest, OrdersOfTheKeyTable) {
  struct Case {
    std::string_view spell;
    int32_t delay;
    std::string_view race;
    std::string order;
  };
  // A part adds its own offset to the delay, and the sum is then clamped to 00..99. "Invocation
  // d'un marcheur du vide" has offsets 0 and 11: delay 0 gives 00 and 11, delay 95 gives 95 and
  // 106, written 99. "Essaim d'insectes" at -1 gives 00 and not 01, which shows that the clamp
  // comes after the addition.
  const Case cases[] = {
      {"Boule de feu", 0, "Orc", "C00'"},
      {"Tir", 0, "Orc", "C00{\xE9 down}|C01{\xE9 up}"},
      {"Tir", 99, "Orc", "C99{\xE9 down}|C99{\xE9 up}"},  // 100 is written 99
      {"Tir", 7, "Orc", "C07{\xE9 down}|C08{\xE9 up}"},
      {"Invocation d'un marcheur du vide", 0, "Orc", "C00g|C11h"},
      {"Invocation d'un marcheur du vide", 95, "Orc", "C95g|C99h"},
      {"Corruption", -3, "Orc", "C00("},
      {"Immolation", 0, "Orc", "C00\x22"},
      {"Trait de l'ombre", 0, "Orc", "C00{\xE8 down}|C01{\xE8 up}"},
      {"Connexion", 2, "Orc", "C02\xE7"},
      {"Voile mortel", 10, "Orc", "C10\xE0"},
      {"Drain de vie", 1, "Orc", "C01{) down}|C02{) up}"},
      {"Drain de mana", 0, "Orc", "C00{k down}|C01{k up}"},
      {"Consumer les ombres", 0, "Orc", "C00*"},
      {"Mot de pouvoir : Bouclier", 0, "Orc", "C00{' down}|C03{' up}"},
      {"Mot de pouvoir : Bouclier", 98, "Orc", "C98{' down}|C99{' up}"},
      {"Peste dévorante"_w, 0, "Mort-vivant", "C00)|C09="},
      {"Peste dévorante"_w, 1, "Mort-vivant", "C01)|C10="},
      {"Maléfice de faiblesse"_w, 0, "Troll", "C00="},
      {"Appel/rez du familier", 0, "Orc", "C00e|C10a"},
      {"Nourrir le familier", 10, "Orc", "C10i|C13j"},
      {"Tir automatique", 0, "Orc", "C00\xE9"},
      {"Essaim d'insectes", 0, "Orc", "C01\xE9"},  // D+1 adds one to every delay, 0 included
      {"Essaim d'insectes", -1, "Orc", "C00\xE9"},
      {"Force de la nature", 0, "Orc", "C01=|S05L512-384"},
      {"Force de la nature", 96, "Orc", "C97=|S99L512-384"},
      {"Forme d'ours", 0, "Orc", "C01i"},
      {"Forme d'ours off", 0, "Orc", "C01i"},
      {"Forme de félin"_w, 0, "Orc", "C00j"},
      {"Forme de félin off"_w, 0, "Orc", "C00j"},
      {"Forme de sélénien"_w, 0, "Orc", "C01h"},
      {"Forme de sélénien off"_w, 0, "Orc", "C01h"},
      {"Choc martial", 0, "Orc", "C00k"},
      {"Invocation d'une gemme de mana", 1, "Orc", "C01o"},
      {"Attaque Druide", 0, "Orc", "C00&"},
      {"Fureur du tigre", 0, "Orc", "C00-"},
  };
  for (const auto& c : cases) {
    Player().RaceName = std::string(c.race);
    EXPECT_EQ(Cast(c.spell, c.delay), c.order) << Cp1252ToUtf8(c.spell) << " at " << c.delay;
  }
}

TEST_F(CastingTest, HugeDelaysSaturateInsteadOfWrapping) {
  // The second part adds 11 to the delay; a wrapped sum would turn negative and print 00 instead
  // of 99.
  EXPECT_EQ(Cast("Invocation d'un marcheur du vide", std::numeric_limits<int32_t>::max()), "C99g|C99h");
  EXPECT_EQ(Cast("Tir", std::numeric_limits<int32_t>::min()), "C00{\xE9 down}|C00{\xE9 up}");
}

TEST_F(CastingTest, EveryRowGivesAnOrderAndShotIsTheSameForEveryClass) {
  Player().RaceName = "Mort-vivant";
  std::size_t rows = 0;
  for (const KeyGroup& group : KeyTableGroups()) {
    for (const KeyRow& row : group.rows) {
      if (row.name == "Maléfice de faiblesse"_w) continue;  // Troll only
      ++rows;
      const std::string order = Cast(row.name, 0);
      EXPECT_FALSE(order.empty()) << Cp1252ToUtf8(row.name);
      // No order carries a UTF-8 sequence: every accented key is one byte.
      EXPECT_EQ(order.find('\xC3'), std::string::npos) << Cp1252ToUtf8(row.name);
    }
  }
  EXPECT_EQ(rows, 119u);
}

TEST_F(CastingTest, AcceptedCastTracesTestsKeysCooldownAndMessage) {
  std::string order;
  Mark();
  CastSpell(e(), "Corruption", 0, order);
  EXPECT_EQ(order, "C00(");
  // The single DelaiToStr line belongs to the one part of this order; the cooldown starts after
  // the order is built and before the message.
  EXPECT_EQ(SinceMark(), (std::vector<std::string>{"CastSpell", "PossibleToLaunch", "EnoughManaForSpell",
                                                   "CooldownDispo", "CanCastSpell", "SpellExist", "DelaiToStr",
                                                   "AddCooldown", "Cast Corruption", "fin CastSpell"}));
  EXPECT_EQ(e().abilities.ActiveCooldowns[1].Name, "Corruption");
  EXPECT_EQ(e().abilities.ActiveCooldowns[1].Duration, 1000);
  // The cooldown now refuses a second cast, which leaves the order as it was.
  std::string again = "kept";
  Mark();
  CastSpell(e(), "Corruption", 0, again);
  EXPECT_EQ(again, "kept");
  EXPECT_EQ(SinceMark(),
            (std::vector<std::string>{"CastSpell", "PossibleToLaunch", "EnoughManaForSpell", "CooldownDispo"}));
  // The first cast took place 1; an empty place 2 shows that the refused cast added no cooldown.
  EXPECT_TRUE(e().abilities.ActiveCooldowns[2].Name.empty());
}

TEST_F(CastingTest, DrinkingStopsTheMovementFirst) {
  std::string order;
  Mark();
  CastSpell(e(), "Boire eau", 0, order);
  // The three key releases stay at 00 whatever the delay: with delay 4 below, just the last part
  // becomes 04.
  EXPECT_EQ(order, "C00{Q up}|C00{D up}|C00{Z up}|C00u");
  const auto trace = SinceMark();
  const auto stop = std::find(trace.begin(), trace.end(), "Mouvement_Stop");
  ASSERT_NE(stop, trace.end());
  EXPECT_EQ(*(stop + 1), "DelaiToStr");
  EXPECT_EQ(Cast("Manger nourriture", 4), "C00{Q up}|C00{D up}|C00{Z up}|C04v");
  EXPECT_EQ(Cast("Macros diverses", 0), "C00{Q up}|C00{D up}|C00{Z up}|C00y");
}

TEST_F(CastingTest, RefusedSpellLeavesNoTraceOfKeysNoCooldownAndNoMessage) {
  Player().Mana = 0;
  // The spell file gives every spell a cost of 0, which even an empty mana bar can pay, so the
  // rank 1 cost is raised in memory above the player's 0 mana.
  e().abilities.ManaCosts[static_cast<std::size_t>(FindManaCost(e().abilities, "Corruption"))].Ranks[1].Cost = 10;
  std::string order;
  Mark();
  CastSpell(e(), "Corruption", 0, order);
  EXPECT_EQ(order, "");
  EXPECT_EQ(SinceMark(), (std::vector<std::string>{"CastSpell", "PossibleToLaunch", "EnoughManaForSpell"}));
  EXPECT_TRUE(e().abilities.ActiveCooldowns[1].Name.empty());
}

TEST_F(CastingTest, AcceptedSpellWithoutARowStartsItsCooldownAndIsRefused) {
  struct Case {
    std::string_view spell;
    std::string_view race;
  };
  const Case cases[] = {
      {"Peste dévorante"_w, "Troll"},  // race-bound row for another race
      {"Maléfice de faiblesse"_w, "Mort-vivant"},
      {"corruption", "Orc"},  // one letter's case differs from the row
  };
  for (const auto& c : cases) {
    Player().RaceName = std::string(c.race);
    e().abilities.ActiveCooldowns = {};
    std::string order;
    Mark();
    CastSpell(e(), c.spell, 0, order);
    EXPECT_EQ(order, "") << Cp1252ToUtf8(c.spell);
    const std::vector<std::string> expected = {"CastSpell",          "PossibleToLaunch",
                                               "EnoughManaForSpell", "CooldownDispo",
                                               "CanCastSpell",       "SpellExist",
                                               "AddCooldown",        Cat("Refuse de lancer ", c.spell),
                                               "fin CastSpell"};
    EXPECT_EQ(SinceMark(), expected) << Cp1252ToUtf8(c.spell);
    EXPECT_EQ(e().abilities.ActiveCooldowns[1].Name, c.spell);
  }
}

TEST_F(CastingTest, MessagesCarryTheNameInWindows1252) {
  std::string order;
  CastSpell(e(), "Châtiment"_w, 0, order);
  EXPECT_EQ(order, "C00_");
  // The last line is "fin CastSpell", so the message is the one before it. 0xE2 is the single
  // Windows-1252 byte for the accented letter.
  EXPECT_EQ(e().logs.lines()[e().logs.lines().size() - 2], "Cast Ch\xE2timent");
}

}  // namespace
}  // namespace pellam
