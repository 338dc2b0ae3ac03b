// The rule runner on lists of its own.
#include <gtest/gtest.h>

#include <string>

#include "decision/Scene.h"
#include "decision/Situation.h"

namespace pellam {
namespace {

using testing::Scene;

// clang-format off
const Rule kStops[] = {
    {"A1", "stops", {}, {}, nullptr, [](Situation& s, std::string&) { s.stop = true; }},
};

const Rule kOrders[] = {
    {"B1", "never", {}, {}, [](const Facts&, QueryLog) { return false; }, [](Situation&, std::string& o) { o = "never"; }},
    {"B2", "nothing", {}, {}, nullptr, [](Situation&, std::string&) {}},
    {"B3", "pauses", {}, {}, nullptr, [](Situation&, std::string& o) { o = "P0001"; }},
};
// clang-format on

TEST(RunRules, AStopEndsItsOwnListOnly) {
  Scene scene("Mage");
  Situation s(scene.e());
  std::string order;
  // A row that stops with an empty order ends its list and counts as decided.
  EXPECT_TRUE(RunRules(s, kStops, order));
  EXPECT_EQ(order, "");
  EXPECT_EQ(scene.rule(), "A1");
  // The next list starts afresh: the empty B2 does not end it, B3 decides.
  EXPECT_TRUE(RunRules(s, kOrders, order));
  EXPECT_EQ(order, "P0001");
  EXPECT_EQ(scene.rule(), "B3");
}

}  // namespace
}  // namespace pellam
