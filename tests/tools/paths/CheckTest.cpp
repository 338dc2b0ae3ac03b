// `pellam paths check`: every finding code on a small tree that shows it,
// the bundled file clean, and a tree recorded in two runs before and after join.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "PathsFixture.h"
#include "paths/Checks.h"

namespace pellam::paths::testing {
namespace {

using findings::Finding;
using findings::Severity;

std::vector<Finding> Check(const std::string& name, const std::vector<TArete>& edges, CheckOptions options = {}) {
  return CheckPathFile(ParsePathFile(name, SplitLines(PathFileText(edges)), false), options);
}

std::vector<const Finding*> Coded(const std::vector<Finding>& list, const std::string& code) {
  std::vector<const Finding*> out;
  for (const Finding& f : list) {
    if (f.code == code) out.push_back(&f);
  }
  return out;
}

// Errors and warnings, by code.
std::map<std::string, int> Problems(const std::vector<Finding>& list) {
  std::map<std::string, int> codes;
  for (const Finding& f : list) {
    if (f.severity != Severity::kInfo) ++codes[f.code];
  }
  return codes;
}

// A loop through points near Durotar's three waypoints, as one recording.
std::vector<TArete> DurotarLoop() {
  return {{4090, 4195, 4090, 4195, 0}, {4090, 4195, 4080, 4040, 0}, {4080, 4040, 4085, 3890, 0},
          {4085, 3890, 4205, 3960, 0}, {4205, 3960, 4150, 4050, 0}, {4150, 4050, 4090, 4195, 0},
          {4090, 4195, 4090, 4195, 0}};
}

TEST(PathsCheck, TheBundledFileCoversItsCircuitAndChecksClean) {
  const Outcome run = RunWith({"paths", "check", Bundled("PathFile1.txt")});
  EXPECT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_FALSE(Has(run.out, "error:")) << run.out;
  EXPECT_FALSE(Has(run.out, "warning:")) << run.out;
  EXPECT_TRUE(Has(run.out, "info: Durotar: 3 waypoints, every leg routed along the tree")) << run.out;
  EXPECT_TRUE(Has(run.out, "info: the tree is one piece")) << run.out;
}

TEST(PathsCheck, ACleanLoopHasOnlyInfos) {
  const auto list = Check("PathFile1.txt", DurotarLoop());
  EXPECT_TRUE(Problems(list).empty());
  ASSERT_EQ(Coded(list, "circuit").size(), 1u);
  // Zero-length edges (the start of the run, the save) are normal and not repeats.
  EXPECT_TRUE(Coded(list, "duplicate-edge").empty());
}

TEST(PathsCheck, TwoRunsArePiecesThatTheCircuitCannotCrossUntilJoined) {
  TempDir dir;
  dir.Write("PathFile1.txt", TwoRunTree());
  const std::string file = dir.File("PathFile1.txt");
  const Outcome before = RunWith({"paths", "check", file});
  EXPECT_EQ(before.code, 1) << before.out;
  EXPECT_TRUE(Has(before.out, "error: Durotar: the circuit needs 2 pieces of the tree, which do not meet "
                              "(waypoints 1 and 2 on piece 1, waypoint 3 on piece 2)"))
      << before.out;
  EXPECT_TRUE(Has(before.out, "error: Durotar: the path finder finds no route along the tree from waypoint 2 "
                              "(4070, 3873) to waypoint 3 (4217, 3948): the bot walks straight"))
      << before.out;
  EXPECT_TRUE(Has(before.out, "from waypoint 3 (4217, 3948) to waypoint 1")) << before.out;
  EXPECT_TRUE(Has(before.out, "info: the tree falls into 2 pieces that do not meet: piece 1 from slot 1, 5 edges "
                              "and 4 points; piece 2 from slot 6, 4 edges and 3 points"))
      << before.out;

  const std::string joined = dir.File("joined/PathFile1.txt");
  std::filesystem::create_directories(dir.File("joined"));
  const Outcome join = RunWith({"paths", "join", file, "-o", joined});
  EXPECT_EQ(join.code, 0) << join.err;
  EXPECT_TRUE(Has(join.out, "added slot 10: (4150, 4000) -> (4130, 4000), 20 units, joining piece 1 and piece 2"))
      << join.out;
  EXPECT_TRUE(Has(join.out, "the tree is one piece")) << join.out;

  const Outcome after = RunWith({"paths", "check", joined});
  EXPECT_EQ(after.code, 0) << after.out;
  EXPECT_FALSE(Has(after.out, "error:")) << after.out;
  EXPECT_FALSE(Has(after.out, "warning:")) << after.out;
}

TEST(PathsCheck, CircuitErrorsNameTheBandAndTheWaypoint) {
  // Only a stretch near waypoints 1 and 2: waypoint 3 is far from every point.
  const std::vector<TArete> edges = {{4090, 4195, 4080, 4040, 0}, {4080, 4040, 4085, 3890, 0}};
  const auto list = Check("PathFile1.txt", edges);
  const auto far = Coded(list, "waypoint-far");
  ASSERT_EQ(far.size(), 1u);
  EXPECT_EQ(far[0]->severity, Severity::kError);
  EXPECT_EQ(far[0]->message,
            "Durotar: waypoint 3 (4217, 3948) is 144 units from the nearest point of the tree (4085, 3890)");
  EXPECT_EQ(far[0]->line, 0);

  // Tanaris has a circuit per level band: each is checked and named, or the
  // one --level picks.
  const auto tanaris = Check("PathFile3.txt", edges);
  std::vector<std::string> bands;
  for (const Finding* f : Coded(tanaris, "waypoint-far")) bands.push_back(f->message.substr(0, f->message.find(':')));
  EXPECT_EQ(std::count(bands.begin(), bands.end(), "Tanaris, levels up to 45"), 2);
  EXPECT_EQ(std::count(bands.begin(), bands.end(), "Tanaris, levels 46 and up"), 5);
  CheckOptions high;
  high.level = 46;
  EXPECT_EQ(Coded(Check("PathFile3.txt", edges, high), "waypoint-far").size(), 5u);
  CheckOptions low;
  low.level = 0;  // not yet known: the lower band
  EXPECT_EQ(Coded(Check("PathFile3.txt", edges, low), "waypoint-far").size(), 2u);
}

TEST(PathsCheck, TheZoneComesFromTheNameOrTheOption) {
  const auto unnamed = Check("recording.txt", DurotarLoop());
  ASSERT_EQ(Coded(unnamed, "no-circuit").size(), 1u);
  EXPECT_TRUE(Coded(unnamed, "circuit").empty());

  CheckOptions durotar;
  durotar.zone = 1;
  EXPECT_EQ(Coded(Check("recording.txt", DurotarLoop(), durotar), "circuit").size(), 1u);

  CheckOptions tanaris;
  tanaris.zone = 3;
  const auto mismatch = Check("PathFile1.txt", DurotarLoop(), tanaris);
  ASSERT_EQ(Coded(mismatch, "zone-mismatch").size(), 1u);
  EXPECT_TRUE(Has(Coded(mismatch, "zone-mismatch")[0]->message, "zone 1 (Durotar) but --zone names zone 3 (Tanaris)"));
  EXPECT_FALSE(Coded(mismatch, "waypoint-far").empty());  // checked against Tanaris, as asked
}

TEST(PathsCheck, ShapeWarningsPointAtTheLine) {
  std::vector<TArete> edges = DurotarLoop();
  edges.pop_back();
  edges.push_back({4080, 4040, 3700, 4040, 0});  // slot 7: a spur 380 long, ending far from every waypoint
  edges.push_back({4150, 4050, 4150, 0, 0});     // slot 8: Y2 is 0 (line 32)
  edges.push_back({4080, 4040, 4085, 3890, 0});  // slot 9: slot 3 again
  edges.push_back({4205, 3960, 4085, 3890, 0});  // slot 10: slot 4 reversed
  edges.push_back({4090, 4195, 4090, 4195, 0});
  const auto list = Check("PathFile1.txt", edges);

  const auto dead = Coded(list, "dead-end");
  ASSERT_EQ(dead.size(), 2u);  // the spur's end and the zero point
  EXPECT_EQ(dead[0]->message, "dead end at (3700, 4040), 405 units from the nearest waypoint");
  EXPECT_EQ(dead[0]->line, 27);  // X2 of slot 7
  EXPECT_EQ(dead[0]->severity, Severity::kWarning);

  const auto long_edges = Coded(list, "long-edge");
  ASSERT_EQ(long_edges.size(), 2u);
  EXPECT_EQ(long_edges[0]->line, 25);
  EXPECT_TRUE(Has(long_edges[0]->message, "is 380 units long, over 300")) << long_edges[0]->message;
  CheckOptions lenient;
  lenient.long_edge = 5000;
  EXPECT_TRUE(Coded(Check("PathFile1.txt", edges, lenient), "long-edge").empty());
  // An edge between the extremes of the coordinates is longer than an int32 holds.
  const auto far = Check("f.txt", {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0}});
  const auto extremes = Coded(far, "long-edge");
  ASSERT_EQ(extremes.size(), 1u);
  EXPECT_TRUE(Has(extremes[0]->message, "(2147483647, 2147483647) is 6074000999 units long")) << extremes[0]->message;
  // A length a little over the limit is rounded up: never "300 units long, over 300".
  const auto over = Check("j.txt", {{100, 100, 400, 110, 0}});  // 300.17 units
  const auto just_over = Coded(over, "long-edge");
  ASSERT_EQ(just_over.size(), 1u);
  EXPECT_TRUE(Has(just_over[0]->message, "is 301 units long, over 300")) << just_over[0]->message;

