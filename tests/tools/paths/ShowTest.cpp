// `pellam paths show`: the map's layers, the docs' picture of the bundled tree
// kept up to date, and walks read from the play command's JSON and from timelines.
#include <gtest/gtest.h>

#include <algorithm>

#include "PathsFixture.h"
#include "drawing/WalkFile.h"
#include "paths/Picture.h"
#include "pellam/Files.h"

namespace pellam::paths::testing {
namespace {

TEST(PathsShow, TheDocsPictureIsWhatTheToolDraws) {
  TempDir dir;
  const std::string out = dir.File("picture.svg");
  const Outcome run = RunWith({"paths", "show", Bundled("PathFile1.txt"), "-o", out});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto committed = cli::ReadFileBytes(Bundled("durotar-path-tree.svg"));
  ASSERT_TRUE(committed.has_value());
  EXPECT_TRUE(*committed == dir.Read("picture.svg"))
      << "examples/durotar-path-tree.svg is out of date: run\n"
         "  pellam paths show examples/PathFile1.txt -o examples/durotar-path-tree.svg";
}

TEST(PathsShow, EveryLayerIsDrawn) {
  TempDir dir;
  dir.Write("PathFile1.txt", TwoRunTree());
  dir.Write("walk.jsonl",
            "{\"event\":\"position\",\"t_ms\":0,\"x\":4090,\"y\":4190}\n"
            "{\"event\":\"position\",\"t_ms\":1200,\"x\":4085,\"y\":4100,\"combat\":true}\n"
            "{\"event\":\"position\",\"t_ms\":2400,\"x\":4085,\"y\":4090,\"combat\":true,\"dead\":true}\n");
  const std::string out = dir.File("map.svg");
  const Outcome run = RunWith({"paths", "show", dir.File("PathFile1.txt"), "-o", out, "--route", "4090,4190:4080,3900",
                               "--walk", dir.File("walk.jsonl")});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string svg = dir.Read("map.svg");
  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  // Nine edges, of which two are zero-length and shown by their point only.
  EXPECT_EQ(Count(svg, "class=\"edge\""), 7u);
  EXPECT_EQ(Count(svg, "marker-mid=\"url(#arrow-0)\""), 4u);  // piece 1
  EXPECT_EQ(Count(svg, "marker-mid=\"url(#arrow-1)\""), 3u);  // piece 2
  EXPECT_EQ(Count(svg, "class=\"point\""), 7u);
  EXPECT_EQ(Count(svg, "class=\"waypoint\""), 3u);
  EXPECT_EQ(Count(svg, "class=\"leg\""), 1u);       // waypoint 1 to 2 on piece 1
  EXPECT_EQ(Count(svg, "class=\"straight\""), 2u);  // the legs to and from waypoint 3
  EXPECT_EQ(Count(svg, "class=\"route\""), 1u);
  EXPECT_EQ(Count(svg, "class=\"walk-step\""), 1u);
  EXPECT_EQ(Count(svg, "class=\"walk-combat\""), 1u);
  EXPECT_EQ(Count(svg, "class=\"death\""), 1u);
  EXPECT_EQ(Count(svg, "class=\"dead-end\""), 0u);
  EXPECT_TRUE(Has(svg, "map units</text>"));  // the scale
  EXPECT_EQ(Count(svg, "class=\"corner\""), 4u);
  EXPECT_TRUE(Has(svg, "piece 2: 4 edges from slot 6"));
  EXPECT_TRUE(Has(svg, "no route along the tree: the bot walks straight"));
  // Every number on the page is finite and every tag closed.
  EXPECT_FALSE(Has(svg, "nan"));
  EXPECT_FALSE(Has(svg, "inf"));
  EXPECT_EQ(Count(svg, "<g"), Count(svg, "</g>"));
}

TEST(PathsShow, EachCircuitBandIsDrawnAndLettered) {
  PathFileInput input = ParsePathFile("PathFile3.txt", SplitLines(PathFileText({{6854, 3400, 6886, 4070, 0}})), false);
  const drawing::Map map = MapOfPathFile(input, ShowOptions{});
  // With no level chosen both circuits are on the map: two waypoints in band a and five in band b
  // make the seven. Level 30 below leaves just two.
  ASSERT_EQ(map.circuits.size(), 2u);
  EXPECT_EQ(map.waypoints.size(), 7u);
  const std::string svg = drawing::DrawSvg(map);
  // The leading bracket makes the label the whole text of its element, not the end of a longer
  // one.
  EXPECT_TRUE(Has(svg, ">a2</text>"));
  EXPECT_TRUE(Has(svg, ">b5</text>"));
  ShowOptions one;
  one.level = 30;
  EXPECT_EQ(MapOfPathFile(input, one).waypoints.size(), 2u);
  // A dead end is ringed: the one edge has two.
  EXPECT_EQ(map.dead_ends.size(), 2u);
}

TEST(PathsShow, BadArgumentsAreUsageErrors) {
  TempDir dir;
  dir.Write("w.jsonl", "{\"x\":1,\"y\":2}\nnot json\n");
  const std::vector<std::string> cases[] = {
      {"paths", "show", Bundled("PathFile1.txt")},
      {"paths", "show", Bundled("PathFile1.txt"), "-o", dir.File("a.svg"), "--route", "1,2-3,4"},
      {"paths", "show", Bundled("PathFile1.txt"), "-o", dir.File("a.svg"), "--walk", dir.File("none.jsonl")},
  };
  // The last argument differs from case to case, which is enough to tell in a failure which one it
  // was.
  for (const auto& args : cases) EXPECT_EQ(RunWith(args).code, 2) << args.back();
  const Outcome bad_walk =
      RunWith({"paths", "show", Bundled("PathFile1.txt"), "-o", dir.File("a.svg"), "--walk", dir.File("w.jsonl")});
  EXPECT_EQ(bad_walk.code, 2);
  EXPECT_TRUE(Has(bad_walk.err, dir.File("w.jsonl") + ":2: not a JSON object")) << bad_walk.err;
  // Checked after all the runs, as the ones with an output share this name: neither a bad route
  // nor a bad walk may leave a picture behind.
  EXPECT_FALSE(dir.Exists("a.svg"));
}

TEST(WalkFile, PositionsAreReadFromEachShapeTheToolsWrite) {
  // Seven lines give four samples. The session line has no position, the blank line is passed
  // over, and the tooltip's x is a string, not a number; none of these is an error. The CRLF at
  // the end of the third line does no harm either.
  const drawing::WalkRead walk = drawing::ReadWalk(
      "{\"event\":\"session\",\"title\":\"t\"}\n"
      "\n"
      "{\"event\":\"ordre\",\"t_ms\":1200,\"x\":4100,\"y\":4040,\"zone\":\"Durotar\",\"combat\":1}\r\n"
      "{\"event\":\"position\",\"t_ms\":1300,\"position\":[4101,4041],\"dead\":true}\n"
      "{\"event\":\"ordre\",\"t_ms\":2400,\"player\":{\"x\":4102.4,\"y\":4042,\"in_combat\":true,\"zone\":\"Tanaris\"}}\n"
      "{\"event\":\"position\",\"position\":{\"x\":4103,\"y\":4043},\"is_dead\":false}\n"
      "{\"event\":\"tooltip\",\"x\":\"4100\",\"y\":1}\n");
  ASSERT_TRUE(walk.error.empty()) << walk.error;
  ASSERT_EQ(walk.samples.size(), 4u);
  EXPECT_EQ(walk.samples[0].step.at, (drawing::MapPoint{4100, 4040}));
  EXPECT_EQ(walk.samples[0].step.t_ms, 1200);
  EXPECT_TRUE(walk.samples[0].step.combat);
  // Three of the four samples pass for Durotar below: this one and the two that name no zone. The
  // one in Tanaris drops out, so a missing zone does not exclude a step.
  EXPECT_EQ(walk.samples[0].zone, "Durotar");
  EXPECT_TRUE(walk.samples[1].step.dead);
  // The fraction is dropped: 4102.4 in the player object becomes 4102.
  EXPECT_EQ(walk.samples[2].step.at, (drawing::MapPoint{4102, 4042}));
  EXPECT_TRUE(walk.samples[2].step.combat);
  EXPECT_EQ(walk.samples[3].step.at, (drawing::MapPoint{4103, 4043}));
  EXPECT_FALSE(walk.samples[3].step.dead);
  // Steps in another zone belong to another map.
  EXPECT_EQ(drawing::StepsInZone(walk.samples, "Durotar").size(), 3u);
  EXPECT_EQ(drawing::StepsInZone(walk.samples, "").size(), 4u);

  // In turn: valid JSON that is no object, an object cut short, and a fault that comes after a
  // good line.
  for (const char* bad : {"[1,2]\n", "{\"x\":1\n", "{}\n42\n"}) {
    const drawing::WalkRead r = drawing::ReadWalk(bad);
    EXPECT_FALSE(r.error.empty()) << bad;
    EXPECT_TRUE(r.samples.empty()) << bad;
  }
  EXPECT_EQ(drawing::ReadWalk("{}\n42\n").error_line, 2);
}

TEST(WalkFile, ThePlayCommandsJsonOutputIsAWalkFile) {
  // The corpse run: the mage dies, walks back as a ghost and comes to life.
  TempDir dir;
  const Outcome play = RunWith({"play", "--json", Bundled("death-corpse-run.session")});
  ASSERT_EQ(play.code, 0) << play.err;
  // The same output is read twice, directly by ReadWalk and from this file by the command, so both
  // ways in are covered.
  dir.Write("run.jsonl", play.out);
  const drawing::WalkRead walk = drawing::ReadWalk(play.out);
  ASSERT_TRUE(walk.error.empty()) << walk.error;
  // This has to stop the test, since front() on an empty vector is undefined.
  ASSERT_FALSE(walk.samples.empty());
  EXPECT_EQ(walk.samples.front().zone, "Durotar");
  EXPECT_TRUE(walk.samples.front().step.combat);
  EXPECT_TRUE(std::any_of(walk.samples.begin(), walk.samples.end(), [](const auto& s) { return s.step.dead; }));

  const Outcome run =
      RunWith({"paths", "show", Bundled("PathFile1.txt"), "-o", dir.File("m.svg"), "--walk", dir.File("run.jsonl")});
  EXPECT_EQ(run.code, 0) << run.err;
  const std::string svg = dir.Read("m.svg");
  EXPECT_GE(Count(svg, "class=\"walk-step\""), 1u);
  // One death gives one mark, however many samples carry the dead flag.
  EXPECT_EQ(Count(svg, "class=\"death\""), 1u);
}

}  // namespace
}  // namespace pellam::paths::testing
