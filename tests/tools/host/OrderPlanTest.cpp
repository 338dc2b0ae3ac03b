// Orders as timed input: the simulator's units, the French layout's keys,
// clicks scaled to the window.
#include <gtest/gtest.h>

#include "host/FrenchKeys.h"
#include "host/OrderPlan.h"

namespace pellam::host {
namespace {

// "down Z@0" "up Z@700" "move 512-384@0" "ldown@0"
std::vector<std::string> Steps(const OrderPlan& plan) {
  std::vector<std::string> out;
  for (const InputStep& s : plan.steps) {
    const std::string at = "@" + std::to_string(s.at_ms);
    switch (s.kind) {
      case InputStep::kKeyDown: out.push_back("down " + s.key + at); break;
      case InputStep::kKeyUp: out.push_back("up " + s.key + at); break;
      case InputStep::kMove:
        out.push_back("move " + std::to_string(s.point.x) + "-" + std::to_string(s.point.y) + at);
        break;
      case InputStep::kButtonDown: out.push_back(std::string(1, s.button) + "down" + at); break;
      case InputStep::kButtonUp: out.push_back(std::string(1, s.button) + "up" + at); break;
    }
  }
  return out;
}

OrderPlan Plan(const std::string& order, ClientSize size = {}) {
  return PlanOrder(orders::DecodeCommands(order), FrenchKeys(), size);
}

TEST(PlanOrder, CountsDelaysInTenthsFromTheOrderAndPausesInMillisecondsAsTheSimulatorDoes) {
  struct Case {
    const char* order;
    std::vector<std::string> steps;
    int64_t end;
  };
  const Case cases[] = {
      // A turn: the key stays down exactly its delay's units.
      {"C00{Q up}|C00{D up}|C00{Z up}|C00{Q down}|C07{Q up}",
       {"up Q@0", "up D@0", "up Z@0", "down Q@0", "up Q@700"},
       700},
      // Two keys in a row: the second at its delay, after the first's press.
      {"C00e|C10a", {"down e@0", "up e@30", "down a@1000", "up a@1030"}, 1030},
      // Delays never go back before the command before.
      {"C05t|C00t", {"down t@500", "up t@530", "down t@530", "up t@560"}, 560},
      // A pause counts from the command before; later delays from its end.
      {"C00a|P0460|C01e", {"down a@0", "up a@30", "down e@590", "up e@620"}, 620},
      {"P0001", {}, 1},
      // The loot search: the key at 4 s, the mouse action S does nothing at 4.1 s.
      {"C40;|S41S", {"down ;@4000", "up ;@4030"}, 4100},
      // Empty commands stand for nothing.
      {"C00{Q up}||C00{TAB}|", {"up Q@0", "down TAB@0", "up TAB@30"}, 30},
      {"S02L056-072|C03{ESC}", {"move 56-72@200", "Ldown@200", "Lup@230", "down ESC@300", "up ESC@330"}, 330},
  };
  for (const Case& c : cases) {
    const OrderPlan plan = Plan(c.order);
    EXPECT_EQ(Steps(plan), c.steps) << c.order;
    EXPECT_EQ(plan.end_ms, c.end) << c.order;
    EXPECT_TRUE(plan.refused.empty()) << c.order;
  }
}

TEST(PlanOrder, SendsTheFrenchLayoutsVirtualKeyAndScanCode) {
  struct Case {
    const char* key;
    uint16_t vk, scan;
  };
  // As a French Windows' keyboard sends them (measured under Wine with the
  // French layout): the top row types its characters without Shift.
  const Case cases[] = {{"&", 0x31, 0x02},    {"\xE9", 0x32, 0x03}, {"\"", 0x33, 0x04},   {"'", 0x34, 0x05},
                        {"(", 0x35, 0x06},    {"-", 0x36, 0x07},    {"\xE8", 0x37, 0x08}, {"_", 0x38, 0x09},
                        {"\xE7", 0x39, 0x0A}, {"\xE0", 0x30, 0x0B}, {")", 0xDB, 0x0C},    {"=", 0xBB, 0x0D},
                        {";", 0xBE, 0x33},    {"\xF9", 0xC0, 0x28}, {"*", 0xDC, 0x2B},    {" ", 0x20, 0x39},
                        {"a", 0x41, 0x10},    {"z", 0x5A, 0x11},    {"q", 0x51, 0x1E},    {"m", 0x4D, 0x27},
                        {"w", 0x57, 0x2C},    {"Z", 0x5A, 0x11},    {"TAB", 0x09, 0x0F},  {"ESC", 0x1B, 0x01}};
  for (const Case& c : cases) {
    const std::string key = c.key;
    const std::string order =
        key.size() == 1 && key != "Z" ? "C00" + key : "C00{" + key + (key == "Z" ? " down}" : "}");
    const OrderPlan plan = Plan(order);
    ASSERT_FALSE(plan.steps.empty()) << order;
    EXPECT_EQ(plan.steps[0].stroke, (KeyStroke{c.vk, c.scan})) << order;
  }
}

TEST(PlanOrder, PerformsWhatItCanAndNamesWhatItCannot) {
  const OrderPlan plan = Plan("C00a|C001|X12|C00{\xE9 down}");
  EXPECT_EQ(Steps(plan), (std::vector<std::string>{"down a@0", "up a@30", "down \xE9@30"}));
  ASSERT_EQ(plan.refused.size(), 2u);
  EXPECT_EQ(plan.refused[0], "no key types \"1\" on the French layout");
  EXPECT_EQ(plan.refused[1], "unknown command \"X12\"");
}

TEST(ScaleToClient, PlacesTheLayoutsPointsAtTheSamePlaceOfAnySizeInsideIt) {
  struct Case {
    int32_t x, y;
    ClientSize size;
    ClientPoint want;
  };
  const Case cases[] = {
      {512, 384, {1024, 768}, {512, 384}},   {56, 72, {1024, 768}, {56, 72}},       {0, 0, {1024, 768}, {0, 0}},
      {1023, 767, {1024, 768}, {1023, 767}}, {512, 384, {1280, 960}, {640, 480}},   {56, 72, {1920, 1080}, {105, 101}},
      {1023, 767, {800, 600}, {799, 599}},   {2000, 900, {1024, 768}, {1023, 767}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleToClient(c.x, c.y, c.size), c.want) << c.x << "-" << c.y << " in " << c.size.width;
  }
  const OrderPlan plan = Plan("S01R812-400", {1280, 960});
  ASSERT_EQ(plan.steps.size(), 3u);
  EXPECT_EQ(plan.steps[0].point, (ClientPoint{1015, 500}));
  EXPECT_EQ(plan.steps[1].button, 'R');
}

}  // namespace
}  // namespace pellam::host