  const auto zero = Coded(list, "zero-coordinate");
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_EQ(zero[0]->line, 32);

  const auto same = Coded(list, "duplicate-edge");
  ASSERT_EQ(same.size(), 1u);
  EXPECT_EQ(same[0]->line, 33);
  EXPECT_EQ(same[0]->message, "slot 9: the edge (4080, 4040) -> (4085, 3890) repeats slot 3");
  const auto reversed = Coded(list, "reversed-duplicate");
  ASSERT_EQ(reversed.size(), 1u);
  EXPECT_EQ(reversed[0]->message, "slot 10: the edge (4205, 3960) -> (4085, 3890) is slot 4 reversed");
  EXPECT_EQ(reversed[0]->severity, Severity::kInfo);

  // Without a circuit every dead end is worth a look.
  EXPECT_EQ(Coded(Check("recording.txt", edges), "dead-end").size(), 2u);
  // A dead end within 100 units of a waypoint is where a walk turns, as meant.
  const auto spur_to_waypoint =
      Check("PathFile1.txt", {{4090, 4195, 4080, 4040, 0}, {4080, 4040, 4085, 3890, 0}, {4085, 3890, 4205, 3960, 0}});
  EXPECT_TRUE(Coded(spur_to_waypoint, "dead-end").empty());
}

TEST(PathsCheck, DamagedFilesAreReportedWithFileAndLine) {
  TempDir dir;
  std::vector<std::string> lines = SplitLines(PathFileText(DurotarLoop()));
  lines[9] = "4O85";  // slot 3's Y1 (line 10): the bot keeps slots 1 and 2
  dir.Write("PathFile1.txt", JoinCrLf(lines));
  const std::string file = dir.File("PathFile1.txt");
  const Outcome run = RunWith({"paths", "check", file});
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(Has(run.out, file + ":10: error: line 10 is not a number (\"4O85\"): the bot keeps the 2 edges "
                                  "before it and ignores the rest"))
      << run.out;
  EXPECT_TRUE(Has(run.out, file + ":13: error: 4 edges in slots 4 to 7 lie behind the unreadable slot 3")) << run.out;

  // --salvage reads the slots behind and checks the tree they make.
  const Outcome salvaged = RunWith({"paths", "check", "--salvage", file});
  EXPECT_EQ(salvaged.code, 1);
  EXPECT_TRUE(Has(salvaged.out, "info: --salvage: 4 edges the bot would not see")) << salvaged.out;

  // An unreadable file is an input error; the others are still checked.
  const Outcome missing = RunWith({"paths", "check", dir.File("nothing.txt"), Bundled("PathFile1.txt")});
  EXPECT_EQ(missing.code, 2);
  EXPECT_TRUE(Has(missing.err, "cannot read " + dir.File("nothing.txt"))) << missing.err;
  EXPECT_TRUE(Has(missing.out, "the tree is one piece")) << missing.out;
}

TEST(PathsCheck, JsonAndUsageErrors) {
  const Outcome json = RunWith({"paths", "check", "--json", Bundled("PathFile1.txt")});
  EXPECT_EQ(json.code, 0);
  const auto j = nlohmann::json::parse(json.out);
  EXPECT_EQ(j["errors"], 0);
  EXPECT_EQ(j["findings"][0]["file"], Bundled("PathFile1.txt"));

  const std::vector<std::string> cases[] = {
      {"paths", "check"},
      {"paths", "check", "--zone", "Narnia", Bundled("PathFile1.txt")},
      {"paths", "check", "--zone", "14", Bundled("PathFile1.txt")},
      {"paths", "check", "--level", "-1", Bundled("PathFile1.txt")},
      {"paths"},
  };
  for (const auto& args : cases) EXPECT_EQ(RunWith(args).code, 2) << args.back();
  const Outcome near = RunWith({"paths", "check", "--zone", "Tanris", Bundled("PathFile1.txt")});
  EXPECT_TRUE(Has(near.err, "did you mean 'Tanaris'?")) << near.err;
  // Names need not match in case; accented names are typed in UTF-8.
  EXPECT_EQ(RunWith({"paths", "check", "--zone", "durotar", Bundled("PathFile1.txt")}).code, 0);
  EXPECT_NE(RunWith({"paths", "check", "--zone", "Clairières de Tirisfal", Bundled("PathFile1.txt")}).code, 2);
}

}  // namespace
}  // namespace pellam::paths::testing
