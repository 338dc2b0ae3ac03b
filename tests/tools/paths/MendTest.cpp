// `pellam paths merge` and `join`: trees written through the library's own
// writer, read back by the library as they were meant, inputs left alone.
#include <gtest/gtest.h>

#include "PathsFixture.h"
#include "paths/Mend.h"

namespace pellam::paths::testing {
namespace {

// Builds n edges of 10 units each along one row, every edge starting where the one before it ends.
// Chain(3, 1000, 2000) therefore covers X 1000 to 1030 through four points, and two calls with
// overlapping ranges on the same row share identical edges.
std::vector<TArete> Chain(int n, int32_t x0, int32_t y0) {
  std::vector<TArete> edges;
  for (int i = 0; i < n; ++i) edges.push_back({x0 + 10 * i, y0, x0 + 10 * (i + 1), y0, 0});
  return edges;
}

// What the library loads from a file, as the start-up of a bot in Durotar would.
std::vector<TArete> LoadedByTheLibrary(const std::string& text) {
  // The text is stored as PathFile1.txt whatever file it came from, because the player's zone,
  // Durotar, is zone 1. This lets the tests load outputs called mended.txt or in.txt the same way.
  pellam::testing::TestEngine t;
  t.Start();
  t.dir.Write("PathFile1.txt", text);
  t.e().world.PlayerSlot = 1;
  t.e().world.CreaturesTab[1].Zone = "Durotar";
  LoadPathTree(t.e());
  return t.e().nav.PathTree.UsableEdges(1);
}

// Compares position by position, so the same edges in another order count as different.
bool SameEdges(const std::vector<TArete>& a, const std::vector<TArete>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!pellam::testing::SameEnds(a[i], b[i])) return false;
  }
  return true;
}

TEST_F(PathsTest, MergeKeepsEachEdgeOnceInOrderAndWritesTheLibrarysFile) {
  const std::vector<TArete> first = Chain(3, 1000, 2000);
  std::vector<TArete> second = Chain(2, 1020, 2000);  // its first edge is first's third
  second.push_back({1040, 2000, 1030, 2000, 0});      // reversed: kept
  const std::string a = Write("a/PathFile1.txt", first);
  const std::string b = Write("b/PathFile1.txt", second);
  const std::string before = dir.Read("a/PathFile1.txt");
  const std::string out = dir.File("PathFile1.txt");

  const Outcome run = RunWith({"paths", "merge", a, b, "-o", out});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "wrote " + out + ": 5 edges from 2 files (1 duplicate left out)\n");
  const std::vector<TArete> expected = {first[0], first[1], first[2], second[1], second[2]};
  EXPECT_EQ(dir.Read("PathFile1.txt"), PathFileText(expected));  // 2000 lines, CR LF
  EXPECT_TRUE(SameEdges(LoadedByTheLibrary(dir.Read("PathFile1.txt")), expected));
  EXPECT_EQ(dir.Read("a/PathFile1.txt"), before);
  EXPECT_FALSE(dir.Exists("PathFile1.txt.tmp"));
}

// Exit code 2 stands for input or arguments that cannot be used, 1 for an output that cannot be
// written. The refused merges must leave no out.txt behind.
TEST_F(PathsTest, MergeRefusesWhatAPathFileCannotHold) {
  const std::string a = Write("a.txt", Chain(300, 1000, 2000));
  // Y 3000 instead of 2000 keeps the two rows distinct, so no duplicate brings the total of 600
  // under the limit.
  const std::string b = Write("b.txt", Chain(300, 1000, 3000));
  const Outcome full = RunWith({"paths", "merge", a, b, "-o", dir.File("out.txt")});
  EXPECT_EQ(full.code, 2);
  EXPECT_TRUE(Has(full.err, "the merged tree has 600 edges, more than the 500 a path file holds: nothing written"))
      << full.err;
  EXPECT_FALSE(dir.Exists("out.txt"));

  // Both files hold the same two edges, so size cannot be the reason for refusal; the zones in
  // their names differ.
  const std::string durotar = Write("PathFile1.txt", Chain(2, 1000, 2000));
  const std::string tanaris = Write("PathFile3.txt", Chain(2, 1000, 2000));
  const Outcome zones = RunWith({"paths", "merge", durotar, tanaris, "-o", dir.File("out.txt")});
  EXPECT_EQ(zones.code, 2);
  EXPECT_TRUE(Has(zones.err, "different zones (Durotar, Tanaris)")) << zones.err;
  EXPECT_FALSE(dir.Exists("out.txt"));

  EXPECT_EQ(RunWith({"paths", "merge", dir.File("none.txt"), "-o", dir.File("out.txt")}).code, 2);
  EXPECT_EQ(RunWith({"paths", "merge", a}).code, 2);  // -o is required
  // These 300 edges fit in a path file, which leaves the missing directory as the cause of the
  // failure.
  const Outcome unwritable = RunWith({"paths", "merge", a, "-o", dir.File("no/such/dir/out.txt")});
  EXPECT_EQ(unwritable.code, 1);
  EXPECT_TRUE(Has(unwritable.err, "cannot write")) << unwritable.err;
}

