// `pellam paths route`: the path finder's route over a file, as the bot gets it.
#include <gtest/gtest.h>

#include "PathsFixture.h"
#include "paths/Workbench.h"

namespace pellam::paths::testing {
namespace {

TEST(PathsRoute, TheFindersRouteOnePointALineAndItsLength) {
  // The corpse run of the bundled sessions: from the graveyard to the body.
  const Outcome run = RunWith({"paths", "route", Bundled("PathFile1.txt"), "4330,3640", "4140,4000"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "4330,3640\n4320,3650\n4260,3760\n4200,3870\n4150,3980\n4140,4000\nlength 407.9\n");

  const Outcome json = RunWith({"paths", "route", "--json", Bundled("PathFile1.txt"), "4330,3640", "4140,4000"});
  EXPECT_EQ(json.code, 0);
  const auto j = nlohmann::json::parse(json.out);
  EXPECT_EQ(j["points"].size(), 6u);
  EXPECT_EQ(j["points"][1], (nlohmann::json{4320, 3650}));
  EXPECT_DOUBLE_EQ(j["length"].get<double>(), 407.9);
  EXPECT_EQ(j["found"], true);
}

// When no route exists the two ends are still printed, and exit code 1 with a message on stderr
// tells this from a found route. The length is the straight distance: 136 across and 264 down give
// 297.
TEST(PathsRoute, PiecesThatDoNotMeetGiveAStraightWalk) {
  TempDir dir;
  dir.Write("PathFile1.txt", TwoRunTree());
  const Outcome run = RunWith({"paths", "route", dir.File("PathFile1.txt"), "4081,4212", "4217,3948"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out, "4081,4212\n4217,3948\nlength 297\n");
  EXPECT_TRUE(Has(run.err, "the bot walks straight")) << run.err;

  // A wrong separator, a missing Y, a non-number and a value beyond 32 bits exit with 2, apart
  // from the 1 of a missing route.
  for (const char* bad : {"4081;4212", "4081", "x,1", "1,99999999999"}) {
    EXPECT_EQ(RunWith({"paths", "route", dir.File("PathFile1.txt"), bad, "1,1"}).code, 2) << bad;
  }
}

// A zone whose circuit depends on level gives one band per range, split here between 45 and 46; a
// zone with a single circuit gives one band marked any_level, and zone 0 gives none.
TEST(Workbench, CircuitBandsAreTheBotsLevelChoice) {
  Workbench tanaris(3);
  const auto bands = tanaris.CircuitBands();
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[0].name, "Tanaris, levels up to 45");
  EXPECT_EQ(bands[0].max_level, 45);
  EXPECT_EQ(bands[0].waypoints, (std::vector<TPoint>{{6854, 3389}, {6886, 4079}}));
  EXPECT_EQ(bands[1].name, "Tanaris, levels 46 and up");
  EXPECT_EQ(bands[1].waypoints.size(), 5u);

  Workbench clairieres(8);
  ASSERT_EQ(clairieres.CircuitBands().size(), 1u);
  EXPECT_EQ(clairieres.CircuitBands()[0].name, "Clairières de Tirisfal");  // shown in UTF-8
  EXPECT_TRUE(clairieres.CircuitBands()[0].any_level);

  EXPECT_TRUE(Workbench(0).CircuitBands().empty());
}

}  // namespace
}  // namespace pellam::paths::testing
