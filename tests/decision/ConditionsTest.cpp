// A rule's condition reads the facts and writes nothing but the lines of the
// queries it asks. Every condition of every class (combat rows, rows out of
// combat, the pull's rest test, the closing rows) is asked here, for players
// of every class in a range of situations, on an engine whose clock stands
// still: the world, the spell tables and the decision state (all a condition
// can see) must be as they were, and the lines it wrote must be exactly what
// the engine's logs receive when the decision asks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "abilities/AbilitiesState.h"
#include "decision/Classes.h"
#include "decision/Scene.h"
#include "decision/Situation.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam::testing {
namespace {

// One condition, named for the failure message.
struct Asked {
  std::string name;
  Condition when;
};

std::vector<Asked> EveryCondition() {
  std::vector<Asked> out;
  auto add_rows = [&](std::string_view where, std::span<const Rule> rows) {
    for (const Rule& row : rows) {
      if (row.when != nullptr) out.push_back({std::string(where) + " " + std::string(row.label), row.when});
    }
  };
  for (const ClassRules& c : ClassTable()) {
    const std::string name(c.name);
    for (const RuleList& list : c.combat) add_rows(name + ", " + std::string(list.title) + ":", list.rows);
    add_rows(name + ", out of combat:", c.out_of_combat);
    if (c.pull != nullptr) out.push_back({name + ", pull " + std::string(c.pull->label) + " rests", c.pull->rests});
  }
  add_rows("closing:", ClosingRules());
  return out;
}

struct Situation_ {
  std::string_view what;
  void (*setup)(Scene&);
};

// Situations that send the conditions down their branches: auras found and
// not, bags full and empty, pet and target present and missing.
const Situation_ kSituations[] = {
    {"in combat, with a pet and a target", [](Scene& s) { s.player().InCombat = true; }},
    {"in combat, hurt, afflicted target, stones and shards, flags set",
     [](Scene& s) {
       TCreature& p = s.player();
       p.InCombat = true;
       p.OutOfRange = p.TooClose = true;
       s.Health(300);
       s.Power(150);
       Scene::Aura(p, "Forme de félin"_w);
       Scene::Aura(p, "Feu intérieur"_w);
       Scene::Debuff(s.target(), "Corruption");
       Scene::Debuff(s.target(), "Malédiction d'agonie"_w);
       Scene::Aura(s.target(), "Corruption");  // found twice: the buff's line, then the debuff's
       s.target().HP = 20;
       s.target().Casting = true;
       s.target().InCombat = true;
       Scene::Aura(s.pet(), "Guérison du familier"_w);
       s.pet().HP = 100;
       s.Bag(1, "Fragment d'âme"_w, 5);
       s.Bag(2, "Pierre de soins", 1);
       s.e().decision.combat_search_time = s.e().Now() - 1000 / kMsPerDay;
       s.e().abilities.FormChangeTime = p.LastUpdate + 1;
     }},
    {"in combat, no pet and no target",
     [](Scene& s) {
       s.player().InCombat = true;
       s.NoPet();
       s.player().TargetSlot = 0;
       s.e().world.CurrentTargetSlot = 0;
     }},
    {"out of combat, eating and drinking, a dead pet",
     [](Scene& s) {
       Scene::Aura(s.player(), "Nourriture");
       Scene::Aura(s.player(), "Boisson");
       s.Health(600);
       s.Power(500);
       s.pet().HP = 0;
     }},
    {"out of combat, in a group, the target key's target untouched",
     [](Scene& s) {
       s.player().PartyIndex = 1;
       TCreature& member = s.At(4);
       member.Id = 4;
       member.Name = "Brakka";
       member.PartyIndex = 2;
       s.Power(950);
       s.Bag(60, "Gemme de mana", 1);  // beyond the 50 places that count
       s.Refuse("Innervation");
     }},
};

// The state a condition can see.
struct Seen {
  World world;
  AbilitiesState abilities;
  DecisionState decision;
};

bool Unchanged(const Engine& e, const Seen& before) {
  return e.world == before.world && e.abilities == before.abilities && e.decision == before.decision;
}

std::vector<std::string> Lines(const Logs& logs) { return {logs.lines().begin(), logs.lines().end()}; }

// The last `n` lines of the shared trace and message list (its limits drop
// old lines from the front, never the newest).
std::vector<std::string> Newest(const Logs& logs, std::size_t n) {
  const LogLines& lines = logs.lines();
  return {lines.end() - static_cast<std::ptrdiff_t>(std::min(n, lines.size())), lines.end()};
}

// Asks every condition twice: into a journal of its own, when the engine's
// logs must not change either, then into the engine's logs as a decision
// asks it, when they must gain exactly the journal's lines. Both times give
// the same answer. With `each`, the engine is compared after every
// condition (slow: to name the one that changed it).
void AskAll(Scene& scene, const std::vector<Asked>& conditions, const Seen& before, bool each) {
  Engine& e = scene.e();
  Situation s(e);
  for (const Asked& asked : conditions) {
    SCOPED_TRACE(asked.name);
    const std::size_t logged = e.logs.lines_logged();
    const std::string tooltip = e.logs.tooltip_text();
    Logs journal(scene.t.platform);
    const bool answer = asked.when(s, journal);
    ASSERT_EQ(e.logs.lines_logged(), logged) << "the condition wrote to the logs past its journal";
    ASSERT_EQ(e.logs.tooltip_text(), tooltip);

    EXPECT_EQ(asked.when(s, s.log), answer);
    EXPECT_EQ(e.logs.lines_logged() - logged, journal.lines_logged());
    EXPECT_EQ(Newest(e.logs, journal.lines_logged()), Lines(journal));
    if (!journal.tooltip_text().empty()) {
      EXPECT_EQ(e.logs.tooltip_text(), journal.tooltip_text());
    }
    if (each) {
      ASSERT_TRUE(Unchanged(e, before)) << "the condition changed the engine";
    }
  }
}

TEST(Conditions, ReadTheFactsAndWriteOnlyTheirQueriesLines) {
  const std::vector<Asked> conditions = EveryCondition();
  ASSERT_GT(conditions.size(), 100u);
  std::vector<std::string_view> classes;
  for (const ClassRules& c : ClassTable()) classes.push_back(c.name);
  classes.push_back("Guerrier");  // a class the library does not play

  for (const std::string_view class_name : classes) {
    for (const Situation_& situation : kSituations) {
      SCOPED_TRACE(std::string(class_name) + ", " + std::string(situation.what));
      Scene scene(class_name);
      situation.setup(scene);
      const Seen before{scene.e().world, scene.e().abilities, scene.e().decision};
      AskAll(scene, conditions, before, false);
      if (!Unchanged(scene.e(), before)) {
        ADD_FAILURE() << "a condition changed the engine";
        AskAll(scene, conditions, before, true);
      }
    }
  }
}

// The journal receives the lines in the order the condition asks its
// queries, trace lines and status messages alike.
TEST(Conditions, TheJournalHoldsEachQuerysLinesInTheOrderAsked) {
  Scene scene("Démoniste"_w);
  scene.NoPet();
  scene.player().InCombat = true;
  Situation s(scene.e());
  const Rule* fear = nullptr;
  for (const Rule& row : ClassTable()[0].combat[0].rows) {
    if (row.label == "W5") fear = &row;
  }
  ASSERT_NE(fear, nullptr);
  Logs journal(scene.t.platform);
  EXPECT_TRUE(fear->when(s, journal));
  const std::string count = Cat("0 ", "Fragment d'âme"_w);
  EXPECT_EQ(Lines(journal), (std::vector<std::string>{"CountSacADosItem", count, "ChercheBuff"}));
  EXPECT_EQ(journal.tooltip_text(), Cat(count.size(), " ", count)) << "the message is the tooltip text";
}

}  // namespace
}  // namespace pellam::testing
