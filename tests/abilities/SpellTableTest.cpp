#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "abilities/AbilitiesFixture.h"
#include "abilities/AbilitiesState.h"
#include "abilities/SpellTable.h"
#include "platform/Platform.h"
#include "support/Cp1252.h"
#include "support/Messenger.h"
#include "support/Text.h"

namespace pellam {
namespace {

using testing::AbilitiesTest;
using testing::SpellGroup;

constexpr std::string_view kLineCountBox = "Nb de lignes non multiple de 4 dans ";

class LoadManaCooldownsTest : public AbilitiesTest {
 protected:
  // The directory path already ends in a slash, so joining the three parts gives the box's full
  // text.
  std::string LineCountText() { return Cat(kLineCountBox, t.dir.path(), "ManaCooldowns.txt"); }
  const AbilitiesState& tables() { return e().abilities; }
};

TEST_F(LoadManaCooldownsTest, EmptyFileLoadsNothingAndShowsNoMessage) {
  StartWith("");
  EXPECT_TRUE(BoxesStartingWith(kLineCountBox).empty());
  EXPECT_EQ(tables().ManaCosts[1].Name, "");
  EXPECT_FALSE(EnoughManaForSpell(e().world, e().abilities, e().logs, "Boule de feu"));
}

// The name, cost and level lines are valid, but without the cooldown line there is no complete
// group, and no part of it may reach the tables.
TEST_F(LoadManaCooldownsTest, ThreeLinesShowTheLineCountBoxAndLoadNothing) {
  StartWith("Boule de feu\r\n30\r\n1\r\n");
  EXPECT_EQ(BoxesStartingWith(kLineCountBox), std::vector<std::string>{LineCountText()});
  EXPECT_EQ(tables().ManaCosts[1].Name, "");
  EXPECT_EQ(FindManaCost(tables(), "Boule de feu"), 0);
}

// Nine lines are two groups of four and one spare. The box announces the wrong count, yet it does
// not stop the complete groups from loading.
TEST_F(LoadManaCooldownsTest, NineLinesLoadTwoSpellsAndIgnoreTheNinth) {
  StartWith(SpellGroup("Boule de feu", "30;45;60", "6;14;22", "8000") +
            SpellGroup("Soins inférieurs"_w, "10;20", "1;4", "1500") + "Corruption\r\n");
  EXPECT_EQ(BoxesStartingWith(kLineCountBox), std::vector<std::string>{LineCountText()});
  const auto& costs = tables().ManaCosts;
  const auto& cooldowns = tables().Cooldowns;
  EXPECT_EQ(costs[1].Name, "Boule de feu");
  EXPECT_EQ(cooldowns[1].Name, "Boule de feu");
  EXPECT_EQ(cooldowns[1].Duration, 8000);
  EXPECT_EQ(costs[1].Ranks[3].Cost, 60);
  EXPECT_EQ(costs[1].Ranks[3].MinLevel, 22);
  EXPECT_EQ(costs[2].Name, "Soins inférieurs"_w);
  EXPECT_EQ(cooldowns[2].Duration, 1500);
  // A short line leaves the later ranks at 0.
  EXPECT_EQ(costs[2].Ranks[2].Cost, 20);
  // The second spell has two ranks, so ranks 3 to 20 must be 0 in both cost and level; a level of
  // 0 is what later ends the rank search.
  for (int rank = 3; rank <= 20; ++rank) {
    EXPECT_EQ(costs[2].Ranks[static_cast<std::size_t>(rank)].Cost, 0) << rank;
    EXPECT_EQ(costs[2].Ranks[static_cast<std::size_t>(rank)].MinLevel, 0) << rank;
  }
  EXPECT_EQ(costs[3].Name, "");
  EXPECT_EQ(FindManaCost(tables(), "Corruption"), 0);
}

// The mixed breaks give eight lines: "A", ";7;;9", "1;2;3;4", "500", then three empty lines and
// "0". Treating CR LF as two breaks, or skipping empty lines, would shift every later field to the
// wrong line.
TEST_F(LoadManaCooldownsTest, EmptyFieldsReadAsZeroAndEmptyLinesCount) {
  // Line breaks may be CR LF, a lone LF or a lone CR; the empty name line is a group too.
  StartWith("A\n;7;;9\r1;2;3;4\r\n500\r\n\r\n\r\n\r\n0\r\n");
  EXPECT_TRUE(BoxesStartingWith(kLineCountBox).empty());
  const auto& a = tables().ManaCosts[1];
  EXPECT_EQ(a.Name, "A");
  // ";7;;9" splits into four fields, and the empty first and third ones keep their rank: the costs
  // are 0, 7, 0, 9.
  EXPECT_EQ(a.Ranks[1].Cost, 0);
  EXPECT_EQ(a.Ranks[2].Cost, 7);
  EXPECT_EQ(a.Ranks[3].Cost, 0);
  EXPECT_EQ(a.Ranks[4].Cost, 9);
  EXPECT_EQ(a.Ranks[4].MinLevel, 4);
  EXPECT_EQ(tables().Cooldowns[1].Duration, 500);
  EXPECT_EQ(tables().ManaCosts[2].Name, "");
  EXPECT_EQ(tables().Cooldowns[2].Duration, 0);
}

// A field that is not a whole number: that group is left out, every other
// group loads, and the report names the file, the line and its text.
TEST_F(LoadManaCooldownsTest, BadNumberIsReportedWithFileLineAndTextAndOtherGroupsLoad) {
  struct Case {
    const char* what;
    std::string bad_group;
    int bad_line;  // numbered from 1 in the whole file
    std::string bad_text;
  };
  const Case cases[] = {
      {"cost", SpellGroup("Peur", "40;x", "8", "20000"), 6, "40;x"},
      {"level", SpellGroup("Peur", "40", "8;1 2", "20000"), 7, "8;1 2"},
      {"cooldown", SpellGroup("Peur", "40", "8", "20 s"), 8, "20 s"},
      {"empty cooldown", SpellGroup("Peur", "40", "8", ""), 8, ""},
      {"too large", SpellGroup("Peur", "99999999999", "8", "20000"), 6, "99999999999"},
      // One long damaged line is quoted by its first 80 bytes.
      {"a megabyte", SpellGroup("Peur", "40;" + std::string(1 << 20, 'x'), "8", "20000"), 6,
       "40;" + std::string(77, 'x') + "..."},
  };
  for (const auto& c : cases) {
    testing::TestEngine engine;
    engine.dir.Write("ManaCooldowns.txt", SpellGroup("Corruption", "35", "4", "18000") + c.bad_group +
                                              SpellGroup("Immolation", "25", "1", "15000") +
                                              SpellGroup("Fear", "1;bad", "1", "1") /* a second bad group */);
    engine.Start();
    const auto& tab = engine.e().abilities;
    EXPECT_EQ(FindManaCost(tab, "Corruption"), 1) << c.what;
    EXPECT_EQ(FindManaCost(tab, "Peur"), 0) << c.what;
    EXPECT_EQ(FindCooldown(tab, "Peur"), 0) << c.what;
    EXPECT_EQ(FindManaCost(tab, "Immolation"), 3) << c.what;
    EXPECT_EQ(tab.Cooldowns[3].Duration, 15000) << c.what;

    const std::string file = engine.dir.File("ManaCooldowns.txt");
    const std::string first = Cat("Nombre invalide dans ", file, ", ligne ", c.bad_line, " : ", c.bad_text);
    const std::string second = Cat("Nombre invalide dans ", file, ", ligne 14 : 1;bad");
    EXPECT_EQ(engine.TraceCount(first), 1u) << c.what;
    EXPECT_EQ(engine.TraceCount(second), 1u) << c.what;
    const auto& journal = engine.e().logs.journal();
    EXPECT_TRUE(std::any_of(journal.begin(), journal.end(), [&](std::string_view l) { return l.ends_with(first); }))
        << c.what;
    // One message box sends the user to the trace; the second fault is traced only.
    const auto& boxes = engine.platform.message_boxes;
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), first), 1) << c.what;
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), second), 0) << c.what;
    // Start-up went on to its last step.
    EXPECT_EQ(engine.e().abilities.FormChangeTime, engine.platform.Now()) << c.what;
  }
}

