#include <gtest/gtest.h>


#include "abilities/AbilitiesFixture.h"
#include "abilities/Availability.h"
#include "abilities/SpellTable.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
namespace {

using testing::AbilitiesTest;
using testing::SpellGroup;

class AvailabilityTest : public AbilitiesTest {
 protected:
  void SetUp() override {
    // Costs stay at 30 or less against the player's 5000 mana, so none of these spells is refused
    // for its price.
    StartWith(SpellGroup("Boule de feu", "30", "1", "1500") + SpellGroup("Niveau zero", "0", "0;10", "0") +
              SpellGroup("Niveau 12", "10", "12", "0") + SpellGroup("Tir", "0", "1", "0") +
              SpellGroup("Tir automatique", "0", "1", "0"));
  }
};

// Trace of a call that gets through the sequence: its own line, then one line from each of the
// four tests.
const std::vector<std::string> kAllFour = {"PossibleToLaunch", "EnoughManaForSpell", "CooldownDispo", "CanCastSpell",
                                           "SpellExist"};

TEST_F(AvailabilityTest, PossibleToLaunchRunsItsTestsInOrderAndStopsAtTheFirstRefusal) {
  struct Case {
    const char* what;
    const char* spell;
    int32_t level;
    int32_t ranged;  // Equipped value of the ranged slot
    bool running_cooldown;
    bool expected;
    std::vector<std::string> trace;
  };
  const std::vector<std::string> until_mana = {"PossibleToLaunch", "EnoughManaForSpell"};
  const std::vector<std::string> until_cooldown = {"PossibleToLaunch", "EnoughManaForSpell", "CooldownDispo"};
  const Case cases[] = {
      {"castable", "Boule de feu", 60, 1, false, true, kAllFour},
      {"not in the file", "Boule de neige", 60, 1, false, false, until_mana},
      {"rank 1 at level 0", "Niveau zero", 60, 1, false, false, until_mana},
      {"level too low", "Niveau 12", 11, 1, false, false, until_mana},
      {"cooldown running", "Boule de feu", 60, 1, true, false, until_cooldown},
      {"shot without a ranged weapon", "Tir", 60, 0, false, false, kAllFour},
      {"shot with a ranged weapon", "Tir", 60, 7, false, true, kAllFour},
      {"auto shot without a ranged weapon", "Tir automatique", 60, 0, false, false, kAllFour},
      {"auto shot, weapon, cooldown", "Tir automatique", 60, 1, true, false, until_cooldown},
      // No other spell looks at the ranged slot.
      {"other spell, no ranged weapon", "Boule de feu", 60, 0, false, true, kAllFour},
  };
  for (const auto& c : cases) {
    e().abilities.ActiveCooldowns = {};
    if (c.running_cooldown) AddCooldown(e(), c.spell);
    Player().Level = c.level;
    Player().EquippedItems[TCreature::kRangedSlot].Equipped = c.ranged;
    Mark();
    EXPECT_EQ(PossibleToLaunch(e().world, e().abilities, e().logs, c.spell), c.expected) << c.what;
    EXPECT_EQ(SinceMark(), c.trace) << c.what;
  }
  // The message of SpellExist never appeared: its test never ran for a missing spell.
  EXPECT_FALSE(t.Traced(Cat("Le sortilège "_w, "Boule de neige", " n'existe pas")));
}

TEST_F(AvailabilityTest, SpellExistCalledDirectlyWritesItsMessage) {
  Mark();
  EXPECT_FALSE(SpellExist(e().abilities, e().logs, "Boule de neige"));
  EXPECT_EQ(SinceMark(), (std::vector<std::string>{"SpellExist", "Le sortil\xE8ge Boule de neige n'existe pas"}));
  Mark();
  EXPECT_TRUE(SpellExist(e().abilities, e().logs, "Boule de feu"));
  EXPECT_EQ(SinceMark(), std::vector<std::string>{"SpellExist"});
}

TEST_F(AvailabilityTest, CanCastSpellComparesTheLevelWithRankOne) {
  struct Case {
    const char* spell;
    int32_t level;
    bool expected;
  };
  const Case cases[] = {
      {"Niveau 12", 11, false}, {"Niveau 12", 12, true},       {"Niveau zero", 1, true},  // level 0 passes at any level
      {"Niveau zero", 0, true}, {"Boule de neige", 60, false},
  };
  for (const auto& c : cases) {
    Player().Level = c.level;
    Mark();
    EXPECT_EQ(CanCastSpell(e().world, e().abilities, e().logs, c.spell), c.expected) << c.spell << " " << c.level;
    EXPECT_EQ(SinceMark(), std::vector<std::string>{"CanCastSpell"}) << c.spell;
  }
}

TEST_F(AvailabilityTest, WithoutAPlayerNothingCanBeCast) {
  e().world.PlayerSlot = 0;
  EXPECT_FALSE(CanCastSpell(e().world, e().abilities, e().logs, "Boule de feu"));
  EXPECT_FALSE(PossibleToLaunch(e().world, e().abilities, e().logs, "Boule de feu"));
  EXPECT_FALSE(PossibleToLaunch(e().world, e().abilities, e().logs, "Tir"));
}

}  // namespace
}  // namespace pellam
