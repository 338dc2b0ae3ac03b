// Zone names to zone ids, compared byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "common/TestEngine.h"
#include "model/Zones.h"
#include "support/Cp1252.h"

namespace pellam::testing {
namespace {

// Names must match exactly: another case, a trailing space, a missing accent or a different
// encoding of the accent all give 0. The _w literals supply the accented names in the single-byte
// game encoding.
TEST(Zones, EveryZoneOfTheTableAndNothingElse) {
  TestEngine t;
  t.Start();
  Engine& e = t.e();
  const std::pair<std::string, int32_t> cases[] = {
      {"Durotar", 1},
      {"Terres ingrates", 2},
      {"Tanaris", 3},
      {"Gangrebois", 4},
      {"Azshara", 5},
      {"Silithus", 6},
      {"Maleterres de l'est", 7},
      {std::string("Clairières de Tirisfal"_w), 8},
      {"Les Tarides", 9},
      {std::string("Marécage de Zangar"_w), 10},
      {"Les Serres-Rocheuses", 11},
      {"Nagrand", 12},
      {"Mille pointes", 13},
      {"nagrand", 0},
      {"Nagrand ", 0},
      {"Clairieres de Tirisfal", 0},
      {"Clairi\xC3\xA8res de Tirisfal", 0},  // the UTF-8 spelling is another text
      {"", 0},
  };
  for (const auto& [name, id] : cases) {
    t.platform.message_boxes.clear();
    EXPECT_EQ(FindZoneID(e, name), id) << name;
    const auto& lines = e.logs.lines();
    if (id != 0) {
      EXPECT_EQ(lines.back(), "FindZoneID") << name;
    } else {
      const std::string message = "ERREUR : Zone inconnue : " + name;
      // This stops the test before the indexing below, where size() - 3 would wrap round on a
      // shorter log.
      ASSERT_GE(lines.size(), 3u);
      EXPECT_EQ(lines[lines.size() - 3], "FindZoneID") << name;
      EXPECT_EQ(lines[lines.size() - 2], message) << "trace line";
      EXPECT_EQ(lines[lines.size() - 1], message) << "message line";
      // The tooltip text starts with the message length in bytes. For "nagrand" that is 25 for the
      // fixed part plus 7, so it begins with "32 ".
      EXPECT_EQ(e.logs.tooltip_text(), std::to_string(message.size()) + " " + message);
    }
  }
}

// Every name of the table leads back to its id; ids outside it have no name.
TEST(Zones, ZoneNameIsTheInverseOfFindZoneID) {
  TestEngine t;
  for (int32_t id = 1; id <= kNamedZones; ++id) {
    ASSERT_FALSE(ZoneName(id).empty()) << id;
    EXPECT_EQ(FindZoneID(t.e(), ZoneName(id)), id);
  }
  EXPECT_EQ(ZoneName(8), "Clairières de Tirisfal"_w);
  for (int32_t id : {0, -1, kNamedZones + 1, 60}) EXPECT_TRUE(ZoneName(id).empty()) << id;
}

}  // namespace
}  // namespace pellam::testing