// The reader's findings as data: which groups are left out, at which line
// and field, and what lies beyond the groups it takes.
TEST(ReadSpellFile, SaysWhereEachLeftOutGroupFailed) {
  // Four full groups make 16 lines, and E with its cost line brings the count to 18. Each of B, C
  // and D has its fault in a different kind of line: costs, levels, cooldown.
  const std::string text = SpellGroup("A", "1;2", "1", "0") + SpellGroup("B", "1;2;x", "1", "0") +
                           SpellGroup("C", "1", "1; 5", "0") + SpellGroup("D", "1", "1", "1.5") + "E\r\n1\r\n";
  auto tables = std::make_unique<AbilitiesState>();
  TMessenger messenger;
  const SpellFileRead read = ReadSpellFile(SplitLines(text), *tables, messenger);
  EXPECT_EQ(read.lines, 18u);
  EXPECT_FALSE(read.whole_groups());
  // Left-out groups are counted too: of these four, A alone is loaded.
  EXPECT_EQ(read.groups, 4u);
  EXPECT_EQ(read.groups_beyond, 0u);
  struct Where {
    int32_t group;
    std::size_t line;
    int32_t field;
  };
  // Here line is an index from 0, whereas the messages number from 1: B starts at index 4, so its
  // cost line is 5. Field counts from 1 within a list, so "x" in "1;2;x" is 3, and it is 0 for the
  // cooldown line, which holds a single number.
  const Where expected[] = {{2, 5, 3}, {3, 10, 2}, {4, 15, 0}};
  ASSERT_EQ(read.left_out.size(), std::size(expected));
  for (std::size_t i = 0; i < read.left_out.size(); ++i) {
    EXPECT_EQ(read.left_out[i].group, expected[i].group) << i;
    EXPECT_EQ(read.left_out[i].line, expected[i].line) << i;
    EXPECT_EQ(read.left_out[i].field, expected[i].field) << i;
  }
  EXPECT_EQ(tables->ManaCosts[1].Name, "A");
  EXPECT_EQ(tables->ManaCosts[2].Name, "");
  // The two spare lines form no group, so E never reaches place 5.
  EXPECT_EQ(tables->ManaCosts[5].Name, "");

  std::string many;
  for (int k = 1; k <= 1001; ++k) many += SpellGroup("S", "1", "1", "0");
  // 1001 groups against 999 usable places leave 2 beyond. They are not an error in the line count:
  // 4004 lines still divide by four.
  const SpellFileRead full = ReadSpellFile(SplitLines(many), *tables, messenger);
  EXPECT_EQ(full.groups, 999u);
  EXPECT_EQ(full.groups_beyond, 2u);
  EXPECT_TRUE(full.whole_groups());
}

