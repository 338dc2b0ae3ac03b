#include <gtest/gtest.h>

#include <limits>

#include "abilities/OrderLanguage.h"
#include "common/TestEngine.h"

namespace pellam {
namespace {

TEST(DelaiToStr, AlwaysTwoDigitsClampedTo00And99) {
  testing::TestEngine t;
  struct Case {
    int32_t delay;
    const char* text;
  };
  const Case cases[] = {
      {-1, "00"},
      {0, "00"},
      {1, "01"},
      {9, "09"},
      {10, "10"},
      {42, "42"},
      {99, "99"},
      {100, "99"},
      {250, "99"},
      {std::numeric_limits<int32_t>::min(), "00"},
      {std::numeric_limits<int32_t>::max(), "99"},
  };
  for (const auto& c : cases) {
    const auto before = t.Mark();
    EXPECT_EQ(DelaiToStr(t.e(), c.delay), c.text) << c.delay;
    ASSERT_EQ(t.Mark(), before + 1);
    EXPECT_EQ(t.e().logs.lines().back(), "DelaiToStr");
  }
}

}  // namespace
}  // namespace pellam