TEST_F(PathsTest, SalvageMendsAFileWhoseEdgesTheBotCannotSee) {
  std::vector<TArete> edges = Chain(2, 4090, 4195);
  edges.push_back({});  // an empty slot inside the recording: the bot stops there
  for (const TArete& e : Chain(3, 4110, 4195)) edges.push_back(e);
  const std::string damaged = Write("PathFile1.txt", edges);
  const std::string out = dir.File("mended.txt");

  const Outcome plain = RunWith({"paths", "merge", damaged, "-o", out});
  EXPECT_EQ(plain.code, 0);
  EXPECT_TRUE(Has(plain.err, ":13: error: 3 edges in slots 4 to 6 lie behind the terminating slot 3")) << plain.err;
  EXPECT_TRUE(Has(plain.out, ": 2 edges from 1 file")) << plain.out;

  const Outcome salvaged = RunWith({"paths", "merge", "--salvage", damaged, "-o", out});
  EXPECT_EQ(salvaged.code, 0);
  EXPECT_TRUE(Has(salvaged.out, ": 5 edges from 1 file")) << salvaged.out;
  EXPECT_EQ(LoadedByTheLibrary(dir.Read("mended.txt")).size(), 5u);
  // The name mended.txt gives no zone, hence --zone 1. The exit code is not tested, since this
  // short row lies far from waypoint 2 and the check has other things to report.
  const Outcome check = RunWith({"paths", "check", "--zone", "1", out});
  EXPECT_FALSE(Has(check.out, "hidden-edges")) << check.out;
  EXPECT_FALSE(Has(check.out, "behind")) << check.out;
}

TEST_F(PathsTest, MergeAndJoinWriteOnlyFilesTheBotLoadsWhole) {
  // Slot 3 starts at Y = 0: the bot uses it (its X is set) but stops reading
  // there, so whatever comes after it in a file is never loaded.
  std::vector<TArete> edges = Chain(2, 4090, 4195);
  edges.push_back({4110, 0, 4120, 4195, 0});
  const std::vector<TArete> behind = Chain(3, 4130, 4195);
  edges.insert(edges.end(), behind.begin(), behind.end());
  const std::string damaged = Write("PathFile1.txt", edges);
  const std::string other = Write("other/PathFile1.txt", Chain(2, 5000, 5000));
  const std::string ends_at_zero = Write("zero/PathFile1.txt", std::vector<TArete>(edges.begin(), edges.begin() + 3));
  const std::string out = dir.File("out.txt");

  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case refused[] = {
      // Salvage reads slots 4 to 6 back in, behind slot 3.
      {{"merge", "--salvage", damaged, "-o", out},
       "pellam paths merge: " + damaged +
           ":9: slot 3 of the tree, (4110, 0) -> (4120, 4195), starts at a zero "
           "coordinate, which ends the bot's load: the 3 edges after it"},
      // A second file's edges go after it.
      {{"merge", ends_at_zero, other, "-o", out},
       ends_at_zero +
           ":9: slot 3 of the tree, (4110, 0) -> (4120, 4195), starts at a zero coordinate, which "
           "ends the bot's load: the 2 edges after it would never be read; nothing written to " +
           out + " (correct the edge, or leave it out)\n"},
      // So does an edge that join adds.
      {{"join", ends_at_zero, "--within", "5000", "-o", out},
       ends_at_zero +
           ":9: slot 3 of the tree, (4110, 0) -> (4120, 4195), starts at a zero coordinate, which "
           "ends the bot's load: the 1 edge after it would never be read; nothing written to " +
           out},
  };
  for (const Case& c : refused) {
    std::vector<std::string> args = {"paths"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome run = RunWith(args);
    EXPECT_EQ(run.code, 1) << c.args[0] << ": " << run.err;
    EXPECT_TRUE(Has(run.err, c.message)) << run.err;
    EXPECT_FALSE(dir.Exists("out.txt")) << c.args[0];
  }
  // Alone, the edge ends the file as it ends the load: written.
  EXPECT_EQ(RunWith({"paths", "merge", ends_at_zero, "-o", out}).code, 0);
  EXPECT_EQ(LoadedByTheLibrary(dir.Read("out.txt")).size(), 3u);
}

TEST_F(PathsTest, JoinAddsItsEdgeTheWayTheBotLoadsIt) {
  const std::string out = dir.File("out.txt");
  // The closest points are (0, 150) and (40, 150): an edge from the first
  // would end the load and be left out by it; the other way it is read.
  const std::string one_zero = Write("one.txt", std::vector<TArete>{{100, 100, 0, 150, 0}, {40, 150, 300, 300, 0}});
  const Outcome reversed = RunWith({"paths", "join", one_zero, "-o", out});
  EXPECT_EQ(reversed.code, 0) << reversed.err;
  EXPECT_TRUE(Has(reversed.out, "added slot 3: (40, 150) -> (0, 150), 40 units, joining piece 1 and piece 2\n"))
      << reversed.out;
  EXPECT_EQ(LoadedByTheLibrary(dir.Read("out.txt")).size(), 3u);

  // Both ends have a zero coordinate: whichever way, the bot would not read
  // the edge, and the file is not written.
  const std::string both_zero = Write("both.txt", std::vector<TArete>{{100, 100, 0, 150, 0}, {300, 300, 0, 180, 0}});
  std::filesystem::remove(out);
  const Outcome refused = RunWith({"paths", "join", both_zero, "-o", out});
  EXPECT_EQ(refused.code, 1) << refused.err;
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err,
            "pellam paths join: slot 3 of the tree, an edge this join adds, (0, 150) -> (0, 180), starts at a zero "
            "coordinate, which ends the bot's load: the bot would never read this edge; nothing written to " +
                out + " (both its ends have a zero coordinate: join the pieces elsewhere, in the editor)\n");
  EXPECT_FALSE(dir.Exists("out.txt"));
}