TEST_F(LoadManaCooldownsTest, MissingFileIsReportedAndStartUpGoesOn) {
  // Moving the clock before start-up makes the time checks below compare with a moment later than
  // the clock's first reading.
  t.platform.AdvanceMs(1000);
  t.Start();
  const std::string file = t.dir.File("ManaCooldowns.txt");
  const auto& boxes = t.platform.message_boxes;
  // Searched by its beginning because the reason at the end comes from the system and may vary.
  const auto box = std::find_if(boxes.begin(), boxes.end(), [&](const std::string& text) {
    return text.starts_with(Cat("Lecture impossible de ", file, " : "));
  });
  // This must stop the test on failure, since the next lines dereference the iterator.
  ASSERT_NE(box, boxes.end());
  EXPECT_GT(box->size(), Cat("Lecture impossible de ", file, " : ").size());  // the reason follows
  EXPECT_EQ(t.TraceCount(*box), 1u);
  EXPECT_EQ(t.e().abilities.ManaCosts[1].Name, "");
  EXPECT_EQ(t.e().abilities.FormChangeTime, t.platform.Now());
  EXPECT_EQ(t.e().world.TargetAcquiredTime, t.platform.Now());
}

TEST_F(LoadManaCooldownsTest, GroupsAfterThe999thAreIgnored) {
  std::string file;
  for (int k = 1; k <= 1001; ++k) file += SpellGroup(Cat("Sort ", k), "1", "1", IntToStr(k));
  StartWith(file);
  EXPECT_TRUE(BoxesStartingWith(kLineCountBox).empty());
  EXPECT_EQ(tables().ManaCosts[999].Name, "Sort 999");
  EXPECT_EQ(tables().Cooldowns[999].Duration, 999);
  EXPECT_EQ(tables().ManaCosts[1000].Name, "");
  EXPECT_EQ(FindManaCost(tables(), "Sort 1000"), 0);
  EXPECT_FALSE(EnoughManaForSpell(e().world, e().abilities, e().logs, "Sort 1000"));
  EXPECT_TRUE(EnoughManaForSpell(e().world, e().abilities, e().logs, "Sort 999"));
}

