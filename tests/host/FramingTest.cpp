#include <gtest/gtest.h>

#include "host/Exports.h"

namespace pellam {
namespace {

TEST(FrameOrder, PrefixIsTheLengthCappedAt99AndTheTextIsNeverCut) {
  struct Case {
    std::string order;
    std::string prefix;
  };
  const Case cases[] = {
      {"", "06"},
      {"abc", "09"},
      {"abcd", "10"},
      {"C00{TAB}", "14"},
      {std::string(93, 'x'), "99"},
      {std::string(200, 'x'), "99"},
  };
  for (const auto& c : cases) {
    const std::string framed = boundary::FrameOrder(c.order);
    EXPECT_EQ(framed.substr(0, 2), c.prefix) << c.order.size();
    EXPECT_EQ(framed.substr(2), c.order + "abcdef");
  }
  EXPECT_EQ(boundary::FrameOrder(""), boundary::kEmptyOrder);
}

}  // namespace
}  // namespace pellam