TEST(PathsJoin, JoinsTheClosestPiecesFirstAndOnlyWithinTheDistance) {
  // Three pieces on a line: A ends at 1030; B starts 50 further; C 100 beyond B.
  std::vector<TArete> edges = Chain(3, 1000, 2000);
  for (const TArete& e : Chain(2, 1080, 2000)) edges.push_back(e);
  for (const TArete& e : Chain(1, 1200, 2000)) edges.push_back(e);
  // The gaps are 50 and 100 units, so a limit of 60 bridges A and B alone. The six existing edges
  // put the new one in slot 7, and closest_left gives the gap that remains.
  const Joined within_60 = JoinPieces(edges, 60);
  EXPECT_EQ(within_60.pieces_before, 3);
  ASSERT_EQ(within_60.added.size(), 1u);
  EXPECT_TRUE(pellam::testing::SameEnds(within_60.added[0].edge, {1030, 2000, 1080, 2000, 0}));
  EXPECT_EQ(within_60.added[0].slot, 7);
  EXPECT_EQ(within_60.pieces_after, 2);
  EXPECT_DOUBLE_EQ(within_60.closest_left, 100);

  // The limit is inclusive: a gap of exactly 100 is joined. With one piece left there is no gap to
  // measure, and closest_left is -1.
  const Joined within_100 = JoinPieces(edges, 100);
  ASSERT_EQ(within_100.added.size(), 2u);
  EXPECT_TRUE(pellam::testing::SameEnds(within_100.added[1].edge, {1100, 2000, 1200, 2000, 0}));
  EXPECT_EQ(within_100.pieces_after, 1);
  EXPECT_DOUBLE_EQ(within_100.closest_left, -1);
}

TEST_F(PathsTest, JoinReportsEachEdgeAndWhatIsLeft) {
  std::vector<TArete> edges = Chain(3, 1000, 2000);
  for (const TArete& e : Chain(1, 1200, 2000)) edges.push_back(e);
  const std::string in = Write("in.txt", edges);
  const std::string out = dir.File("out.txt");
  const Outcome none = RunWith({"paths", "join", in, "-o", out});
  EXPECT_EQ(none.code, 0);
  EXPECT_EQ(none.out,
            "wrote " + out + ": 0 edges added; 2 pieces are left, the closest two 170 units apart (more than 60)\n");
  EXPECT_EQ(dir.Read("out.txt"), dir.Read("in.txt"));

  const Outcome wide = RunWith({"paths", "join", in, "-o", in, "--within", "200"});  // -o may name the input
  EXPECT_EQ(wide.code, 0);
  EXPECT_EQ(wide.out, "added slot 5: (1030, 2000) -> (1200, 2000), 170 units, joining piece 1 and piece 2\n"
                      "wrote " +
                          in + ": 1 edge added; the tree is one piece\n");
  EXPECT_EQ(LoadedByTheLibrary(dir.Read("in.txt")).size(), 5u);

  // A tree without edges is said to be empty, not one piece.
  const Outcome empty = RunWith({"paths", "join", Write("empty.txt", std::vector<TArete>{}), "-o", out});
  EXPECT_EQ(empty.code, 0);
  EXPECT_EQ(empty.out, "wrote " + out + ": 0 edges added; the tree has no edges\n");

  // A tree that the joins would take past 500 edges is not written.
  std::vector<TArete> lone;
  for (int i = 0; i < 300; ++i) lone.push_back({1000 + 30 * i, 2000, 1000 + 30 * i, 2000, 0});
  const Outcome full = RunWith({"paths", "join", Write("lone.txt", lone), "-o", dir.File("lone-out.txt")});
  EXPECT_EQ(full.code, 2);
  EXPECT_TRUE(Has(full.err, "joining needs 299 edges, which makes 599")) << full.err;
  EXPECT_FALSE(dir.Exists("lone-out.txt"));
}

}  // namespace
}  // namespace pellam::paths::testing