// Neither trimming nor case folding takes place: the trailing space belongs to the first name, and
// "robustesse" differs from "Robustesse" by one byte. A spelling in the file must therefore match
// the caller's exactly.
TEST_F(LoadManaCooldownsTest, NamesAreWholeLinesComparedByteForByte) {
  StartWith(SpellGroup("Boule de feu ", "1", "1", "0") + SpellGroup("Mot de pouvoir : Robustesse", "1", "1", "0"));
  EXPECT_EQ(FindManaCost(tables(), "Boule de feu"), 0);
  EXPECT_EQ(FindManaCost(tables(), "Boule de feu "), 1);
  EXPECT_EQ(FindManaCost(tables(), "Mot de pouvoir : robustesse"), 0);
  EXPECT_EQ(FindManaCost(tables(), "Mot de pouvoir : Robustesse"), 2);
}

// The rank the player's level allows, and its cost against his mana.
TEST_F(AbilitiesTest, EnoughManaForSpellUsesTheHighestRankBeforeALevelGap) {
  StartWith(SpellGroup("Gap", "5;10;15;20", "1;10;0;30", "0") + SpellGroup("Two", "30;45", "5;12", "0") +
            SpellGroup("High", "1;1", "20;30", "0") + SpellGroup("Zero", "1;1", "0;5", "0") +
            SpellGroup("Empty", "1", "", "0") + SpellGroup("Equal", "50", "1", "0"));
  struct Case {
    const char* spell;
    int32_t level;
    int32_t mana;
    bool expected;
  };
  const Case cases[] = {
      {"Gap", 40, 10, true},                               // rank 2 (cost 10); rank 3's level 0 ends the list
      {"Gap", 40, 9, false},                               // rank 4 is never used
      {"Gap", 9, 5, true},                                 // rank 1 only
      {"Two", 11, 30, true},                               // rank 1 at level 11
      {"Two", 11, 29, false},     {"Two", 12, 44, false},  // rank 2 costs 45 at level 12
      {"High", 10, 9999, false},                           // no usable rank whatever the mana
      {"Zero", 60, 9999, false},                           // a level line beginning with 0: never castable
      {"Empty", 60, 9999, false}, {"Equal", 1, 50, true},  // a cost equal to the mana is enough
      {"Equal", 1, 49, false},    {"Missing", 60, 9999, false},
  };
  for (const auto& c : cases) {
    Player().Level = c.level;
    Player().Mana = c.mana;
    Mark();
    EXPECT_EQ(EnoughManaForSpell(e().world, e().abilities, e().logs, c.spell), c.expected)
        << c.spell << " " << c.level << " " << c.mana;
    EXPECT_EQ(SinceMark(), std::vector<std::string>{"EnoughManaForSpell"}) << c.spell;
  }
}

TEST_F(AbilitiesTest, EnoughManaForSpellWithoutAPlayerIsFalse) {
  StartWith(SpellGroup("Boule de feu", "30", "1", "0"));
  e().world.PlayerSlot = 0;
  EXPECT_FALSE(EnoughManaForSpell(e().world, e().abilities, e().logs, "Boule de feu"));
}

