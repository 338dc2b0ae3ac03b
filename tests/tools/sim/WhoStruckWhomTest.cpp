// Who struck whom in a known fight: every blow names its attacker and its
// victim (name and id), and each change of her target is an event with the
// reason for it.
#include <gtest/gtest.h>

#include "SimFixture.h"
#include "sim/Timeline.h"

namespace pellam::sim {
namespace {

using testing::WorldRig;

// Grokmar and her pet Grikk; a boar that comes for her; her Corruption.
std::string Fight() {
  return testing::BaseScenario() +
         "[pet Grikk]\nhealth = 200\ndamage = 10\nattack_every = 1s\nspeed = 20\nat_start = yes\n"
         "[creature Boar]\nhealth = 60\ndamage = 7\nattack_every = 1s\naggro_radius = 25\nspeed = 10\n"
         "spawn = 1020 1000 0 1\n"
         "[spell Assist Pet Démoniste]\neffect = assist\n"
         "[spell Corruption]\ntarget = enemy\nrange = 30\neffect = damage 10\n"
         "[bindings]\np = Création de Pierre d'âme\n";
}

TEST(WhoStruckWhom, EveryBlowNamesItsAttackerAndItsVictim) {
  WorldRig rig(Fight());
  rig.Run(300);       // the boar comes for her, the pet for the boar
  rig.Order("C00o");  // the pet's assist: its target is hers
  rig.Run(1100);
  rig.Order("C00(");  // her Corruption on it
  rig.Run(8000);
  ASSERT_EQ(rig.log.Count(EventKind::kKill), 1);

  const Named me{"Grokmar", rig.world->character().id, false};
  const Named pet{"Grikk", rig.world->pet().id, false};
  const Named boar{"Boar 1", rig.world->creatures()[0].id, false};
  int on_her = 0, by_her = 0, by_pet = 0;
  for (const Event& e : rig.log.events) {
    if (e.kind != EventKind::kHit) continue;
    if (e.target == me) {
      EXPECT_EQ(e.by, boar);  // the boar keeps to her, whom it noticed first
      EXPECT_EQ(e.amount, 7);
      ++on_her;
    } else {
      EXPECT_EQ(e.target, boar) << e.target.name;
      EXPECT_TRUE(e.by == me || e.by == pet) << e.by.name;
      EXPECT_EQ(e.amount, 10);
      (e.by == me ? by_her : by_pet) += 1;
    }
  }
  EXPECT_GE(on_her, 2);
  EXPECT_EQ(by_her, 1);
  EXPECT_EQ(by_her + by_pet, 6);  // 60 health, 10 a blow

  // The timeline writes both sides of each blow, with their ids.
  for (const Event& e : rig.log.events) {
    if (e.kind != EventKind::kHit || !(e.target == me)) continue;
    EXPECT_EQ(TimelineLine(e), "{\"t_ms\":" + std::to_string(e.t) +
                                   ",\"event\":\"hit\",\"target\":\"Grokmar\","
                                   "\"target_id\":" +
                                   std::to_string(me.id) + ",\"by\":\"Boar 1\",\"by_id\":" + std::to_string(boar.id) +
                                   ",\"amount\":7.0}");
    break;
  }
}

TEST(WhoStruckWhom, EachChangeOfHerTargetSaysFromWhatToWhatAndWhy) {
  WorldRig rig(Fight());
  rig.Run(300);
  rig.Order("C00{TAB}");  // the target key: the boar ahead
  rig.Run(200);
  rig.Order("C00{TAB}");  // the same boar: no change
  rig.Run(200);
  rig.Order("C00{ESC}");  // the clear key
  rig.Run(200);
  rig.Order("C00o");  // the pet's assist
  rig.Run(1100);
  rig.Order("C00(");
  rig.Run(8000);           // the boar dies under the pet's blows and her spell
  rig.Order("S00L56-72");  // her own frame, before the corpse fades
  rig.Run(100);
  rig.Order("C00o");  // the pet fights nothing: the assist changes nothing
  rig.Run(1000);

  struct Change {
    std::string from, to, why;
    bool to_dead;
  };
  std::vector<Change> changes;
  for (const Event& e : rig.log.events) {
    if (e.kind == EventKind::kTargeted) changes.push_back({e.from.name, e.target.name, e.detail, e.target.dead});
  }
  const std::vector<Change> expected = {{"", "Boar 1", "target key", false},
                                        {"Boar 1", "", "clear key", false},
                                        {"", "Boar 1", "pet's assist", false},
                                        {"Boar 1", "Boar 1", "died", true},
                                        {"Boar 1", "Grokmar", "own frame", false}};
  ASSERT_EQ(changes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(changes[i].from, expected[i].from) << i;
    EXPECT_EQ(changes[i].to, expected[i].to) << i;
    EXPECT_EQ(changes[i].why, expected[i].why) << i;
    EXPECT_EQ(changes[i].to_dead, expected[i].to_dead) << i;
  }
}

TEST(WhoStruckWhom, AFadingCorpseAndHerReleaseLeaveHerWithoutATarget) {
  std::string text = testing::BaseScenario();
  text.replace(text.find("[world]\n"), 8, "[world]\ncorpse_time = 2s\n");
  WorldRig rig(text +
               "[creature Rat]\nhealth = 10\ndamage = 0\naggro_radius = 0\nspawn = 1020 1000 0 1\n"
               "[creature Raptor]\nhealth = 80\ndamage = 500\naggro_radius = 25\nspeed = 20\nspawn = 1000 1100 0 1\n"
               "[spell Corruption]\ntarget = enemy\nrange = 30\neffect = damage 10\n"
               "[bindings]\np = Création de Pierre d'âme\n");
  rig.Order("C00{TAB}|C01(");  // the rat, dead at the first spell
  rig.Run(2500);               // its corpse fades
  rig.Order("S00L56-72");      // herself
  rig.Run(100);
  rig.world->character().pos = {1000, 1080};  // within the raptor's reach
  rig.Run(1000);
  ASSERT_TRUE(rig.world->character().dead);
  rig.Order("S00L513-200");  // her spirit released
  rig.Run(100);

  std::vector<std::string> whys;
  for (const Event& e : rig.log.events) {
    if (e.kind != EventKind::kTargeted) continue;
    whys.push_back(e.detail);
    if (e.detail == "corpse gone") {
      EXPECT_EQ(e.from.name, "Rat 1");
      EXPECT_TRUE(e.from.dead);
      EXPECT_EQ(e.target.name, "");
      EXPECT_EQ(TimelineLine(e), "{\"t_ms\":" + std::to_string(e.t) +
                                     ",\"event\":\"targeted\",\"from\":\"Rat 1\","
                                     "\"from_id\":" +
                                     std::to_string(e.from.id) + ",\"from_dead\":true,\"why\":\"corpse gone\"}");
    }
    if (e.detail == "released") {
      EXPECT_EQ(e.from.name, "Grokmar");
    }
  }
  EXPECT_EQ(whys, (std::vector<std::string>{"target key", "died", "corpse gone", "own frame", "released"}));
  EXPECT_EQ(rig.world->NameOf(rig.world->character().target).name, "");
}

}  // namespace
}  // namespace pellam::sim
