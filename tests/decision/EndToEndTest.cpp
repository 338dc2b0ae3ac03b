// From the host's side: texts and records sent as coloured lines through
// SaisieInfo, orders taken from Ordre.
#include <gtest/gtest.h>

#include <algorithm>

#include "abilities/AbilitiesState.h"
#include "abilities/SpellTable.h"
#include "decision/AuraNames.h"
#include "decision/Scene.h"
#include "decision/Session.h"
#include "engine/Engine.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam::testing {
namespace {

std::string InCombat(std::string_view order) { return Framed(Cat(kStop, "|", order)); }

// A player with a full target (and a pet), standing out of combat.
void Arrive(Session& s) {
  s.Profile();
  s.Target(80);
  s.Status(s.BaseStatus());
  s.PetRecord(500);
}

void Fight(Session& s) {
  auto status = s.BaseStatus();
  status.in_combat = 1;
  s.Status(status);
}

TEST(EndToEnd, EachClassInAndOutOfCombat) {
  struct Row {
    std::string_view class_name;
    std::string out_of_combat;  // framed
    std::string in_combat;
  };
  for (const Row& r : std::vector<Row>{
           {"Démoniste"_w, Framed("C00e"), InCombat("C00'")},
           {"Prêtre"_w, Framed("S00L56-72|C01a"), InCombat("C00g")},
           {"Chasseur", Framed("C00k"), InCombat("C00\"")},
           {"Druidesse", Framed("S00L56-72|C02a"), InCombat("C01g")},
           {"Mage", Framed("C00a"), InCombat("C00-")},
           {"Chaman", Framed("C00="), InCombat("")},
       }) {
    SCOPED_TRACE(Cp1252ToUtf8(r.class_name));
    Session s(r.class_name);
    Arrive(s);
    EXPECT_EQ(s.Ordre(), r.out_of_combat);
    Fight(s);
    EXPECT_EQ(s.Ordre(), r.in_combat);
    EXPECT_EQ(s.e().decision.LootState, 1);
  }
}

TEST(EndToEnd, PriestFortitudeAuraArrivesWithTheNoBreakSpace) {
  Session s("Prêtresse"_w);
  Arrive(s);
  EXPECT_EQ(s.Ordre(), Framed("S00L56-72|C01a"));
  // The aura as the game names it; the spell's own name would not count.
  s.Text(41, kAuraRobustesse);
  s.Text(42, "Mot de pouvoir : Robustesse");
  s.Auras(Session::kMe, {42});
  EXPECT_EQ(s.Ordre(), Framed("S00L56-72|C01a"));
  s.Auras(Session::kMe, {41});
  EXPECT_EQ(s.Ordre(), Framed("S00L56-72|C01e"));
}

TEST(EndToEnd, LootSequenceThroughAllItsStates) {
  Session s("Mage");
  Arrive(s);
  Fight(s);
  EXPECT_EQ(s.Ordre(), InCombat("C00-"));
  ASSERT_EQ(s.e().decision.LootState, 1);

  // The enemy dies; the dead target stays targeted while the loot runs.
  s.t.platform.AdvanceMs(100);
  s.Target(0);
  s.Status(s.BaseStatus());
  EXPECT_EQ(s.Ordre(1000), Framed("C40;|S41S"));
  EXPECT_EQ(s.e().decision.LootState, 2);

  encoder::Inventory loot;
  loot.loot_x = 812;
  loot.loot_n = 380;  // 768 - 380 x 0.96744 = 400.37
  EXPECT_EQ(s.Ordre(), Framed("P0001"));
  s.Send(loot);  // too early: thrown away
  EXPECT_EQ(s.Ordre(), Framed("P0001"));
  EXPECT_EQ(s.Ordre(2300), Framed("P0001"));  // 4.5 s exactly: still waiting out the delay
  EXPECT_EQ(s.e().decision.LootState, 2);
  EXPECT_EQ(s.Ordre(), Framed("P0001"));
  EXPECT_EQ(s.e().decision.LootState, 3);
  EXPECT_EQ(s.Ordre(), Framed("P0001"));  // no point yet
  EXPECT_EQ(s.e().decision.LootState, 3);
  s.Send(loot);
  EXPECT_EQ(s.Ordre(), Framed("P0001"));
  EXPECT_EQ(s.e().decision.LootState, 4);
  EXPECT_EQ(s.Ordre(), Framed("S01R812-400|P0460"));
  EXPECT_EQ(s.e().decision.LootState, 0);

  // Back at rest, the dead target is dropped.
  EXPECT_EQ(s.Ordre(), Framed("S02L056-072|C03{ESC}"));
  const auto mess = s.t.FileLines("Mess.txt");
  EXPECT_NE(std::find(mess.begin(), mess.end(), "Deciblage automatique de la cible Sanglier"), mess.end());
}

TEST(EndToEnd, DeathReleaseCorpseRunAndResurrection) {
  Session s("Mage");
  s.Profile(1);
  s.Target(80);
  auto status = s.BaseStatus();
  status.corpse_x = 4100;
  status.corpse_y = 4000;
  s.Status(status);
  EXPECT_EQ(s.Ordre(), Framed("S00L513-200"));

  s.Auras(Session::kMe, {Session::kGhost});
  EXPECT_EQ(s.Ordre(), "06abcdef");  // the first walk of the run only notes the position
  EXPECT_EQ(s.Ordre(), Framed("C00{Z up}|C00{Z down}"));
  EXPECT_TRUE(s.t.Traced("MOUVEMENT"));

  status.x = 4080;
  s.Status(status);
  EXPECT_EQ(s.Ordre(), Framed(Cat(kStop, "|S10L513-200")));
  EXPECT_FALSE(s.e().world.Player()->IsDead);
  bool rez = false;
  for (const std::string& line : s.t.FileLines("Trace2.txt")) rez = rez || line.ends_with(" Rez");
  EXPECT_TRUE(rez);
  EXPECT_EQ(s.Ordre(), Framed("C00a"));  // alive again until a profile record says otherwise
}

TEST(EndToEnd, TurnRequest) {
  Session s("Guerrier");
  Arrive(s);
  auto status = s.BaseStatus();
  status.turn_requested = 1;
  s.Status(status);
  EXPECT_EQ(s.Ordre(), Framed("C00{Q up}|C00{D up}|C00{Z up}|C00{Q down}|C07{Q up}"));
  s.Status(s.BaseStatus());  // the flag stays cleared: the record never clears it, nor sets it here
  EXPECT_EQ(s.Ordre(), Framed(Cat(kStop, "|C00y")));
}

// A mage casts Trait de feu (8 s cooldown here), and the next player record
// carries the game's complaint, or none: a cast the game refused because the
// target was not in front or too close is asked for again once the complaint
// is handled; one refused out of range waits for its cooldown, as one cast.
TEST(EndToEnd, ACastRefusedForWantOfAimLeavesNoCooldownBehind) {
  struct Row {
    std::string_view what;
    void (*complaint)(encoder::PlayerStatus&);
    bool turns;                  // the complaint asks for a turn first
    std::string_view next_cast;  // the rotation's order after it
  };
  const std::string blast = "C00-", fireball = "C00'";
  for (const Row& r : std::vector<Row>{
           {"not in front", [](encoder::PlayerStatus& p) { p.turn_requested = 1; }, true, blast},
           {"too close", [](encoder::PlayerStatus& p) { p.too_close = 1; }, false, blast},
           {"out of range", [](encoder::PlayerStatus& p) { p.out_of_range = 1; }, false, fireball},
           {"cast", [](encoder::PlayerStatus&) {}, false, fireball},
       }) {
    SCOPED_TRACE(r.what);
    Session s("Mage");
    AbilitiesState& a = s.e().abilities;
    a.Cooldowns[static_cast<std::size_t>(FindCooldown(a, "Trait de feu"))].Duration = 8000;
    Arrive(s);
    Fight(s);
    EXPECT_EQ(s.Ordre(), InCombat(blast));
    s.t.platform.AdvanceMs(300);  // the game's answer
    auto status = s.BaseStatus();
    status.in_combat = 1;
    r.complaint(status);
    s.Status(status);
    if (r.turns) {
      EXPECT_EQ(s.Ordre(800), Framed(Cat(kStop, "|C00{Q down}|C07{Q up}")));
    }
    EXPECT_EQ(s.Ordre(r.turns ? 1100 : 800), InCombat(r.next_cast));
    // A complaint is about the cast before it only: the one cast since keeps its cooldown.
    Fight(s);
    EXPECT_EQ(s.Ordre(), InCombat(fireball));
  }
}

// The approach key walks her to her target, and the stop order's releases do
// not end that walk: the first order after it presses the forward key first,
// so that a spell with a cast time is not refused for walking.
TEST(EndToEnd, TheOrderAfterAnApproachEndsIt) {
  Session s("Démoniste"_w);
  Arrive(s);
  auto status = s.BaseStatus();
  status.in_combat = 1;
  status.out_of_range = 1;
  s.Status(status);
  EXPECT_EQ(s.Ordre(), InCombat("C00ù|C05t"_w));
  status.out_of_range = 0;
  s.Status(status);
  EXPECT_EQ(s.Ordre(), Framed(Cat("C00{Z down}|", kStop, "|C00'")));  // the curse, once she stands
  EXPECT_EQ(s.Ordre(), InCombat("C00'"));                             // no approach under way: the stop order alone

  // An approach after an approach is not ended before it.
  status.out_of_range = 1;
  s.Status(status);
  EXPECT_EQ(s.Ordre(), InCombat("C00ù|C05t"_w));
  s.Status(status);
  EXPECT_EQ(s.Ordre(), InCombat("C00ù|C05t"_w));
  // The fight over, the way to the corpse is hers: the loot key as it was.
  s.Target(0);
  s.Status(s.BaseStatus());
  EXPECT_EQ(s.Ordre(), Framed("C40;|S41S"));
}

// A mage with every buff, a mana gem and an untouched boar before her: her
// next order is the pull.
void ReadyToPull(Session& s) {
  AbilitiesState& a = s.e().abilities;
  a.Cooldowns[static_cast<std::size_t>(FindCooldown(a, "Explosion pyrotechnique"))].Duration = 8000;
  s.Profile();
  for (const auto& [index, aura] : std::vector<std::pair<int32_t, std::string_view>>{{50, "Intelligence des arcanes"},
                                                                                     {51, "Armure du mage"},
                                                                                     {52, "Atténuation de la magie"_w},
                                                                                     {53, "Combustion"}}) {
    s.Text(index, aura);
  }
  s.Target(80);
  s.Status(s.BaseStatus());
  s.Auras(Session::kMe, {50, 51, 52, 53});
  encoder::Inventory bag;
  bag.mana_gems = 1;
  s.Send(bag);
}

const std::string kPullOrder = Framed(Cat(kStop, "|C00\""));
const std::string kWalkToTarget = Framed("C00ù"_w);

// The player record after the pull says the game refused it out of range.
encoder::PlayerStatus RefusedOutOfRange(Session& s, encoder::PlayerStatus status) {
  status.out_of_range = 1;
  s.t.platform.AdvanceMs(300);
  s.Status(status);
  return status;
}

// The pull, refused out of range: she walks to the target.
void PullRefusedThenWalk(Session& s) {
  ReadyToPull(s);
  EXPECT_EQ(s.Ordre(), kPullOrder);
  RefusedOutOfRange(s, s.BaseStatus());
  EXPECT_EQ(s.Ordre(800), kWalkToTarget);
}

// She targets another untouched creature, under another name.
encoder::PlayerStatus TargetAnother(Session& s) {
  s.Target(80, 80, Session::kPet);
  encoder::PlayerStatus other = s.BaseStatus();
  other.target_id = Session::kPet;
  s.Status(other);
  return other;
}

// A pull the game refused out of range: its cooldown goes, she walks to the
// target and pulls again; refused again after that walk, she drops the target
// and looks for another.
TEST(EndToEnd, APullRefusedOutOfRangeWalksIntoRangeThenGivesUp) {
  Session s("Mage");
  PullRefusedThenWalk(s);
  EXPECT_EQ(s.e().decision.last_rule, "pull-approach");
  EXPECT_FALSE(s.e().world.Player()->OutOfRange);
  s.Status(s.BaseStatus());
  EXPECT_EQ(s.Ordre(), Framed(Cat("C00{Z down}|", kStop, "|C00\"")));  // its cooldown taken back
  RefusedOutOfRange(s, s.BaseStatus());
  EXPECT_EQ(s.Ordre(800), Framed("S02L056-072|C03{ESC}"));
  EXPECT_EQ(s.e().decision.last_rule, "pull-give-up");

  // A pull refused out of range on a target she did not walk to: the walk again.
  const encoder::PlayerStatus other = TargetAnother(s);
  EXPECT_EQ(s.Ordre(), kPullOrder);
  RefusedOutOfRange(s, other);
  EXPECT_EQ(s.Ordre(800), kWalkToTarget);
}

// A refusal for range is news of the decision that follows it only: when that
// decision ends another way (the target hurt by someone else, dropped), the
// next target is pulled, not walked to.
TEST(EndToEnd, ARefusalForRangeIsForgottenByTheNextDecision) {
  Session s("Mage");
  ReadyToPull(s);
  EXPECT_EQ(s.Ordre(), kPullOrder);
  s.Target(60);  // someone else's fight
  RefusedOutOfRange(s, s.BaseStatus());
  EXPECT_EQ(s.Ordre(800), Framed("S02L056-072|C03{ESC}"));
  EXPECT_EQ(s.e().decision.last_rule, "drop-hurt");

  TargetAnother(s);
  s.t.platform.AdvanceMs(8000);  // the pull's cooldown is over
  EXPECT_EQ(s.Ordre(), kPullOrder);
}

// The walk made for a pull is the creature's she walked to: once she has
// targeted none, a creature seen again in that table slot, refused once, is
// walked to as well, not given up at once.
TEST(EndToEnd, AWalkForAPullIsForgottenWithItsTarget) {
  Session s("Mage");
  PullRefusedThenWalk(s);
  s.Target(60);  // on the way, someone else hurts it
  s.Status(s.BaseStatus());
  EXPECT_EQ(s.Ordre(), Framed(Cat("C00{Z down}|", kStop, "|S02L056-072|C03{ESC}")));
  EXPECT_EQ(s.e().decision.last_rule, "drop-hurt");
  s.Target(0, 0, Session::kNoTarget);
  auto none = s.BaseStatus();
  none.target_id = Session::kNoTarget;
  s.Status(none);
  s.Ordre();  // the circuit

  s.t.platform.AdvanceMs(8000);
  s.Target(80);  // back in the slot, whole again
  s.Status(s.BaseStatus());
  EXPECT_EQ(s.Ordre(), kPullOrder);
  RefusedOutOfRange(s, s.BaseStatus());
  EXPECT_EQ(s.Ordre(800), kWalkToTarget);
}

// After the walk to a pull's target, an order out of combat that does not
// start with the stop (a buff's tap) gets it after the forward key's press:
// she would walk on otherwise.
TEST(EndToEnd, AnOrderAfterAPullsWalkReleasesTheForwardKey) {
  Session s("Mage");
  PullRefusedThenWalk(s);
  s.Status(s.BaseStatus());
  s.Auras(Session::kMe, {51, 52, 53});  // Intelligence des arcanes ran out on the way
  EXPECT_EQ(s.Ordre(), Framed(Cat("C00{Z down}|", kStop, "|C00a")));
}

TEST(EndToEnd, UntouchedTargetDroppedOnlyAfter15Seconds) {
  for (double wait : {15000.0, 15001.0}) {
    SCOPED_TRACE(wait);
    Session s("Guerrier");
    s.Profile();
    s.t.platform.AdvanceMs(2000);
    s.Target(80);  // a new creature: the target clock starts now
    s.Status(s.BaseStatus());
    const std::string order = s.Ordre(wait);
    if (wait == 15000.0) {
      EXPECT_EQ(order, Framed(Cat(kStop, "|C00y")));
    } else {
      EXPECT_EQ(order, Framed("S02L056-072|C03{ESC}"));
    }
  }
}

TEST(EndToEnd, ThrottleOf1100Ms) {
  Session s("Guerrier");
  Arrive(s);
  EXPECT_EQ(s.Ordre(1099), "06abcdef");
  EXPECT_EQ(s.Ordre(1), Framed(Cat(kStop, "|C00y")));
  EXPECT_EQ(s.Ordre(0), "06abcdef");
  EXPECT_EQ(s.Ordre(1099), "06abcdef");
  EXPECT_EQ(s.Ordre(1), Framed(Cat(kStop, "|C00y")));
}

TEST(EndToEnd, LoadingUntilThePlayerIsKnown) {
  Session s("Mage");
  EXPECT_EQ(s.Ordre(), "06abcdef");
  s.Profile();
  EXPECT_EQ(s.Ordre(), "06abcdef");  // a zone, but no player status yet
  s.Target(80);
  s.Status(s.BaseStatus());
  EXPECT_EQ(s.Ordre(), Framed("C00a"));
}

// A mage with its buffs up and nothing targeted walks the Durotar circuit,
// pressing Tab, until a boar turns up; then it pulls.
TEST(EndToEnd, WalkTheCircuitThenPull) {
  Session s("Mage");
  s.Profile();
  s.Text(50, "Intelligence des arcanes");
  s.Text(51, "Armure du mage");
  s.Text(52, "Atténuation de la magie"_w);
  s.Text(53, "Combustion");
  s.Target(0, 0, Session::kNoTarget);
  auto status = s.BaseStatus();
  status.target_id = Session::kNoTarget;
  s.Status(status);
  s.Auras(Session::kMe, {50, 51, 52, 53});
  encoder::Inventory bag;
  bag.mana_gems = 1;
  s.Send(bag);

  EXPECT_EQ(s.Ordre(), Framed("C00{TAB}"));  // the walk starts from here
  EXPECT_EQ(s.e().nav.CycleFarm[1], (TPoint{4081, 4212}));
  EXPECT_EQ(s.e().world.TargetAcquiredTime, s.e().Now());
  EXPECT_EQ(s.Ordre(), Framed("C00{Z up}|C00{Z down}|C00{TAB}"));
  EXPECT_TRUE(s.t.Traced("Depl vers 4081,4212 et Rech. cible"));

  s.Target(80);
  status.target_id = Session::kBoar;
  s.Status(status);
  EXPECT_EQ(s.Ordre(), Framed(Cat(kStop, "|C00\"")));
  EXPECT_TRUE(s.t.Traced("Amorce a l'explosion pyrotechnique"));
}

}  // namespace
}  // namespace pellam::testing
