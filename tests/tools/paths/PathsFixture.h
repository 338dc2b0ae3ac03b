#pragma once
// What the workbench's tests share: path files written in a temporary
// directory, trees recorded through the library itself, and Durotar's circuit.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/TestEngine.h"
#include "host/Startup.h"
#include "navigation/NavFixture.h"
#include "navigation/PathStore.h"
#include "paths/PathFileInput.h"
#include "tools/ProgramRun.h"

namespace pellam::paths::testing {

using Outcome = pellam::testing::ProgramRun;

inline Outcome RunWith(std::vector<std::string> args) { return pellam::testing::RunPellam(std::move(args)); }

using pellam::testing::Has;

// How many times `part` occurs in `text`, overlaps counted.
inline std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

using pellam::testing::PathFileText;
using pellam::testing::TempDir;

// Durotar's circuit, zone 1.
inline constexpr TPoint kW1{4081, 4212};
inline constexpr TPoint kW2{4070, 3873};
inline constexpr TPoint kW3{4217, 3948};

inline std::string Bundled(const std::string& name) { return std::string(PELLAM_SOURCE_DIR) + "/examples/" + name; }

// Walks recorded with the library's own exports, each run on a fresh engine
// over the same directory (as after a restart of the host), each ended by a
// save. Gives the path file's text.
inline std::string RecordRuns(const std::vector<std::vector<TPoint>>& runs) {
  pellam::testing::TestEngine t;
  for (const auto& run : runs) {
    t.engine = std::make_unique<Engine>(t.platform);
    t.Start();
    Engine& e = t.e();
    e.world.PlayerSlot = 1;
    TCreature& player = e.world.CreaturesTab[1];
    player.Id = 1;
    player.Zone = "Durotar";
    LoadPathTree(e);
    for (std::size_t i = 0; i < run.size(); ++i) {
      player.X = run[i].X;
      player.Y = run[i].Y;
      if (i + 1 < run.size()) {
        RegisterPathPoint(e);
      } else {
        SavePathTree(e);
      }
    }
  }
  return t.dir.Read("PathFile1.txt");
}

// Durotar's circuit walked in two runs: a loop from near waypoint 1 past
// waypoint 2 and back, then, after a restart, a loop that starts 20 units
// from a point of the first run and passes waypoint 3. The second run begins
// with an edge from its start to itself, so the two runs do not meet.
inline std::string TwoRunTree() {
  return RecordRuns({
      {{4090, 4195}, {4080, 4040}, {4085, 3890}, {4150, 4000}, {4090, 4195}},
      {{4130, 4000}, {4205, 3960}, {4190, 3900}, {4130, 4000}},
  });
}

// A temporary directory the files of one test go to.
struct PathsTest : ::testing::Test {
  std::string Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(dir.File(name)).parent_path());
    dir.Write(name, text);
    return dir.File(name);
  }
  std::string Write(const std::string& name, const std::vector<TArete>& edges) {
    return Write(name, PathFileText(edges));
  }
  TempDir dir;
};

}  // namespace pellam::paths::testing
