#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/StartedEngineTest.h"
#include "common/TestEngine.h"
#include "host/Exports.h"
#include "support/Text.h"

namespace pellam {
namespace {

using testing::TestEngine;

using Exports = testing::StartedEngineTest;

TEST_F(Exports, OrdreFramesTheDecisionAndWritesTheTraceBeforeReturning) {
  const std::string order = boundary::Ordre(e());
  ASSERT_GE(order.size(), 8u);
  const std::size_t body = order.size() - 2;
  EXPECT_EQ(order.substr(0, 2), body >= 99 ? std::string("99") : Cat(body / 10, body % 10));
  EXPECT_EQ(order.substr(order.size() - 6), "abcdef");
  const auto trace = t.FileLines("Trace.txt");
  EXPECT_NE(std::find(trace.begin(), trace.end(), "Ordre"), trace.end()) << "written when the export returns";
  if (order == "06abcdef") {
    EXPECT_EQ(trace.back(), "Ordre vide");
  }
}

TEST_F(Exports, TooltipDeliversAMessageOnceAndEachResultStaysValidUntilItsNextCall) {
  e().logs.LogMessage("Recherche Loot");
  EXPECT_EQ(std::string(boundary::Tooltip(e())), "14 Recherche Loot            ");
  EXPECT_EQ(std::string(boundary::Tooltip(e())), std::string(12, ' '));

  e().logs.LogMessage("Recherche Loot");
  const char* tooltip = boundary::Tooltip(e());
  const char* order = boundary::Ordre(e());
  const std::string order_text = order;
  EXPECT_EQ(std::string(tooltip), "14 Recherche Loot            ") << "still readable after another export";
  boundary::Tooltip(e());
  EXPECT_EQ(std::string(order), order_text);
}

TEST_F(Exports, AFailureInsideACallNeverEscapesAndOrdreThenAsksForNothing) {
  // A clock that fails while Ordre decides: the call fails part-way. A player
  // in a zone is enough for the decision to read the clock.
  e().world.PlayerSlot = 1;
  e().world.CreaturesTab[1].Zone = "Durotar";
  for (int call = 0; call < 2; ++call) {
    t.platform.throwing_clock_reads = 1;
    EXPECT_STREQ(boundary::Ordre(e()), "06abcdef");
  }
  const std::string error = "Erreur dans Ordre : clock failed unexpectedly";
  EXPECT_EQ(t.TraceCount(error), 2u);
  const auto journal = t.FileLines("Trace2.txt");
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                          [&](const std::string& l) { return l.find(error) != std::string::npos; }),
            1)
      << "a given error text is journaled once per run";
  EXPECT_TRUE(t.platform.message_boxes.empty());

  // Tooltip still hands the message over when the write at its return fails.
  e().logs.LogMessage("abc");
  t.platform.throwing_writes = 1;
  EXPECT_STREQ(boundary::Tooltip(e()), "3 abc            ");

  // SaisieInfo: the buffer is empty again after a -1 whose processing failed
  // (the files written before the checksum loss box).
  boundary::SaisieInfo(e(), 0x030303);
  boundary::SaisieInfo(e(), 0x030303);
  e().intake.BadChecksumCount = 200;
  t.platform.throwing_writes = 1;
  boundary::SaisieInfo(e(), -1);
  EXPECT_EQ(t.TraceCount("Erreur dans SaisieInfo : write failed unexpectedly: " + t.dir.File("Trace.txt")), 1u);
  for (std::size_t i = 1; i <= 25; ++i) EXPECT_EQ(e().intake.LigneInfoCourante[i], -1) << i;

  // Path recording exports are guarded too.
  t.platform.throwing_writes = 1;
  EXPECT_NO_THROW(boundary::RegisterPathPoint(e()));
  t.platform.throwing_writes = 1;
  EXPECT_NO_THROW(boundary::SavePathTree(e()));
}

}  // namespace
}  // namespace pellam
