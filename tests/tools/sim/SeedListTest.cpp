// The seeds of a sweep as a user writes them, read strictly, and written back briefly.
#include <gtest/gtest.h>

#include "sim/SeedList.h"

namespace pellam::sim {
namespace {

TEST(SeedList, RangesListsAndOneSeed) {
  struct Case {
    const char* text;
    std::vector<uint64_t> seeds;
  };
  const Case cases[] = {
      {"1-20", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {"1,5,9", {1, 5, 9}},
      {"7", {7}},
      {"0", {0}},
      {"3-3", {3}},
      {"9,1-3,12-13", {9, 1, 2, 3, 12, 13}},  // in the order written
      {"9223372036854775806-9223372036854775807", {9223372036854775806ULL, 9223372036854775807ULL}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto seeds = ParseSeedList(c.text, &error);
    ASSERT_TRUE(seeds.has_value()) << c.text << ": " << error;
    EXPECT_EQ(*seeds, c.seeds) << c.text;
  }
}

TEST(SeedList, RefusesWhatIsNoListOfSeedsAndSaysWhy) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"", "no seed given"},
      {"20-1", "runs downward (write 1-20)"},
      {"1,,2", "an empty item"},
      {",1", "an empty item"},
      {"1,", "an empty item"},
      {"-3", "'-3' is not a seed"},
      {"1--3", "'-3' is not a seed"},
      {"1-", "'' is not a seed"},
      {"+4", "'+4' is not a seed"},
      {"1, 2", "' 2' is not a seed"},
      {"x", "'x' is not a seed"},
      {"1.5", "'1.5' is not a seed"},
      {"9223372036854775808", "too large for a seed"},
      {"99999999999999999999999", "too large for a seed"},
      {"1-3,2", "seed 2 is given twice"},
      {"1-10001", "more than 10000 seeds"},
      {"0-9223372036854775807", "more than 10000 seeds"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseSeedList(c.text, &error).has_value()) << c.text;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.text << ": " << error;
  }
}

TEST(SeedList, WrittenBackAsBrieflyAsTheyRead) {
  EXPECT_EQ(SeedListText({1, 2, 3, 4, 5}), "1-5");
  EXPECT_EQ(SeedListText({1, 5, 9}), "1,5,9");
  EXPECT_EQ(SeedListText({7}), "7");
  EXPECT_EQ(SeedListText({1, 2, 7, 8, 9}), "1,2,7-9");
  EXPECT_EQ(SeedListText({9, 1, 2, 3}), "9,1-3");
}

}  // namespace
}  // namespace pellam::sim
