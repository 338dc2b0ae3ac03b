// The add-on's side: what its lines leave in the library's model, and when it draws them.
#include <gtest/gtest.h>

#include "LibraryEngine.h"
#include "SimFixture.h"
#include "pellam/Cp1252Text.h"
#include "sim/Simulator.h"

namespace pellam::sim {
namespace {

std::string W(const char* utf8) { return cli::Utf8ToCp1252(utf8).value(); }

std::string Scenario1() {
  return testing::BaseScenario() +
         "[pet Grikk]\nhealth = 200\npower = 100\ndamage = 5\nat_start = yes\n"
         "[creature Sanglier tacheté]\nhealth = 80\ndamage = 0\naggro_radius = 0\nspawn = 1040 1000 0 1\n"
         "[bindings]\np = Création de Pierre d'âme\n";
}

struct Rig {
  Rig() : scenario(testing::ParseText(Scenario1())), sim(scenario, SimOptions{}) {}
  Engine& e() { return testing::EngineIn(sim); }
  const TCreature* Player() { return e().world.Player(); }
  const TCreature* TargetOfPlayer() { return e().world.At(Player()->TargetSlot); }
  Scenario scenario;
  Simulator sim;
};

TEST(Addon, ItsLinesDescribeTheCharacterHerPetAndHerTarget) {
  Rig rig;
  rig.sim.StepFrame();
  const TCreature* me = rig.Player();
  ASSERT_NE(me, nullptr);
  EXPECT_EQ(me->Name, "Grokmar");
  EXPECT_EQ(me->ClassName, W("Démoniste"));
  EXPECT_EQ(me->Zone, "Durotar");
  EXPECT_EQ(me->Level, 20);
  EXPECT_EQ(me->HP, 400);
  EXPECT_EQ(me->MaxMana, 500);
  EXPECT_EQ(me->X, 1000);
  EXPECT_EQ(me->Y, 1000);
  EXPECT_EQ(rig.TargetOfPlayer()->Name, "PasDeCible");
  const TCreature* pet = rig.e().world.At(me->PetSlot);
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->Name, "Grikk");
  EXPECT_EQ(pet->HP, 200);

  // A target: its name came as chunks, so the library knows it by its own number.
  rig.sim.world().TargetNearest(rig.sim.now());
  rig.sim.StepFrame();
  EXPECT_EQ(rig.TargetOfPlayer()->Name, W("Sanglier tacheté 1"));
  EXPECT_EQ(rig.TargetOfPlayer()->HP, 80);

  // Dead and released: the profile, the corpse and the ghost's aura.
  Character& c = rig.sim.world().character();
  c.health = 0;
  rig.sim.world().character().dead = true;
  c.corpse = c.pos;
  rig.sim.world().ClickDialog(rig.sim.now());
  rig.sim.StepFrame();
  EXPECT_TRUE(rig.Player()->IsDead);
  EXPECT_EQ(rig.Player()->CorpseX, 1000);
  EXPECT_EQ(rig.Player()->X, 2000);
  bool ghost = false;
  for (const TBuff& buff : rig.Player()->Buffs) ghost = ghost || buff.Spell.Name == W("Fantôme");
  EXPECT_TRUE(ghost);
}

TEST(Addon, DrawsWhatChangedAndOneRecordInTurn) {
  Rig rig;
  rig.sim.StepFrame();
  // Nothing changes while she stands at full health: one line a frame, each record in turn.
  for (int i = 0; i < 20; ++i) {
    const int32_t before = rig.e().intake.LineIDChangedCount;
    rig.sim.StepFrame();
    EXPECT_EQ(rig.e().intake.LineIDChangedCount - before, 1) << "frame " << i;
  }
  // She walks: her status is drawn at every frame besides the record in turn.
  rig.sim.world().SetKey(World::Key::kForward, true, rig.sim.now());
  rig.sim.StepFrame();
  const int32_t before = rig.e().intake.LineIDChangedCount;
  for (int i = 0; i < 9; ++i) rig.sim.StepFrame();
  EXPECT_GE(rig.e().intake.LineIDChangedCount - before, 17);
}

TEST(Addon, TheLootWindowsItemReachesTheLibraryAsItsClickPoint) {
  Rig rig;
  rig.sim.StepFrame();
  rig.sim.world().character().loot_open = true;
  rig.sim.StepFrame();
  EXPECT_EQ(rig.e().world.LootClickX, 812);
  EXPECT_EQ(rig.e().world.LootClickY, 400);
  EXPECT_TRUE(rig.e().world.LootClickReady);
}

// What the hunter's and the mage's rules read: the too-close complaint, the
// pet's happiness, and an enemy's cast.
TEST(Addon, TheTooCloseComplaintThePetsHappinessAndAnEnemysCastReachTheLibrary) {
  const Scenario s = testing::ParseText(
      testing::BaseScenario() +
      "[pet Grondeur]\nhealth = 200\ndamage = 5\nat_start = yes\nhappiness = 2\n"
      "[creature Mystique]\nhealth = 80\ndamage = 0\naggro_radius = 30\nspell = Eclair\nspell_damage = 1\n"
      "spell_cast = 3s\nspawn = 1020 1000 0 1\n[bindings]\np = Création de Pierre d'âme\n");
  Simulator sim(s, SimOptions{});
  sim.world().TargetNearest(sim.now());
  ++sim.world().character().complaints.too_close;
  for (int i = 0; i < 3; ++i) sim.StepFrame();
  Engine& e = testing::EngineIn(sim);
  const TCreature* me = e.world.Player();
  ASSERT_NE(me, nullptr);
  EXPECT_TRUE(me->TooClose);
  EXPECT_EQ(e.world.At(me->PetSlot)->PetHappiness, 2);
  const TCreature* enemy = e.world.At(me->TargetSlot);
  ASSERT_NE(enemy, nullptr);
  EXPECT_TRUE(enemy->Casting);
  EXPECT_EQ(enemy->CurrentSpell.Name, "Eclair");
}

}  // namespace
}  // namespace pellam::sim
