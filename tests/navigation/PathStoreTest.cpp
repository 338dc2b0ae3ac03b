#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "NavFixture.h"
#include "host/Exports.h"
#include "host/Startup.h"
#include "navigation/PathStore.h"
#include "platform/ManualPlatform.h"
#include "platform/Platform.h"

namespace pellam {
namespace {

using testing::NavTest;
using testing::PathFileText;
using testing::SameEnds;

constexpr int32_t kDurotar = 1;

std::vector<TArete> Chain(int n, int32_t x0 = 1000, int32_t y0 = 2000) {
  std::vector<TArete> edges;
  for (int i = 0; i < n; ++i) {
    edges.push_back({x0 + 10 * i, y0 + i, x0 + 10 * (i + 1), y0 + i + 1, 0});
  }
  return edges;
}

struct PathStoreTest : NavTest {};

TEST_F(PathStoreTest, FirstRecordJoinsThePositionToItselfThenEachStepAddsAnEdge) {
  Player("Durotar", 4000, 4200);
  RegisterPathPoint(e());
  ASSERT_TRUE(Slot(kDurotar, 1));
  EXPECT_TRUE(SameEnds(*Slot(kDurotar, 1), {4000, 4200, 4000, 4200, 0}));
  EXPECT_EQ(Slot(kDurotar, 1)->Length, 0);
  EXPECT_EQ(e().logs.tooltip_text(), "36 Add arete : 4000, 4200 -> 4000, 4200");

  MovePlayer(4030, 4240);
  RegisterPathPoint(e());
  EXPECT_TRUE(SameEnds(*Slot(kDurotar, 2), {4000, 4200, 4030, 4240, 0}));
  EXPECT_EQ(Slot(kDurotar, 2)->Length, 50);
  EXPECT_EQ(TaillePathTree(e()), 2);
  EXPECT_EQ(e().nav.LastPathPoint, (TPoint{4030, 4240}));
}

TEST_F(PathStoreTest, TailleTracesTheZoneAndTheCount) {
  Player("Durotar", 4000, 4200);
  SetEdges(kDurotar, Chain(3));
  const auto mark = Mark();
  EXPECT_EQ(TaillePathTree(e()), 3);
  EXPECT_EQ(LinesSince(mark), (std::vector<std::string>{"TaillePathTree", "FindZoneID", "zone : 1", "taille : 3"}));
  // The run ends at an empty slot or at an edge whose X1 is 0.
  TArete cut = *Slot(kDurotar, 2);
  cut.X1 = 0;
  SetSlot(kDurotar, 2, cut);
  EXPECT_EQ(TaillePathTree(e()), 1);
  SetSlot(kDurotar, 2, std::nullopt);
  EXPECT_EQ(TaillePathTree(e()), 1);
}

TEST_F(PathStoreTest, WithoutPlayerOrKnownZoneNothingIsRecordedOrSaved) {
  // No player record yet: an empty zone name and no position.
  RegisterPathPoint(e());
  EXPECT_EQ(e().logs.lines().back(), "Erreur : Nom de zone pas encore défini"_w);
  SavePathTree(e());
  ASSERT_EQ(t.platform.message_boxes.size(), 1u);
  EXPECT_EQ(t.platform.message_boxes[0], "Erreur : zone non chargée, sauvegarde impossible"_w);
  EXPECT_EQ(e().nav.LastPathPoint, (TPoint{}));
  // A zone that is not in the table.
  Player("Orgrimmar", 4000, 4200);
  RegisterPathPoint(e());
  SavePathTree(e());
  EXPECT_EQ(t.platform.message_boxes.size(), 2u);
  EXPECT_FALSE(t.dir.Exists("PathFile0.txt"));
  for (int32_t zone = 1; zone <= NavigationState::kZones; ++zone) {
    EXPECT_EQ(e().nav.PathTree.UsableCount(zone), 0);
  }
}

TEST_F(PathStoreTest, MissingPositionOrFullZoneRecordsNothing) {
  Player("Durotar", 0, 4200);
  RegisterPathPoint(e());
  EXPECT_FALSE(Slot(kDurotar, 1));
  EXPECT_EQ(e().nav.LastPathPoint, (TPoint{0, 4200}));
  MovePlayer(4000, 4200);
  RegisterPathPoint(e());  // the last point had a 0, so it restarts here
  EXPECT_TRUE(SameEnds(*Slot(kDurotar, 1), {4000, 4200, 4000, 4200, 0}));

  std::vector<TArete> full;
  for (int i = 0; i < 500; ++i) full.push_back({100 + i, 200, 101 + i, 200, 1});
  SetEdges(kDurotar, full);
  MovePlayer(5000, 5000);
  RegisterPathPoint(e());
  EXPECT_EQ(TaillePathTree(e()), 500);
  EXPECT_TRUE(SameEnds(*Slot(kDurotar, 500), full[499]));
}

TEST_F(PathStoreTest, SavingTwiceWithoutMovingKeepsOneZeroEdgeAndWritesTheFileExactly) {
  Player("Durotar", 4000, 4200);
  const auto mark = Mark();
  SavePathTree(e());
  EXPECT_EQ(LinesSince(mark).front(), "SavePathtree");
  SavePathTree(e());
  EXPECT_EQ(TaillePathTree(e()), 1);
  EXPECT_TRUE(SameEnds(*Slot(kDurotar, 1), {4000, 4200, 4000, 4200, 0}));
  EXPECT_TRUE(t.dir.Read("PathFile1.txt") == PathFileText({{4000, 4200, 4000, 4200, 0}}));
  EXPECT_FALSE(t.dir.Exists("PathFile1.txt.tmp"));
  EXPECT_EQ(e().logs.tooltip_text(), "27 SAUVEGARDE PATH TREE ZONE 1");
  EXPECT_TRUE(t.platform.message_boxes.empty());
}

TEST_F(PathStoreTest, SaveWithoutEdgesWritesZerosAndLoadingItGivesAnEmptyZone) {
  Player("Durotar", 0, 0);
  SavePathTree(e());
  const std::string text = t.dir.Read("PathFile1.txt");
  EXPECT_EQ(text, PathFileText({}));
  EXPECT_EQ(SplitLines(text).size(), 2000u);
  EXPECT_EQ(text.size(), 2000u * 3);
  LoadPathTree(e());
  ASSERT_TRUE(Slot(kDurotar, 1));
  EXPECT_TRUE(SameEnds(*Slot(kDurotar, 1), {0, 0, 0, 0, 0}));
  EXPECT_FALSE(Slot(kDurotar, 2));
  EXPECT_EQ(TaillePathTree(e()), 0);
}

TEST_F(PathStoreTest, DuplicateRemovalKeepsTheLowestCopyAndShiftsTheRest) {
  Player("Durotar", 0, 0);  // no position: saving records nothing more
  const TArete a{10, 10, 20, 20, 0}, b{20, 20, 30, 30, 0}, c{30, 30, 40, 40, 0};
  const TArete d{40, 40, 50, 50, 0}, f{50, 50, 60, 60, 0};
  const TArete b_back{30, 30, 20, 20, 0};  // the reverse of b is another edge
  SetEdges(kDurotar, {a, b, c, b, d, f, b_back});
  const auto mark = Mark();
  SavePathTree(e());
  const auto lines = LinesSince(mark);
  const std::vector<std::string> removal{"2", "4", "la 1", "la 2", "la 2", "la 2", "la 3"};
  EXPECT_NE(std::search(lines.begin(), lines.end(), removal.begin(), removal.end()), lines.end());
  const std::vector<TArete> expected{a, b, c, d, f, b_back};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_TRUE(Slot(kDurotar, static_cast<int32_t>(i + 1)));
    EXPECT_TRUE(SameEnds(*Slot(kDurotar, static_cast<int32_t>(i + 1)), expected[i])) << i;
  }
  EXPECT_FALSE(Slot(kDurotar, 7));
  EXPECT_TRUE(t.dir.Read("PathFile1.txt") == PathFileText(expected));
}

TEST_F(PathStoreTest, DuplicateRemovalOverManyCopiesAndEdgesBehindTheRun) {
  Player("Durotar", 0, 0);
  const TArete a{10, 10, 20, 20, 0}, b{20, 20, 30, 30, 0}, z{0, 0, 0, 0, 0};
  // a b a a z b z: the copies go, the edges behind the zero edge are saved too.
  SetEdges(kDurotar, {a, b, a, a, z, b, z});
  SavePathTree(e());
  EXPECT_TRUE(t.dir.Read("PathFile1.txt") == PathFileText({a, b, z}));
  EXPECT_EQ(TaillePathTree(e()), 2);
}

TEST_F(PathStoreTest, LoadReadsUpToTheFirstZeroSlotAndLeavesTheSlotsBehind) {
  Player("Durotar", 4000, 4200);
  SetEdges(kDurotar, Chain(6, 7000, 8000));  // held in memory from earlier
  auto edges = Chain(3);
  edges.push_back({0, 0, 0, 0, 0});
  edges.push_back({11, 12, 13, 14, 0});  // behind the zero slot: not read
  t.dir.Write("PathFile1.txt", PathFileText(edges));
  LoadPathTree(e());
  EXPECT_EQ(e().logs.lines().back(), "CHARGEMENT PATH TREE ZONE Durotar");
  EXPECT_EQ(TaillePathTree(e()), 3);
  EXPECT_EQ(Slot(kDurotar, 2)->Length, 10);  // the length is computed on loading
  EXPECT_TRUE(SameEnds(*Slot(kDurotar, 5), Chain(6, 7000, 8000)[4]));
  EXPECT_TRUE(SameEnds(*Slot(kDurotar, 6), Chain(6, 7000, 8000)[5]));

  // A first slot starting at 0, 0 stops the load after it.
  t.dir.Write("PathFile1.txt", PathFileText({{0, 0, 5, 5, 0}, {1, 2, 3, 4, 0}}));
  LoadPathTree(e());
  EXPECT_EQ(TaillePathTree(e()), 0);
  EXPECT_TRUE(SameEnds(*Slot(kDurotar, 2), Chain(3)[1]));
  EXPECT_TRUE(t.platform.message_boxes.empty());
}

TEST_F(PathStoreTest, LoadAcceptsAnyLineBreaksAndAFullZone) {
  Player("Durotar", 4000, 4200);
  // Only the lines up to the terminating slot are needed, with any breaks.
  for (const std::string text : {"100\n200\n110\n210\n0\n0\n0\n0", "100\r200\r110\r-210\r0\r0\r0\r0\r",
                                 "100\r\n200\n110\r210\r\n0\n0\r0\r\n0\n"}) {
    t.dir.Write("PathFile1.txt", text);
    LoadPathTree(e());
    EXPECT_EQ(TaillePathTree(e()), 1) << text;
    EXPECT_EQ(Slot(kDurotar, 1)->X1, 100);
    EXPECT_TRUE(SameEnds(*Slot(kDurotar, 2), {0, 0, 0, 0, 0}));
  }
  // A slot whose end is 0, 0 is read and counts; the next slot ends the run.
  t.dir.Write("PathFile1.txt", "100\r200\r110\r210\r120\r220\r0\r0\r0\r0\r0\r0\r");
  LoadPathTree(e());
  EXPECT_EQ(TaillePathTree(e()), 2);

  std::vector<TArete> full;
  for (int i = 0; i < 500; ++i) full.push_back({100 + i, 200, 101 + i, 200, 0});
  t.dir.Write("PathFile1.txt", PathFileText(full));
  LoadPathTree(e());
  EXPECT_EQ(TaillePathTree(e()), 500);
  MovePlayer(9000, 9000);
  RegisterPathPoint(e());
  EXPECT_EQ(TaillePathTree(e()), 500);
  EXPECT_TRUE(SameEnds(*Slot(kDurotar, 500), full[499]));
  EXPECT_TRUE(t.platform.message_boxes.empty());
}

TEST_F(PathStoreTest, BrokenFilesAreReportedOnceWithFileAndLineAndKeepWhatLoaded) {
  Player("Durotar", 4000, 4200);
  const std::string path = t.dir.File("PathFile1.txt");
  struct Case {
    std::string text;
    int32_t usable;
    std::string report;
  };
  const Case cases[] = {
      // Ends inside slot 3 (10 lines): slots 1 and 2 stay.
      {"100\r\n200\r\n110\r\n210\r\n110\r\n210\r\n120\r\n220\r\n120\r\n220\r\n", 2,
       "Fichier de path " + path + " incomplet : ligne 11 absente"},
      // Ends right after a full slot, before its terminating slot.
      {"100\r\n200\r\n110\r\n210\r\n", 1, "Fichier de path " + path + " incomplet : ligne 5 absente"},
      {"", 0, "Fichier de path " + path + " incomplet : ligne 1 absente"},
      {"100\r\n200\r\n110\r\n210\r\n1x0\r\n", 1,
       "Fichier de path " + path + " : ligne 5 n'est pas un nombre : \"1x0\""},
      {"100\r\n200\r\n110\r\n 210\r\n", 0, "Fichier de path " + path + " : ligne 4 n'est pas un nombre : \" 210\""},
      {"100\r\n200\r\n110\r\n99999999999\r\n", 0,
       "Fichier de path " + path + " : ligne 4 n'est pas un nombre : \"99999999999\""},
      // One long damaged line is quoted by its first 80 bytes.
      {"100\r\n200\r\n110\r\n210\r\n" + std::string(1 << 20, '7') + "x\r\n", 1,
       "Fichier de path " + path + " : ligne 5 n'est pas un nombre : \"" + std::string(80, '7') + "...\""},
      {"100\r\n200\r\n110\r\n210\r\n" + std::string(80, '7') + "x\r\n", 1,
       "Fichier de path " + path + " : ligne 5 n'est pas un nombre : \"" + std::string(80, '7') + "...\""},
      {"100\r\n200\r\n110\r\n210\r\n" + std::string(79, '7') + "x\r\n", 1,
       "Fichier de path " + path + " : ligne 5 n'est pas un nombre : \"" + std::string(79, '7') + "x\""},
  };
  for (const auto& c : cases) {
    // Older edges in memory must not join the file's run.
    SetEdges(kDurotar, Chain(8, 7000, 8000));
    t.dir.Write("PathFile1.txt", c.text);
    const auto boxes = t.platform.message_boxes.size();
    LoadPathTree(e());
    EXPECT_EQ(TaillePathTree(e()), c.usable) << c.report;
    ASSERT_EQ(t.platform.message_boxes.size(), boxes + 1) << c.report;
    EXPECT_EQ(t.platform.message_boxes.back(), c.report);
    EXPECT_TRUE(SameEnds(*Slot(kDurotar, 8), Chain(8, 7000, 8000)[7]));  // far behind: kept
  }
}

// A path file the load did not take in whole (a bad or missing line, a read
// failure, edges behind the terminating slot): the next save would replace
// it with only what loaded and what was recorded since. The original is kept
// beside it first, once per damaged file, and never over an earlier copy.
TEST_F(PathStoreTest, ASaveKeepsTheOriginalOfADamagedFileBesideIt) {
  const std::string path = t.dir.File("PathFile1.txt");
  const std::string full = PathFileText(Chain(6));
  std::string bad_line = full;
  bad_line.replace(bad_line.find("1010\r\n"), 4, "1O10");  // slot 2's X1, a letter O
  auto cut = Chain(6);
  cut[3].X1 = 0;  // slot 4 ends the load: slots 5 and 6 lie behind it
  const std::string edges_behind = PathFileText(cut);
  struct Case {
    const char* what;
    std::string text;
    bool unreadable;
  };
  const Case cases[] = {
      {"a bad line near the top", bad_line, false},
      {"a file that ends before its terminating slot", full.substr(0, full.find("1020\r\n")), false},
      {"edges behind the terminating slot", edges_behind, false},
      {"a file that cannot be read", full, true},
  };
  for (const Case& c : cases) {
    testing::TestEngine fresh;
    fresh.Start();
    Engine& en = fresh.e();
    en.world.PlayerSlot = 1;
    en.world.CreaturesTab[1].Zone = "Durotar";
    fresh.dir.Write("PathFile1.txt", c.text);
    if (c.unreadable) fresh.platform.unreadable.insert(fresh.dir.File("PathFile1.txt"));
    LoadPathTree(en);
    fresh.platform.unreadable.clear();
    fresh.platform.message_boxes.clear();

    en.world.CreaturesTab[1].X = 4000;
    en.world.CreaturesTab[1].Y = 4200;
    SavePathTree(en);
    const std::string file = fresh.dir.File("PathFile1.txt");
    EXPECT_TRUE(fresh.dir.Read("PathFile1.txt.damaged") == c.text) << c.what;
    EXPECT_EQ(en.logs.tooltip_text(), "27 SAUVEGARDE PATH TREE ZONE 1") << c.what << ": the save's own message";
    EXPECT_EQ(fresh.platform.message_boxes,
              (std::vector<std::string>{
                  Cat("Fichier de path ", file, " incomplètement chargé : original gardé dans "_w, file, ".damaged")}))
        << c.what;
    EXPECT_TRUE(fresh.dir.Read("PathFile1.txt") != c.text) << c.what << ": then the save is written";

    // Once per damaged file: the next save replaces what this run wrote.
    SavePathTree(en);
    EXPECT_EQ(fresh.platform.message_boxes.size(), 1u) << c.what;
    EXPECT_FALSE(fresh.dir.Exists("PathFile1.txt.damaged-2")) << c.what;

    // A damaged file loaded again is kept again, beside the earlier copy.
    fresh.dir.Write("PathFile1.txt", c.text);
    if (c.unreadable) fresh.platform.unreadable.insert(fresh.dir.File("PathFile1.txt"));
    LoadPathTree(en);
    fresh.platform.unreadable.clear();
    SavePathTree(en);
    EXPECT_TRUE(fresh.dir.Read("PathFile1.txt.damaged") == c.text) << c.what << ": never overwritten";
    EXPECT_TRUE(fresh.dir.Read("PathFile1.txt.damaged-2") == c.text) << c.what;
  }
}

TEST_F(PathStoreTest, AFileLoadedWholeIsReplacedWithoutACopy) {
  Player("Durotar", 4000, 4200);
  for (const std::string& text : {PathFileText(Chain(6)), PathFileText({})}) {
    t.dir.Write("PathFile1.txt", text);
    LoadPathTree(e());
    SavePathTree(e());
    EXPECT_FALSE(t.dir.Exists("PathFile1.txt.damaged"));
    EXPECT_TRUE(t.platform.message_boxes.empty());
  }
}

// Without its copy a damaged file is not replaced: the save waits until the
// copy can be made.
TEST_F(PathStoreTest, WhenTheCopyCannotBeMadeTheDamagedFileIsNotReplaced) {
  Player("Durotar", 4000, 4200);
  const std::string damaged = PathFileText(Chain(3)) + "1\r\n2\r\n3\r\n4\r\n";  // a slot past 500
  t.dir.Write("PathFile1.txt", damaged);
  LoadPathTree(e());
  const std::string path = t.dir.File("PathFile1.txt");
  t.platform.unwritable.insert(path + ".damaged");
  SavePathTree(e());
  EXPECT_TRUE(t.dir.Read("PathFile1.txt") == damaged);
  ASSERT_EQ(t.platform.message_boxes.size(), 1u);
  EXPECT_EQ(t.platform.message_boxes[0],
            Cat("Erreur : sauvegarde du path tree impossible dans "_w, path,
                " : copie de l'original incomplètement chargé impossible (Permission denied)"_w));

  t.platform.unwritable.clear();
  SavePathTree(e());
  EXPECT_TRUE(t.dir.Read("PathFile1.txt.damaged") == damaged);
  EXPECT_TRUE(t.dir.Read("PathFile1.txt") != damaged);
}

// A pipe in a path file's place would block the load for good; a directory
// is no file either. Each is reported and nothing is loaded.
TEST_F(PathStoreTest, APipeOrADirectoryInPlaceOfAPathFileIsReportedAndNotRead) {
  Player("Durotar", 4000, 4200);
  const std::string path = t.dir.File("PathFile1.txt");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  SetEdges(kDurotar, Chain(2));
  LoadPathTree(e());
  EXPECT_EQ(t.platform.message_boxes,
            (std::vector<std::string>{"Fichier de path illisible : " + path + " : not a regular file"}));
  EXPECT_EQ(TaillePathTree(e()), 2) << "the zone keeps its edges";
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  LoadPathTree(e());
  EXPECT_EQ(t.platform.message_boxes.size(), 2u);
  // A missing file is still no news.
  std::filesystem::remove(path);
  LoadPathTree(e());
  EXPECT_EQ(t.platform.message_boxes.size(), 2u);
}

// Reading fails although the file exists.
class UnreadablePlatform : public ManualPlatform {
 public:
  FileResult<std::string> ReadFile(const std::string& path) override {
    if (path.find("PathFile") != std::string::npos) return FileError{"disque illisible"};
    return ManualPlatform::ReadFile(path);
  }
};

// The finder keeps its index while the zone's stamp stays the same, so every
// write must give the zone a new stamp, and two stamps may only be equal for
// the same edges: also across stores, as an engine's slots copied or replaced.
TEST(PathTreeStamps, EveryWriteGivesANewStampAndEqualStampsMeanEqualEdges) {
  PathTreeStore store;
  const auto before = store.StampOf(kDurotar);
  struct Write {
    const char* what;
    void (*apply)(PathTreeStore&);
  };
  const Write writes[] = {
      {"an edge in slot 1", [](PathTreeStore& s) { s.Set(kDurotar, 1, Chain(1)[0]); }},
      {"the same edge again", [](PathTreeStore& s) { s.Set(kDurotar, 1, Chain(1)[0]); }},
      {"an edge behind the usable run", [](PathTreeStore& s) { s.Set(kDurotar, 400, Chain(1)[0]); }},
      {"an emptied slot", [](PathTreeStore& s) { s.Set(kDurotar, 1, std::nullopt); }},
      {"a change of many slots", [](PathTreeStore& s) { s.Modify(kDurotar, [](auto& slots) { slots[2].reset(); }); }},
  };
  auto last = before;
  for (const Write& w : writes) {
    w.apply(store);
    EXPECT_NE(store.StampOf(kDurotar), last) << w.what;
    last = store.StampOf(kDurotar);
  }
  // Reads and writes elsewhere leave the zone's stamp as it is.
  store.UsableEdges(kDurotar);
  store.Set(2, 1, Chain(1)[0]);
  store.Set(kDurotar, 501, Chain(1)[0]);  // no such slot: nothing written
  EXPECT_EQ(store.StampOf(kDurotar), last);

  // A copy has the stamp of its edges; a store written on its own never
  // takes a stamp another store has used.
  const PathTreeStore copy = store;
  EXPECT_EQ(copy.StampOf(kDurotar), store.StampOf(kDurotar));
  PathTreeStore other;
  other.Set(kDurotar, 1, Chain(2)[1]);
  EXPECT_NE(other.StampOf(kDurotar), store.StampOf(kDurotar));
  EXPECT_NE(other.StampOf(kDurotar), before);
  // Zones outside 1..60 have no edges and share zone 0's stamp.
  EXPECT_EQ(store.StampOf(61), store.StampOf(0));
}

TEST(PathStoreUnreadable, AnUnreadableFileIsReportedAndTheZoneKeepsItsEdges) {
  testing::TempDir dir;
  dir.Write("Params.ini", "[Path]\r\nAddonSaveFile=" + dir.File("SavedVariables.lua") + "\r\nTraceRep=" + dir.path() +
                              "\r\n[Graph]\r\nBaseColorNumber=86\r\n");
  dir.Write("PathFile1.txt", PathFileText(Chain(2)));
  UnreadablePlatform platform;
  Engine e(platform);
  RunStartup(e, dir.File("Params.ini"));
  platform.message_boxes.clear();
  e.world.PlayerSlot = 1;
  e.world.CreaturesTab[1].Zone = "Durotar";
  e.nav.PathTree.Set(1, 1, TArete{5, 6, 7, 8, 2});
  LoadPathTree(e);
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_EQ(platform.message_boxes[0],
            "Fichier de path illisible : " + dir.File("PathFile1.txt") + " : disque illisible");
  EXPECT_EQ(e.nav.PathTree.UsableCount(1), 1);
  EXPECT_EQ((*e.nav.PathTree.Edges(1))[1]->X1, 5);
}

TEST_F(PathStoreTest, AFailedSaveNamesTheFileAndLeavesTheOldFileAndTheEdges) {
  Player("Durotar", 4000, 4200);
  SetEdges(kDurotar, Chain(3));
  t.dir.Write("PathFile1.txt", "old recording");
  const std::string path = t.dir.File("PathFile1.txt");
  // The temporary file cannot be created: a directory holds its name.
  std::filesystem::create_directory(t.dir.File("PathFile1.txt.tmp"));
  SavePathTree(e());
  ASSERT_EQ(t.platform.message_boxes.size(), 1u);
  EXPECT_NE(t.platform.message_boxes[0].find(path), std::string::npos);
  EXPECT_EQ(t.platform.message_boxes[0].rfind("Erreur : sauvegarde du path tree impossible dans "_w, 0), 0u);
  EXPECT_EQ(t.dir.Read("PathFile1.txt"), "old recording");
  // The edges stay: the three, and the save's own (one, once its copy is removed).
  EXPECT_EQ(TaillePathTree(e()), 4);
  std::filesystem::remove(t.dir.File("PathFile1.txt.tmp"));

  // The file itself cannot be replaced: the temporary file is cleaned up.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  SavePathTree(e());
  ASSERT_EQ(t.platform.message_boxes.size(), 2u);
  EXPECT_NE(t.platform.message_boxes[1].find(path), std::string::npos);
  EXPECT_FALSE(t.dir.Exists("PathFile1.txt.tmp"));
  std::filesystem::remove(path);

  // And once the way is clear the same edges are saved.
  SavePathTree(e());
  EXPECT_EQ(t.platform.message_boxes.size(), 2u);
  auto expected = Chain(3);
  expected.push_back({4000, 4200, 4000, 4200, 0});
  EXPECT_TRUE(t.dir.Read("PathFile1.txt") == PathFileText(expected));
}

// A save under file-system faults (the write failing, cut short, a full
// disk): the previous file stays whole, the failure is reported once per
// save, the edges stay in memory, and a later save writes them.
TEST_F(PathStoreTest, AFailedSaveUnderAFaultLeavesThePreviousFileWhole) {
  struct Fault {
    const char* what;
    void (*arm)(ManualPlatform&);
  };
  const Fault faults[] = {
      {"the write fails", [](ManualPlatform& p) { p.failing_write = 1; }},
      {"the write is cut short",
       [](ManualPlatform& p) {
         p.failing_write = 1;
         p.cut_short_at = 9;
       }},
      {"the disk is full", [](ManualPlatform& p) { p.disk_full = true; }},
  };
  Player("Durotar", 4000, 4200);
  const std::string previous = PathFileText(Chain(3));
  for (const Fault& f : faults) {
    t.dir.Write("PathFile1.txt", previous);
    LoadPathTree(e());
    t.platform.message_boxes.clear();
    f.arm(t.platform);
    SavePathTree(e());
    t.platform.cut_short_at.reset();
    t.platform.disk_full = false;
    EXPECT_TRUE(t.dir.Read("PathFile1.txt") == previous) << f.what;
    EXPECT_FALSE(t.dir.Exists("PathFile1.txt.tmp")) << f.what;
    // One report of the save (a full disk also fails the logs, reported apart).
    const std::string save_failed =
        Cat("Erreur : sauvegarde du path tree impossible dans "_w, t.dir.File("PathFile1.txt"), " : ");
    const auto boxes = t.platform.message_boxes;
    EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(),
                            [&](const std::string& b) { return b.rfind(save_failed, 0) == 0; }),
              1)
        << f.what;
    EXPECT_EQ(TaillePathTree(e()), 4) << f.what;

