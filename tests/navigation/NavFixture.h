#pragma once
// An engine after start-up with a player in slot 1, for the navigation tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "common/StartedEngineTest.h"
#include "common/TestEngine.h"
#include "navigation/NavigationState.h"
#include "platform/Platform.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
// Points read as "(x, y)" in failure messages.
inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
}  // namespace pellam

namespace pellam::testing {

struct NavTest : StartedEngineTest {
  // Makes slot 1 the player, in `zone` at (x, y).
  TCreature& Player(const std::string& zone, int32_t x, int32_t y) {
    e().world.PlayerSlot = 1;
    TCreature& p = e().world.CreaturesTab[1];
    p.Id = 1;
    p.Zone = zone;
    p.X = x;
    p.Y = y;
    return p;
  }
  void MovePlayer(int32_t x, int32_t y) {
    e().world.CreaturesTab[1].X = x;
    e().world.CreaturesTab[1].Y = y;
  }

  // A slot of a zone as it stands; writes go through the path store, as the
  // library's own do.
  const std::optional<TArete>& Slot(int32_t zone, int32_t slot) {
    return (*e().nav.PathTree.Edges(zone))[static_cast<std::size_t>(slot)];
  }
  void SetSlot(int32_t zone, int32_t slot, std::optional<TArete> edge) { e().nav.PathTree.Set(zone, slot, edge); }
  void SetEdges(int32_t zone, const std::vector<TArete>& edges) {
    for (std::size_t i = 0; i < edges.size(); ++i) SetSlot(zone, static_cast<int32_t>(i + 1), edges[i]);
  }

  // Lines logged since a mark (TestEngine::Mark), which the trace's limits
  // cannot move.
  std::vector<std::string> LinesSince(std::size_t mark) { return t.LinesSince(mark); }
  std::size_t Mark() { return t.Mark(); }
  bool Logged(std::size_t mark, const std::string& line) {
    const auto lines = LinesSince(mark);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

 protected:
  // The trace at its limit before every test, as in a long session: a mark
  // that slid with the dropped lines would read the wrong lines or none.
  void SetUp() override {
    StartedEngineTest::SetUp();
    while (e().logs.lines_logged() <= Logs::kTraceLimit) e().logs.Trace("earlier line");
    test_start = Mark();
  }
  std::size_t test_start = 0;  // the mark before the test's own calls
};

// A path file: the given slots, then zero slots up to 500, CR LF.
inline std::string PathFileText(const std::vector<TArete>& edges) {
  std::vector<std::string> lines;
  for (const TArete& a : edges) {
    for (int32_t v : {a.X1, a.Y1, a.X2, a.Y2}) lines.push_back(IntToStr(v));
  }
  while (lines.size() < 2000) lines.push_back("0");
  return JoinCrLf(lines);
}

// Compares the coordinates of two edges (the cost field aside).
inline bool SameEnds(const TArete& a, const TArete& b) {
  return a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2;
}

}  // namespace pellam::testing
