// The loot sequence through its states, and the way back from death.
#include <gtest/gtest.h>

#include "decision/LootDeath.h"
#include "decision/Scene.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam::testing {
namespace {

// One call stands for one cycle of the loot sequence. The order starts empty, so an empty result
// means that GestionLoot added nothing.
std::string Loot(Scene& s) {
  std::string order;
  GestionLoot(s.e(), order);
  return order;
}

TEST(Loot, WholeSequence) {
  Scene s("Guerrier");
  DecisionState& d = s.e().decision;
  World& w = s.e().world;
  d.LootState = 1;
  EXPECT_EQ(Loot(s), "C40;|S41S");
  EXPECT_TRUE(s.Logged("Recherche Loot"));
  EXPECT_EQ(d.LootState, 2);
  // The 4.5 s delay runs from this time, and the rest gate out of combat reads the same field.
  EXPECT_EQ(d.LootStartTime, s.e().Now());

  // Points that arrive in the first 4.5 s are thrown away.
  w.LootClickX = 812;
  w.LootClickY = 400;
  w.LootClickReady = true;
  // At exactly 4500 ms the delay still holds, so this call clears the point; one millisecond more
  // moves on to state 3.
  s.t.platform.AdvanceMs(4500);
  EXPECT_EQ(Loot(s), "P0001");
  EXPECT_EQ(d.LootState, 2);
  // 0 and 768 are the values for "no point", and they come back after the click too.
  EXPECT_EQ(w.LootClickX, 0);
  EXPECT_EQ(w.LootClickY, 768);
  EXPECT_FALSE(w.LootClickReady);
  s.t.platform.AdvanceMs(1);
  EXPECT_EQ(Loot(s), "P0001");
  EXPECT_EQ(d.LootState, 3);

  EXPECT_EQ(Loot(s), "P0001");  // waits for a point
  EXPECT_EQ(d.LootState, 3);
  w.LootClickX = 812;
  w.LootClickY = 400;
  w.LootClickReady = true;
  // Seeing the point only moves to state 4; the click itself takes one more call.
  EXPECT_EQ(Loot(s), "P0001");
  EXPECT_EQ(d.LootState, 4);
  EXPECT_EQ(Loot(s), "S01R812-400|P0460");
  EXPECT_EQ(d.LootState, 0);
  EXPECT_EQ(w.LootClickX, 0);
  EXPECT_EQ(w.LootClickY, 768);
  EXPECT_EQ(Loot(s), "");
}

TEST(Loot, EmptyPointGivesNoLootAndTheBehaviourGoesOn) {
  // One empty coordinate is enough: x at 0 or y at 768 cancels the click even if the other is
  // valid.
  for (auto point : {std::pair{0, 400}, std::pair{812, 768}}) {
    Scene s("Guerrier");
    s.e().decision.LootState = 4;
    s.e().world.LootClickX = point.first;
    s.e().world.LootClickY = point.second;
    EXPECT_EQ(s.OutOfCombat(), Cat(kStop, "|C00y"));
    EXPECT_EQ(s.e().decision.LootState, 0);
  }
}

// This mage has no buffs and would get its intellect row, so the result shows that loot comes
// first.
TEST(Loot, OutOfCombatStartsWithIt) {
  Scene s("Mage");
  s.e().decision.LootState = 1;
  EXPECT_EQ(s.OutOfCombat(), "C40;|S41S");
  EXPECT_EQ(s.rule(), "loot-key");
}

// Death resets the state to 0, unknown values included. For a living player an unknown state is
// only checked to give no order.
TEST(Loot, DeadPlayerAndUnknownStates) {
  for (int32_t state : {1, 2, 3, 4, 5, -1}) {
    Scene s("Guerrier");
    s.e().decision.LootState = state;
    s.player().IsDead = true;
    EXPECT_EQ(Loot(s), "") << state;
    EXPECT_EQ(s.e().decision.LootState, 0) << state;
  }
  for (int32_t state : {5, -1}) {
    Scene s("Guerrier");
    s.e().decision.LootState = state;
    EXPECT_EQ(Loot(s), "") << state;
  }
}

std::string Death(Scene& s) {
  std::string order;
  GestionMort(s.e(), order);
  return order;
}

TEST(Death, ReleaseRunAndResurrection) {
  Scene s("Guerrier");
  TCreature& p = s.player();
  p.IsDead = true;
  p.CorpseX = 4100;
  p.CorpseY = 4000;
  EXPECT_EQ(Death(s), "S00L513-200");
  EXPECT_TRUE(s.Logged("MORT A : 4100 , 4000"));
  EXPECT_EQ(Death(s), "S00L513-200");  // every cycle until the ghost appears

  // The ghost aura is what turns the repeated release click into the run to the corpse.
  Scene::Aura(p, "Fantôme"_w);
  p.X = 4069;  // 31 away: walking
  Death(s);
  EXPECT_TRUE(s.Logged("MOUVEMENT"));
  EXPECT_TRUE(p.IsDead);

  // Exactly 30 away the walk would take the ghost as arrived and stop it
  // there for good: it clicks instead.
  p.X = 4070;
  EXPECT_EQ(Death(s), Cat(kStop, "|S10L513-200"));
  EXPECT_TRUE(s.Logged("CLIC DE REZ"));
  EXPECT_FALSE(p.IsDead);
  EXPECT_TRUE(s.Journaled("Rez"));
  // The ghost aura is still on, so it is the cleared IsDead that ends the sequence.
  EXPECT_EQ(Death(s), "");
}

// A single zero coordinate counts as an unknown corpse, which gives neither a walk nor a click.
TEST(Death, GhostWithoutCorpsePositionWaits) {
  for (auto corpse : {std::pair{0, 4000}, std::pair{4000, 0}}) {
    Scene s("Guerrier");
    s.player().IsDead = true;
    Scene::Aura(s.player(), "Fantôme"_w);
    s.player().CorpseX = corpse.first;
    s.player().CorpseY = corpse.second;
    EXPECT_EQ(Death(s), "");
  }
}

// GestionLoot would reset the state for a dead player, so the loot survives only because the death
// cycle leaves it alone.
TEST(Death, FightEndingInDeathLootsAfterTheResurrection) {
  Scene s("Guerrier");
  s.player().InCombat = true;
  EXPECT_EQ(s.Cycle(), Cat(kStop, "|"));
  EXPECT_EQ(s.e().decision.LootState, 1);
  s.player().InCombat = false;
  s.player().IsDead = true;
  s.player().CorpseX = 4000;
  s.player().CorpseY = 4010;
  Scene::Aura(s.player(), "Fantôme"_w);
  EXPECT_EQ(s.Cycle(), Cat(kStop, "|S10L513-200"));
  EXPECT_EQ(s.e().decision.LootState, 1);
  s.player().Buffs = {};
  EXPECT_EQ(s.Cycle(), "C40;|S41S");
}

}  // namespace
}  // namespace pellam::testing
