// The host's side: each command of an order carried out in the world, at its time.
#include <gtest/gtest.h>

#include "SimFixture.h"
#include "pellam/Cp1252Text.h"

namespace pellam::sim {
namespace {

using testing::WorldRig;

std::string W(const char* utf8) { return cli::Utf8ToCp1252(utf8).value(); }

// Two boars: one 40 units ahead of the character (east), one 30 units behind.
std::string TwoBoars() {
  return testing::BaseScenario() +
         "[creature Boar]\nhealth = 80\ndamage = 0\naggro_radius = 0\nspawn = 1040 1000 0 1\n"
         "[creature Pig]\nhealth = 80\ndamage = 0\naggro_radius = 0\nspawn = 970 1000 0 1\n"
         "[spell Malédiction d'agonie]\ntarget = enemy\nrange = 45\neffect = dot 5 every 2s for 20s\n"
         "[bindings]\np = Création de Pierre d'âme\n";
}

TEST(Host, TurningKeysTurnEighteenDegreesPerDelayUnit) {
  WorldRig rig(TwoBoars());
  rig.Order("C00{Q down}|C05{Q up}");  // the library's left turn of 90 degrees
  rig.Run(1000);
  EXPECT_NEAR(rig.world->character().facing.x, 0.0, 1e-9);
  EXPECT_NEAR(rig.world->character().facing.y, -1.0, 1e-9);  // heading 90: toward decreasing y
  rig.Order("C00{D down}|C10{D up}");                        // right, 180 degrees
  rig.Run(1500);
  EXPECT_NEAR(rig.world->character().facing.y, 1.0, 1e-9);
  EXPECT_EQ(rig.world->character().pos.x, 1000);  // turning on the spot
}

TEST(Host, ForwardWalksUntilReleasedAndTheStopReleasesIt) {
  WorldRig rig(TwoBoars());
  rig.Order("C00{Z down}");
  rig.Run(2000);
  EXPECT_NEAR(rig.world->character().pos.x, 1020, 1e-9);  // 10 units a second
  rig.Order("C00{Q up}|C00{D up}|C00{Z up}");
  rig.Run(1000);
  EXPECT_NEAR(rig.world->character().pos.x, 1020, 1e-9);
  rig.Order("C00{S down}|C20{S up}");  // the step back: 2 s at 60 % of the speed
  rig.Run(3000);
  EXPECT_NEAR(rig.world->character().pos.x, 1008, 1e-9);
}

TEST(Host, DelaysAndPausesKeepTheHostBusyUntilTheOrderIsDone) {
  WorldRig rig(TwoBoars());
  rig.Order("C40;|S41S");  // the loot key after 4 s, then the mouse action at 4.1 s
  rig.host->CarryOut(4000, *rig.world);
  EXPECT_TRUE(rig.host->Busy(4000));
  EXPECT_FALSE(rig.host->Busy(4100));
  rig.now = 5000;
  rig.Order("S01R812-400|P0460");  // the click after 100 ms, then a pause of 460 ms
  rig.host->CarryOut(5100, *rig.world);
  EXPECT_TRUE(rig.host->Busy(5559));
  EXPECT_FALSE(rig.host->Busy(5560));
  rig.now = 6000;
  rig.Order("");
  EXPECT_FALSE(rig.host->Busy(6000));
}

TEST(Host, TabTargetsTheNearestCreatureInFront) {
  WorldRig rig(TwoBoars());
  rig.Order("C00{TAB}");  // the pig behind is nearer, the boar is in front
  ASSERT_NE(rig.world->TargetCreature(), nullptr);
  EXPECT_EQ(rig.world->TargetCreature()->name, "Boar 1");
  rig.Order("C00{ESC}");
  EXPECT_EQ(rig.world->TargetCreature(), nullptr);
  rig.Order("C00{D down}|C10{D up}");  // face west: now the pig is in front
  rig.Run(1100);
  rig.Order("C00{TAB}");
  EXPECT_EQ(rig.world->TargetCreature()->name, "Pig 1");
  // The library's untargeting: a click on her own frame, then Escape.
  rig.Order("S02L056-072|C03{ESC}");
  rig.Run(250);
  EXPECT_EQ(rig.world->character().target.kind, UnitRef::kCharacter);
  rig.Run(100);
  EXPECT_EQ(rig.world->character().target.kind, UnitRef::kNone);
}

TEST(Host, KeyTableOrdersBecomeCastsAndTheGameSaysWhatWentWrong) {
  WorldRig rig(TwoBoars());
  rig.Order("C00{TAB}");
  rig.Order("C00{Q up}|C00{D up}|C00{Z up}|C00'");  // the curse, behind the stop
  EXPECT_EQ(rig.log.Count(EventKind::kCast), 1);
  EXPECT_TRUE(rig.world->TargetCreature()->Has(W("Malédiction d'agonie")));
  // Out of range: the game says so, for the add-on to report.
  rig.world->character().pos = {990, 1000};
  rig.world->character().cooldown_until.clear();
  rig.world->character().gcd_until = 0;
  rig.Order("C00'");
  EXPECT_EQ(rig.world->character().complaints.out_of_range, 1);
  // Behind her: the game asks her to turn.
  rig.world->character().pos = {1070, 1000};
  rig.Order("C00'");
  EXPECT_EQ(rig.world->character().complaints.turn_needed, 1);
  EXPECT_EQ(rig.log.Count(EventKind::kCast), 1);
}

TEST(Host, AnOrderItCannotReadIsCountedAndTheRestCarriedOut) {
  WorldRig rig(TwoBoars());
  const char* unreadable[] = {"C00x", "C00{A down}", "Z99", "C00{Z down}|C0x"};
  for (const char* order : unreadable) rig.Order(order);
  EXPECT_EQ(rig.log.Count(EventKind::kUnreadableOrder), 4);
  EXPECT_EQ(rig.log.Count(EventKind::kOrder), 4);
  rig.Run(1000);
  EXPECT_NEAR(rig.world->character().pos.x, 1010, 1e-9);  // the forward key of the last one went down
  // A framed text whose length prefix is wrong is unreadable as well.
  rig.host->Receive("99C00{TAB}abcdef", rig.now, *rig.world);
  EXPECT_EQ(rig.log.Count(EventKind::kUnreadableOrder), 5);
}

TEST(Host, TheTurnAndJumpIsTheStuckRecovery) {
  WorldRig rig(TwoBoars());
  rig.Order("C00{Z up}|C00{Z down}|C00{Q down}|C08{Q up}|C05 ");
  EXPECT_EQ(rig.log.Count(EventKind::kStuckRecovery), 1);
  rig.Order("C00{Z up}|C00{Z down}");
  EXPECT_EQ(rig.log.Count(EventKind::kStuckRecovery), 1);
}

}  // namespace
}  // namespace pellam::sim
