// A change of zone, as real information lines report it, loads the zone's path
// tree and farming circuit and starts the recording afresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NavFixture.h"
#include "common/TestEngine.h"
#include "encoder/Encoder.h"
#include "navigation/FarmCircuit.h"
#include "navigation/MovementController.h"
#include "navigation/PathStore.h"

namespace pellam {
namespace {

using testing::PathFileText;

constexpr int32_t kRadix = 86;
constexpr int32_t kPlayerId = 7;
constexpr int32_t kDurotarText = 10;
constexpr int32_t kTanarisText = 11;

struct ZoneChangeTest : ::testing::Test {
  void SetUp() override {
    t.dir.Write("PathFile1.txt",
                PathFileText({{1000, 1000, 1100, 1000, 0}, {1100, 1000, 1200, 1000, 0}, {1200, 1000, 1200, 1000, 0}}));
    t.Start();
    e().world.Chaines[kDurotarText] = "Durotar";
    e().world.Chaines[kTanarisText] = "Tanaris";
  }
  Engine& e() { return t.e(); }

  void Profile(int32_t zone_text, int32_t level = 5) {
    encoder::PlayerProfile r;
    r.id = kPlayerId;
    r.level = level;
    r.zone_text = zone_text;
    feed.Send(testing::Input(e()), r);
  }
  void Status(int32_t x, int32_t y) {
    encoder::PlayerStatus r;
    r.id = kPlayerId;
    r.hp = 100;
    r.x = x;
    r.y = y;
    feed.Send(testing::Input(e()), r);
  }

  testing::TestEngine t;
  encoder::LineFeeder feed{kRadix};
};

TEST_F(ZoneChangeTest, APlayerSeenBeforeItsZoneLoadsTheZoneOnTheProfile) {
  Status(990, 1000);
  ASSERT_NE(e().world.PlayerSlot, 0);
  Profile(kDurotarText);
  EXPECT_EQ(e().world.Player()->Zone, "Durotar");
  EXPECT_EQ(e().nav.PathTree.UsableCount(1), 3);
  EXPECT_EQ(e().nav.CycleFarm[1], (TPoint{4081, 4212}));
}

TEST_F(ZoneChangeTest, AZoneNamedBeforeThePlayerIsKnownLoadsOnceItIs) {
  Profile(kDurotarText);  // no player slot yet: nothing can load
  EXPECT_EQ(e().nav.PathTree.UsableCount(1), 0);
  Status(990, 1000);
  ASSERT_NE(e().world.PlayerSlot, 0);
  EXPECT_EQ(e().nav.PathTree.UsableCount(1), 3);
  EXPECT_EQ(e().nav.CycleFarm[1], (TPoint{4081, 4212}));
  // A further status record of the same player loads nothing again.
  const std::size_t loads = t.TraceCount("CHARGEMENT PATH TREE ZONE Durotar");
  Status(995, 1000);
  EXPECT_EQ(t.TraceCount("CHARGEMENT PATH TREE ZONE Durotar"), loads);
  // And the loaded tree is walked: the path goes along the recorded points.
  std::string order;
  MoveTo(e(), 1205, 1010, order);
  MoveTo(e(), 1205, 1010, order);
  ASSERT_TRUE(e().world.Player()->CurrentPath);
  EXPECT_EQ(*e().world.Player()->CurrentPath, (std::vector<TPoint>{{1100, 1000}, {1200, 1000}, {1205, 1010}}));
}

TEST_F(ZoneChangeTest, ANewZoneStartsItsRecordingAndItsCircuitAfresh) {
  Status(4000, 4200);
  Profile(kDurotarText);
  RegisterPathPoint(e());
  Status(4050, 4200);
  RegisterPathPoint(e());
  std::string order;
  GestionMouvement(e(), order);
  ASSERT_NE(e().nav.FarmDestX, 0);

  Profile(kTanarisText, 50);  // the level stays the first one received: 5
  EXPECT_EQ(e().nav.LastPathPoint, (TPoint{}));
  EXPECT_EQ(e().nav.FarmDestX, 0);
  EXPECT_EQ(e().nav.FarmDestY, 0);
  EXPECT_EQ(e().nav.CycleFarm[1], (TPoint{6854, 3389}));
  // The first edge in the new zone joins nothing of the old map.
  Status(6000, 5000);
  RegisterPathPoint(e());
  const auto& first = (*e().nav.PathTree.Edges(3))[1];
  ASSERT_TRUE(first);
  EXPECT_EQ(first->X1, 6000);
  EXPECT_EQ(first->Y1, 5000);
  EXPECT_EQ(first->X2, 6000);
  // And the walk heads for the new circuit, not the old waypoint.
  GestionMouvement(e(), order);
  EXPECT_EQ(e().nav.FarmDestX, 6854);
  EXPECT_EQ(e().nav.FarmDestY, 3389);
}

}  // namespace
}  // namespace pellam
