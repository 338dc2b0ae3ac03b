// The tools' door: an engine started and fed through it, its model read back
// as a tool sees it, and what its spell tables and path finder answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/DoorEngine.h"
#include "encoder/Encoder.h"
#include "navigation/FarmCircuit.h"
#include "navigation/PathStore.h"
#include "platform/ManualPlatform.h"
#include "platform/Platform.h"

namespace pellam {
namespace {

// An engine through the door in a directory of its own, started.
struct DoorRig {
  explicit DoorRig(const std::string& spell_file = "") {
    if (!spell_file.empty()) library.dir.Write("ManaCooldowns.txt", spell_file);
    library.Start();
  }
  void Text(int32_t index, const std::string& bytes) {
    for (const auto& chunk : encoder::ChunksOf(index, bytes)) feed.Send(engine, chunk);
  }

  testing::DoorEngine library;
  ToolEngine& engine = library.engine;
  ManualPlatform& platform = library.platform;
  encoder::LineFeeder feed{86};
};

TEST(ToolEngine, TheSnapshotShowsThePlayerHerTargetHerPetAndThePartyInItsOrder) {
  DoorRig rig;
  EXPECT_EQ(rig.engine.Model().player, nullptr) << "no player record yet";
  for (const auto& [index, name] : std::vector<std::pair<int32_t, std::string>>{
           {10, "Moi"}, {11, "Sanglier"}, {12, "Grikk"}, {13, "Brakka"}, {14, "Zul"}, {20, "Mage"}, {21, "Durotar"}}) {
    rig.Text(index, name);
  }
  encoder::TargetStatus target;
  target.id = 11;
  target.hp = 40;
  target.max_hp = 80;
  rig.feed.Send(rig.engine, target);
  encoder::PlayerStatus me;
  me.id = 10;
  me.hp = 300;
  me.x = 4100;
  me.y = 4200;
  me.target_id = 11;
  rig.feed.Send(rig.engine, me);
  encoder::PlayerProfile profile;
  profile.id = 10;
  profile.class_text = 20;
  profile.level = 12;
  profile.zone_text = 21;
  rig.feed.Send(rig.engine, profile);
  encoder::PetStatus pet;
  pet.id = 12;
  pet.hp = 90;
  rig.feed.Send(rig.engine, pet);
  // The party frames given out of order: the snapshot lists them by place.
  for (const auto& [id, position] : std::vector<std::pair<int32_t, int32_t>>{{14, 2}, {13, 1}, {10, 3}}) {
    encoder::PartyMember member;
    member.id = id;
    member.position = position;
    member.x = 4100;  // a party record moves its creature: the player's too
    member.y = 4200;
    rig.feed.Send(rig.engine, member);
  }

  const ModelSnapshot model = rig.engine.Model();
  ASSERT_NE(model.player, nullptr);
  EXPECT_EQ(model.player->Name, "Moi");
  EXPECT_EQ(model.player->Level, 12);
  EXPECT_EQ(model.player->X, 4100);
  EXPECT_EQ(model.zone, "Durotar");
  EXPECT_EQ(model.zone_id, 1);
  ASSERT_NE(model.target, nullptr);
  EXPECT_EQ(model.target->Name, "Sanglier");
  EXPECT_EQ(model.target->HP, 40);
  ASSERT_NE(model.pet, nullptr);
  EXPECT_EQ(model.pet->Name, "Grikk");
  std::vector<std::string> party;
  for (const TCreature* c : model.party) party.push_back(c->Name);
  EXPECT_EQ(party, (std::vector<std::string>{"Brakka", "Zul", "Moi"}));
  // Seven texts, four records and three frames, all taken (the count starts at 1).
  EXPECT_EQ(rig.engine.Lines().good, 1 + 7 + 4 + 3);
  EXPECT_EQ(rig.engine.Lines().bad, 0);

  // What decided a cycle, once one ran.
  EXPECT_TRUE(rig.engine.Decided().rule.empty());
  rig.platform.AdvanceMs(1100);
  rig.engine.Ordre();
  EXPECT_FALSE(rig.engine.Decided().rule.empty());
  EXPECT_FALSE(rig.engine.Decided().reason.empty());
}

TEST(ToolEngine, PricesComeFromTheSpellTablesAtTheLevelAsked) {
  // Ranks at levels 4, 10 and 20 for 15, 30 and 60; an 8 s cooldown.
  DoorRig rig("Trait de l'ombre\r\n15;30;60\r\n4;10;20\r\n8000\r\n"
              "Jamais\r\n10\r\n0\r\n0\r\n");
  struct Case {
    const char* spell;
    int32_t level;
    bool in_table;
    int rank;
    int32_t cost;
  };
  const Case cases[] = {
      {"Trait de l'ombre", 3, true, 0, 0},
      {"Trait de l'ombre", 4, true, 1, 15},
      {"Trait de l'ombre", 19, true, 2, 30},
      {"Trait de l'ombre", 60, true, 3, 60},
      {"Jamais", 60, true, 0, 0},
      {"Inconnu", 60, false, 0, 0},
  };
  for (const Case& c : cases) {
    const SpellPrice price = rig.engine.PriceOf(c.spell, c.level);
    EXPECT_EQ(price.in_table, c.in_table) << c.spell << " at " << c.level;
    EXPECT_EQ(price.rank, c.rank) << c.spell << " at " << c.level;
    EXPECT_EQ(price.learned(), c.rank > 0);
    EXPECT_EQ(price.cost, c.cost) << c.spell << " at " << c.level;
  }
  EXPECT_EQ(rig.engine.PriceOf("Trait de l'ombre", 1).first_rank_level, 4);
  EXPECT_EQ(rig.engine.PriceOf("Trait de l'ombre", 1).cooldown_ms, 8000);
  EXPECT_EQ(rig.engine.PriceOf("Jamais", 1).first_rank_level, 0);
}

TEST(ToolEngine, AStagedPlayerGetsTheFindersRoutesTheCircuitAndTheFileOfTheEdgesSet) {
  ManualPlatform platform;
  ToolEngine engine(platform);
  engine.StagePlayer("Durotar");
  const std::vector<TArete> edges = {{1000, 1000, 1100, 1000, 0}, {1100, 1000, 1100, 1100, 0}};
  engine.SetZoneEdges(1, edges);
  // Start, snapped start, the route, snapped goal, goal.
  const std::vector<TPoint> route = engine.BuildPath({990, 1000}, {1100, 1110}, 1);
  ASSERT_GE(route.size(), 3u);
  EXPECT_EQ(route.front(), (TPoint{990, 1000}));
  EXPECT_EQ(route.back(), (TPoint{1100, 1110}));
  // The edges as a load leaves them: the file text reads back to them, lengths and all.
  const PathFileRead read = ReadPathFile(SplitLines(engine.PathFileText(1)));
  ASSERT_GE(read.slots.size(), 2u);
  EXPECT_EQ(read.slots[0].X2, 1100);
  EXPECT_EQ(read.slots[1].Length, 100);
  // The circuit the library loads for the staged player's zone (Durotar's one row, for every level).
  const CircuitRow* durotar = nullptr;
  for (const CircuitRow& row : CircuitTable()) {
    if (row.zone == "Durotar") durotar = &row;
  }
  ASSERT_NE(durotar, nullptr);
  engine.SetPlayerLevel(30);
  EXPECT_EQ(engine.LoadCircuit(), std::vector<TPoint>(durotar->points.begin(), durotar->points.end()));
}

}  // namespace
}  // namespace pellam