    SavePathTree(e());
    auto saved = Chain(3);
    saved.push_back({4000, 4200, 4000, 4200, 0});
    EXPECT_TRUE(t.dir.Read("PathFile1.txt") == PathFileText(saved)) << f.what;
    EXPECT_EQ(t.platform.message_boxes, boxes) << f.what << ": no further report";
  }
}

TEST_F(PathStoreTest, StartUpLoadsNothingAndSaysWhy) {
  // Start-up ran with no player: its message is the pending tooltip.
  testing::TestEngine fresh;
  fresh.Start();
  EXPECT_EQ(fresh.e().logs.tooltip_text(), "39 Zone non chargée : path tree non chargé"_w);
  EXPECT_EQ(fresh.e().nav.StuckCount, 1);
  EXPECT_EQ(fresh.e().nav.KeyForward, "Z");
  // The 20 circuit points, the recording point and the movement target.
  EXPECT_EQ(fresh.TraceCount("Tpoint.create"), 22u);
  EXPECT_EQ(fresh.e().nav.MoveTarget, (TPoint{}));
  // Path files use TraceRep as a plain prefix.
  EXPECT_EQ(PathFileName(fresh.e(), 7), fresh.dir.path() + "PathFile7.txt");
}

TEST_F(PathStoreTest, TheExportsRecordAndSave) {
  Player("Nagrand", 4000, 4200);
  boundary::RegisterPathPoint(e());
  MovePlayer(4100, 4200);
  boundary::SavePathTree(e());
  EXPECT_TRUE(t.dir.Read("PathFile12.txt") ==
              PathFileText({{4000, 4200, 4000, 4200, 0}, {4000, 4200, 4100, 4200, 0}, {4100, 4200, 4100, 4200, 0}}));
}

}  // namespace
}  // namespace pellam