TEST_F(AbilitiesTest, OnlyTheHealingTouchWritesItsLaunchLineAndOnlyWhenItHasTheMana) {
  StartWith(SpellGroup("Toucher guérisseur"_w, "25", "1", "0") + SpellGroup("Colère"_w, "20", "1", "0"));
  const std::string touch(Cat("Toucher guérisseur"_w));
  Mark();
  EXPECT_TRUE(EnoughManaForSpell(e().world, e().abilities, e().logs, touch));
  EXPECT_EQ(SinceMark(), (std::vector<std::string>{"EnoughManaForSpell", "lance " + touch}));
  Mark();
  EXPECT_TRUE(EnoughManaForSpell(e().world, e().abilities, e().logs, "Colère"_w));
  EXPECT_EQ(SinceMark(), std::vector<std::string>{"EnoughManaForSpell"});
  Player().Mana = 24;
  Mark();
  EXPECT_FALSE(EnoughManaForSpell(e().world, e().abilities, e().logs, touch));
  EXPECT_EQ(SinceMark(), std::vector<std::string>{"EnoughManaForSpell"});
}

// The three spells cost nothing and differ in duration, 1500, 200 and 5000 ms, so a chosen clock
// step decides which entries expire.
class CooldownTest : public AbilitiesTest {
 protected:
  void SetUp() override {
    StartWith(SpellGroup("A", "0", "1", "1500") + SpellGroup("B", "0", "1", "200") + SpellGroup("C", "0", "1", "5000"));
  }
  // Only the empty places at the end are trimmed. A hole between two running entries would show as
  // an empty name, which is how the tests notice a list that was not closed up.
  std::vector<std::string> ActiveNames() {
    std::vector<std::string> names;
    for (std::size_t i = 1; i <= AbilitiesState::kActivePlaces; ++i) {
      names.push_back(e().abilities.ActiveCooldowns[i].Name);
    }
    while (!names.empty() && names.back().empty()) names.pop_back();
    return names;
  }
};

TEST_F(CooldownTest, BlocksForExactlyItsDurationAndEndsRightAfter) {
  AddCooldown(e(), "A");
  EXPECT_EQ(e().abilities.ActiveCooldowns[1].Duration, 1500);
  EXPECT_EQ(e().abilities.ActiveCooldowns[1].StartTime, t.platform.Now());
  t.platform.AdvanceMs(1400);
  MiseAJourCooldown(e());
  EXPECT_FALSE(CooldownDispo(e().abilities, e().logs, "A"));
  t.platform.AdvanceMs(100);  // exactly 1500 ms: still running
  MiseAJourCooldown(e());
  EXPECT_FALSE(CooldownDispo(e().abilities, e().logs, "A"));
  t.platform.AdvanceMs(1);
  EXPECT_FALSE(CooldownDispo(e().abilities, e().logs, "A"));  // only the update removes it
  MiseAJourCooldown(e());
  EXPECT_TRUE(CooldownDispo(e().abilities, e().logs, "A"));
  EXPECT_TRUE(ActiveNames().empty());
}

TEST_F(CooldownTest, ExactDurationHoldsAtAnyTimeOfDay) {
  // Day values far from the start carry more rounding; the boundary must not move.
  for (double start : {1.0, 46378.123456789, 60000.999999}) {
    t.platform.SetNow(start);
    AddCooldown(e(), "A");
    t.platform.AdvanceMs(1500);
    MiseAJourCooldown(e());
    EXPECT_FALSE(CooldownDispo(e().abilities, e().logs, "A")) << start;
    t.platform.AdvanceMs(1);
    MiseAJourCooldown(e());
    EXPECT_TRUE(CooldownDispo(e().abilities, e().logs, "A")) << start;
  }
}

TEST_F(CooldownTest, ExpiredEntriesLeaveAndTheOthersKeepTheirOrder) {
  AddCooldown(e(), "A");
  AddCooldown(e(), "B");
  AddCooldown(e(), "C");
  AddCooldown(e(), "B");
  AddCooldown(e(), "A");
  t.platform.AdvanceMs(201);
  Mark();
  MiseAJourCooldown(e());
  EXPECT_EQ(SinceMark(), std::vector<std::string>{"MiseAJourCooldown"});
  EXPECT_EQ(ActiveNames(), (std::vector<std::string>{"A", "C", "A"}));
  EXPECT_TRUE(CooldownDispo(e().abilities, e().logs, "B"));
  EXPECT_FALSE(CooldownDispo(e().abilities, e().logs, "C"));
  AddCooldown(e(), "B");  // the first free place after the running ones
  EXPECT_EQ(ActiveNames(), (std::vector<std::string>{"A", "C", "A", "B"}));
}

