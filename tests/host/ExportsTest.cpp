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
  // A write that throws while Ordre traces: the call fails part-way.
  e().logs.set_write_through(true);
  for (int call = 0; call < 2; ++call) {
    t.platform.throwing_writes = 1;
    EXPECT_STREQ(boundary::Ordre(e()), "06abcdef");
  }
  e().logs.set_write_through(false);
  const std::string error = "Erreur dans Ordre : write failed unexpectedly: " + t.dir.File("Trace.txt");
  EXPECT_EQ(t.TraceCount(error), 2u);
  const auto journal = t.FileLines("Trace2.txt");
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                          [&](const std::string& l) { return l.find(error) != std::string::npos; }),
            1)
      << "a given error text is journaled once per run";
  EXPECT_TRUE(t.platform.message_boxes.empty());

  // Tooltip still hands the message over.
  e().logs.LogMessage("abc");
  e().logs.set_write_through(true);
  t.platform.throwing_writes = 1;
  EXPECT_STREQ(boundary::Tooltip(e()), "3 abc            ");
  e().logs.set_write_through(false);

  // SaisieInfo: the buffer is empty again after a -1 whose processing failed.
  boundary::SaisieInfo(e(), 0x030303);
  boundary::SaisieInfo(e(), 0x030303);
  e().logs.set_write_through(true);
  t.platform.throwing_writes = 1;
  boundary::SaisieInfo(e(), -1);
  e().logs.set_write_through(false);
  for (std::size_t i = 1; i <= 25; ++i) EXPECT_EQ(e().intake.LigneInfoCourante[i], -1) << i;

  // Path recording exports are guarded too.
  e().logs.set_write_through(true);
  t.platform.throwing_writes = 1;
  EXPECT_NO_THROW(boundary::RegisterPathPoint(e()));
  t.platform.throwing_writes = 1;
  EXPECT_NO_THROW(boundary::SavePathTree(e()));
}

}  // namespace
}  // namespace pellam
