// The decision cycle: loading, casting, the throttle, death first, automatic
// untargeting, turning, and the choice between combat and out of combat.
#include <gtest/gtest.h>

#include "decision/Cycle.h"
#include "decision/Scene.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam::testing {
namespace {

// A class without section: out of combat it always answers with the macro key.
constexpr std::string_view kIdle = "Guerrier";
// The out-of-combat answer carries the same stop prefix as combat does, joined to the macro key by
// a separator.
std::string Macro() { return Cat(kStop, "|C00y"); }

TEST(Cycle, WaitsForPlayerZoneAndKeys) {
  struct Row {
    std::string_view what;
    std::function<void(Scene&)> setup;
  };
  // Each row takes away one thing the cycle waits for, in a scene of its own, so that a single gap
  // is enough to hold back the order.
  for (const Row& r : std::vector<Row>{
           {"no player record", [](Scene& s) { s.e().world.PlayerSlot = 0; }},
           {"no zone", [](Scene& s) { s.player().Zone.clear(); }},
           {"a movement key missing", [](Scene& s) { s.e().nav.KeyBackward.clear(); }},
       }) {
    SCOPED_TRACE(std::string(r.what));
    Scene s(kIdle);
    r.setup(s);
    EXPECT_EQ(s.Cycle(), "");
    EXPECT_TRUE(s.Logged("chargement des donnees"));
  }
  Scene s(kIdle);
  s.e().world.PlayerSlot = 0;
  s.Cycle();
  EXPECT_TRUE(s.Logged("<- : Q -> : D ^ : Z v : S"));
  // The level plays no part.
  Scene t(kIdle);
  t.player().Level = 0;
  t.Cycle();
  EXPECT_FALSE(t.Logged("chargement des donnees"));
}

TEST(Cycle, ThrottleCountsFromTheLastDecision) {
  Scene s(kIdle);
  // The argument is the time that passes before the cycle runs. A silent cycle does not restart
  // the clock: 1099 ms and then 1 ms more make the 1100 ms needed. A decision does restart it, so
  // the next 1099 ms are silent again.
  EXPECT_EQ(s.Cycle(1099), "");  // start-up is the first decision
  EXPECT_EQ(s.Cycle(1), Macro());
  EXPECT_EQ(s.Cycle(1099), "");
  EXPECT_EQ(s.Cycle(1), Macro());
}

TEST(Cycle, CastingIsSilentAndStopsTheThrottleClock) {
  Scene s(kIdle);
  s.player().Casting = true;
  EXPECT_EQ(s.Cycle(5000), "");
  s.player().Casting = false;
  s.player().Channeling = true;
  EXPECT_EQ(s.Cycle(100), "");
  s.player().Channeling = false;
  // The two silent cycles took 5000 and 100 ms and neither counted as a decision. Had one of them
  // restarted the clock, a cycle with no further time would stay silent.
  EXPECT_EQ(s.Cycle(0), Macro());  // over 1100 ms since the last decision: at once
}

TEST(Cycle, DeathComesBeforeUntargeting) {
  Scene s(kIdle);
  s.player().IsDead = true;
  // This flag alone would bring the drop order, as the first row of the next test shows, so the
  // answer to death proves which check comes first.
  s.target().DropTarget = true;
  EXPECT_EQ(s.Cycle(), "S00L513-200");
}

TEST(Cycle, AutomaticUntargeting) {
  const std::string drop = "S02L056-072|C03{ESC}";
  struct Row {
    std::string_view what;
    double ms;
    std::function<void(Scene&)> setup;
    std::string_view cause;  // the label of the drop; empty: the target stays
  };
  for (const Row& r : std::vector<Row>{
           {"flagged by the add-on", 1100, [](Scene& s) { s.target().DropTarget = true; }, "untarget-flagged"},
           {"the player itself", 1100, [](Scene& s) { s.player().TargetSlot = Scene::kPlayer; }, "untarget-self"},
           {"the pet", 1100, [](Scene& s) { s.player().TargetSlot = Scene::kPet; }, "untarget-pet"},
           {"dead with fresh data", 1100,
            [](Scene& s) {
              s.target().HP = 0;
              s.target().LastUpdate = s.e().world.TargetAcquiredTime + 1e-7;
            },
            "untarget-dead"},
           {"dead with data older than the target change", 1100,
            [](Scene& s) {
              s.target().HP = 0;
              s.target().LastUpdate = s.e().world.TargetAcquiredTime;
            },
            ""},
           {"the empty target at 0 health", 1100,
            [](Scene& s) {
              s.target().Name = "PasDeCible";
              s.target().HP = 0;
              s.target().LastUpdate = s.e().world.TargetAcquiredTime + 1e-7;
            },
            ""},
           {"untouched for exactly 15 000 ms stays", 15000, [](Scene&) {}, ""},
           {"untouched for 15 001 ms", 15001, [](Scene&) {}, "untarget-untouched"},
           {"damaged after 20 s stays", 20000, [](Scene& s) { s.target().HP = 99; }, ""},
           {"no maximum health after 20 s stays", 20000, [](Scene& s) { s.target().MaxHP = 0; }, ""},
           {"dead during the loot sequence stays", 1100,
            [](Scene& s) {
              s.e().decision.LootState = 3;
              s.target().HP = 0;
              s.target().LastUpdate = s.e().world.TargetAcquiredTime + 1e-7;
            },
            ""},
           {"flagged in combat during the loot sequence", 1100,
            [](Scene& s) {
              s.e().decision.LootState = 3;
              s.player().InCombat = true;
              s.target().DropTarget = true;
            },
            "untarget-flagged"},
       }) {
    SCOPED_TRACE(std::string(r.what));
    Scene s(kIdle);
    r.setup(s);
    const double before = s.e().world.TargetAcquiredTime;
    const std::string name = s.At(s.player().TargetSlot).Name;
    const std::string order = s.Cycle(r.ms);
    if (!r.cause.empty()) {
      EXPECT_EQ(order, drop);
      EXPECT_EQ(s.rule(), r.cause);
      EXPECT_TRUE(s.Logged(Cat("Deciblage automatique de la cible ", name)));
      EXPECT_GT(s.e().world.TargetAcquiredTime, before);
    } else {
      EXPECT_NE(order, drop);
      EXPECT_FALSE(s.rule().starts_with("untarget"));
    }
  }
}

TEST(Cycle, TurnRequestStopsAndTurnsLeft) {
  Scene s(kIdle);
  s.player().InCombat = true;
  s.player().TurnRequested = true;
  // All three held keys are released before the left key goes down, so no earlier movement mixes
  // with the turn. The request is used up by this, and the next cycle falls through to combat,
  // where this class has no rotation.
  EXPECT_EQ(s.Cycle(), "C00{Q up}|C00{D up}|C00{Z up}|C00{Q down}|C07{Q up}");
  EXPECT_FALSE(s.player().TurnRequested);
  EXPECT_EQ(s.Cycle(), Cat(kStop, "|"));
}

TEST(Cycle, CombatIsPrefixedWithTheStop) {
  Scene s("Chaman");
  s.player().InCombat = true;
  EXPECT_EQ(s.Cycle(), Cat(kStop, "|"));  // nothing to do still sends the stop and a lone separator
  Scene m("Mage");
  m.player().InCombat = true;
  // As in MageBase, the wand counts as running already; the expected C00- is the fire bolt of rule
  // G5.
  m.player().Shooting = true;
  EXPECT_EQ(m.Cycle(), Cat(kStop, "|C00-"));
}

TEST(Cycle, FeigningHunterGetsTheCombatBranch) {
  Scene s("Chasseresse");
  // InCombat stays false, so the aura alone leads the hunter to the combat branch. The rotation
  // gives nothing there, which leaves the bare stop prefix.
  Scene::Aura(s.player(), "Feindre la mort");
  EXPECT_EQ(s.Cycle(), Cat(kStop, "|"));
  EXPECT_EQ(s.e().decision.LootState, 1);
  // Only hunters: a mage with the aura stays out of combat.
  Scene m(kIdle);
  Scene::Aura(m.player(), "Feindre la mort");
  EXPECT_EQ(m.Cycle(), Macro());
}

TEST(Cycle, RunningCooldownsExpireBetweenCycles) {
  Scene s(kIdle);
  EXPECT_EQ(s.Cycle(), Macro());  // starts the macro's 1000 ms cooldown
  EXPECT_EQ(s.Cycle(), Macro());  // 1100 ms later it has run out
}

TEST(Deciblage, StampsTheTargetClock) {
  Scene s(kIdle);
  // Moving the clock first separates the present from the time the scene was set up, so the
  // equality below cannot hold unless the stamp is really written.
  s.t.platform.AdvanceMs(500);
  // The initial text shows that the order is replaced, not appended to.
  std::string order = "x";
  Deciblage(s.e(), order);
  EXPECT_EQ(order, "S02L056-072|C03{ESC}");
  EXPECT_EQ(s.e().world.TargetAcquiredTime, s.e().Now());
}

}  // namespace
}  // namespace pellam::testing