TEST_F(CooldownTest, TwoEntriesOfOneSpellMustBothExpire) {
  AddCooldown(e(), "A");
  t.platform.AdvanceMs(1000);
  AddCooldown(e(), "A");
  t.platform.AdvanceMs(600);  // the first has run 1600 ms, the second 600 ms
  MiseAJourCooldown(e());
  EXPECT_EQ(ActiveNames(), std::vector<std::string>{"A"});
  EXPECT_FALSE(CooldownDispo(e().abilities, e().logs, "A"));
  t.platform.AdvanceMs(901);
  MiseAJourCooldown(e());
  EXPECT_TRUE(CooldownDispo(e().abilities, e().logs, "A"));
}

TEST_F(CooldownTest, RemovingOneEndsTheNewestOfThatNameAndTheOthersMoveUp) {
  AddCooldown(e(), "A");
  const double first = t.platform.Now();
  t.platform.AdvanceMs(10);
  AddCooldown(e(), "B");
  AddCooldown(e(), "A");
  AddCooldown(e(), "C");
  RemoveCooldown(e(), "A");
  EXPECT_EQ(ActiveNames(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(e().abilities.ActiveCooldowns[1].StartTime, first);  // the older A runs on
  RemoveCooldown(e(), "A");
  EXPECT_EQ(ActiveNames(), (std::vector<std::string>{"B", "C"}));
  EXPECT_TRUE(CooldownDispo(e().abilities, e().logs, "A"));
  RemoveCooldown(e(), "A");  // none runs: nothing changes
  RemoveCooldown(e(), "");
  EXPECT_EQ(ActiveNames(), (std::vector<std::string>{"B", "C"}));
}

TEST_F(CooldownTest, AnUnknownSpellBlocksOnlyUntilTheNextUpdate) {
  AddCooldown(e(), "Inconnu");
  EXPECT_EQ(e().abilities.ActiveCooldowns[1].Duration, 0);
  EXPECT_FALSE(CooldownDispo(e().abilities, e().logs, "Inconnu"));
  t.platform.AdvanceMs(1);
  MiseAJourCooldown(e());
  EXPECT_TRUE(CooldownDispo(e().abilities, e().logs, "Inconnu"));
}

TEST_F(CooldownTest, AFullTableOverwritesItsLastPlace) {
  for (int i = 1; i <= 99; ++i) AddCooldown(e(), Cat("S", i));
  EXPECT_TRUE(e().abilities.ActiveCooldowns[100].Name.empty());
  AddCooldown(e(), "C");  // the 100th place is still free
  EXPECT_EQ(e().abilities.ActiveCooldowns[100].Name, "C");
  EXPECT_EQ(e().abilities.ActiveCooldowns[100].Duration, 5000);
  t.platform.AdvanceMs(10);
  AddCooldown(e(), "A");  // nothing is free: the newest cast takes place 100
  const TCooldown& last = e().abilities.ActiveCooldowns[100];
  EXPECT_EQ(last.Name, "A");
  EXPECT_EQ(last.Duration, 1500);
  EXPECT_EQ(last.StartTime, t.platform.Now());
  EXPECT_TRUE(CooldownDispo(e().abilities, e().logs, "C"));  // its cooldown is lost
  EXPECT_EQ(e().abilities.ActiveCooldowns[99].Name, "S99");
  EXPECT_EQ(e().abilities.ActiveCooldowns[1].Name, "S1");
  // The 99 unknown spells expire at the next update; the table closes up.
  MiseAJourCooldown(e());
  EXPECT_EQ(ActiveNames(), std::vector<std::string>{"A"});
}

TEST_F(CooldownTest, EachRoutineTracesItsName) {
  Mark();
  AddCooldown(e(), "A");
  CooldownDispo(e().abilities, e().logs, "A");
  CooldownDispo(e().abilities, e().logs, "");
  MiseAJourCooldown(e());
  EXPECT_EQ(SinceMark(),
            (std::vector<std::string>{"AddCooldown", "CooldownDispo", "CooldownDispo", "MiseAJourCooldown"}));
  EXPECT_TRUE(CooldownDispo(e().abilities, e().logs, ""));  // free places never match
}

}  // namespace
}  // namespace pellam
