#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
namespace {

TEST(Text, StrictDecimalConversion) {
  struct Case {
    std::string text;
    std::optional<int32_t> value;
  };
  const Case cases[] = {
      {"0", 0},
      {"-12", -12},
      {"+7", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1a", std::nullopt},
      {"0x10", std::nullopt},
      {"00012", 12},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << "'" << c.text << "'";
}

TEST(Text, TrimLowerCatAndNumbers) {
  EXPECT_EQ(Trim(std::string_view("\x01 \tab c\x20\x1f", 8)), "ab c");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(LowerAscii(std::string("AbZ[é]"_w)), std::string("abz[é]"_w));
  EXPECT_EQ(Cat("Pos : ", -3, " , ", 4u, ' ', std::string("x")), "Pos : -3 , 4 x");
  EXPECT_EQ(WrapAdd(std::numeric_limits<int32_t>::max(), 1), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(WrapSub(std::numeric_limits<int32_t>::min(), 1), std::numeric_limits<int32_t>::max());
  // The product is 2 to the power 32, whose low 32 bits are all zero.
  EXPECT_EQ(WrapMul(65536, 65536), 0);
  // The fraction is cut towards zero, NaN gives 0, and a value out of range stops at the nearer
  // limit instead of wrapping.
  EXPECT_EQ(TruncToInt32(-2.9), -2);
  EXPECT_EQ(TruncToInt32(std::nan("")), 0);
  EXPECT_EQ(TruncToInt32(1e300), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(TruncToInt32(-1e300), std::numeric_limits<int32_t>::min());
}

TEST(Text, Cp1252LiteralsAndTheirReadableForm) {
  EXPECT_EQ("Prêtre"_w, std::string_view("Pr\xEAtre"));
  EXPECT_EQ("données à"_w, std::string_view("donn\xE9"
                                            "es \xE0"));
  EXPECT_EQ("€…œ"_w, std::string_view("\x80\x85\x9C"));
  EXPECT_EQ(Cp1252ToUtf8("Pr\xEAtre \x80"), "Prêtre €");
}

}  // namespace
}  // namespace pellam
