// The ManaCooldowns.txt that ships with the library must let every action of
// the key table be cast, the druid's "off" shapes included: without them a
// druid can never leave a shape.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "abilities/AbilitiesFixture.h"
#include "abilities/Availability.h"
#include "abilities/Casting.h"
#include "abilities/KeyTable.h"
#include "abilities/SpellTable.h"
#include "platform/Platform.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
namespace {

std::string ShippedSample() {
  const auto path =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples" / "ManaCooldowns.txt";
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SampleManaCooldowns, IsWindows1252WithCrLfInGroupsOfFour) {
  const std::string bytes = ShippedSample();
  ASSERT_FALSE(bytes.empty());
  ASSERT_TRUE(bytes.ends_with("\r\n"));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "lone LF at " << i;
    }
    if (bytes[i] == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at " << i;
    }
  }
  const auto lines = SplitLines(bytes);
  EXPECT_EQ(lines.size() % 4, 0u);
  // UTF-8 would put a lead byte C3 before every accented letter.
  EXPECT_EQ(bytes.find('\xC3'), std::string::npos);
}

class SampleLoadTest : public testing::AbilitiesTest {};

TEST_F(SampleLoadTest, EveryKeyTableNameIsThereAndCastable) {
  StartWith(ShippedSample());
  for (const auto& text : t.platform.message_boxes) {
    if (text.find("ManaCooldowns") != std::string::npos) ADD_FAILURE() << Cp1252ToUtf8(text);
  }

  std::set<std::string_view> names;
  for (const KeyGroup& group : KeyTableGroups()) {
    for (const KeyRow& row : group.rows) names.insert(row.name);
  }
  ASSERT_EQ(names.size(), 118u);  // "Tir" stands in three groups

  for (std::string_view name : names) {
    const std::string shown = Cp1252ToUtf8(name);
    EXPECT_NE(FindManaCost(e().abilities, name), 0) << shown;
    EXPECT_NE(FindCooldown(e().abilities, name), 0) << shown;
    // A level-60 player with plenty of mana, of the race the race-bound rows ask for.
    Player().RaceName = name == "Maléfice de faiblesse"_w ? "Troll" : "Mort-vivant";
    e().abilities.ActiveCooldowns = {};
    std::string order;
    CastSpell(e(), name, 0, order);
    EXPECT_FALSE(order.empty()) << shown;
  }
}

TEST_F(SampleLoadTest, EveryEntryIsAKeyTableName) {
  StartWith(ShippedSample());
  std::set<std::string_view> names;
  for (const KeyGroup& group : KeyTableGroups()) {
    for (const KeyRow& row : group.rows) names.insert(row.name);
  }
  for (int k = 1; k < AbilitiesState::kSpellPlaces; ++k) {
    const std::string& name = e().abilities.ManaCosts[static_cast<std::size_t>(k)].Name;
    if (name.empty()) break;
    EXPECT_TRUE(names.count(name)) << Cp1252ToUtf8(name);
    EXPECT_EQ(FindManaCost(e().abilities, name), k) << "twice: " << Cp1252ToUtf8(name);
  }
}

}  // namespace
}  // namespace pellam
