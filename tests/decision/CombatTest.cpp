// The combat rotations, row by row: each case sets up the situation in which
// one rule is the first to apply and checks its order and label.
#include <gtest/gtest.h>

#include "abilities/SpellTable.h"
#include "decision/AuraNames.h"
#include "decision/Scene.h"
#include "support/Cp1252.h"

namespace pellam::testing {
namespace {

// A warlock whose target already carries the three damage-over-time auras.
void WarlockBase(Scene& s) {
  // The three auras keep W9, W10 and W11 quiet. The row for the curse clears all of them and still
  // expects W9, so the curse goes first when everything is missing.
  Scene::Debuff(s.target(), "Malédiction d'agonie"_w);
  Scene::Debuff(s.target(), "Corruption");
  Scene::Debuff(s.target(), "Immolation");
  // The wand rule W17 needs this flag false. With it true, a situation that fits no other rule
  // ends in combat-idle, as in the row with mana at exactly 40 %.
  s.player().Shooting = true;
}

TEST(WarlockCombat, RowsInOrder) {
  // clang-format off
  RunCombatTable("Démoniste"_w, WarlockBase, {
      {"no target: ask the pet", [](Scene& s) { s.target().Name = "PasDeCible"; }, "C00o", "W1"},
      {"healthstone gives nothing, the shadow veil follows", [](Scene& s) { s.Health(150); }, "C00à"_w, "W8"},
      {"at exactly half health: no veil", [](Scene& s) { s.Health(500); }, "C00{) down}|C01{) up}", "W12"},
      {"out of range", [](Scene& s) { s.player().OutOfRange = true; }, "C00ù|C05t"_w, "W3"},
      {"dead pet with a shard: summon",
       [](Scene& s) { s.pet().HP = 0; s.Bag(1, "Fragment d'âme"_w, 2); }, "C00g|C11h", "W4"},
      {"no pet record with a shard: summon",
       [](Scene& s) { s.NoPet(); s.Bag(1, "Fragment d'âme"_w, 1); }, "C00g|C11h", "W4"},
      {"no pet, no shard: fear", [](Scene& s) { s.pet().Name = "PasDePet"; }, "C00-", "W5"},
      {"no pet record, no shard: fear", [](Scene& s) { s.NoPet(); }, "C00-", "W5"},
      {"feared already: the rotation goes on",
       [](Scene& s) {
         s.NoPet();
         Scene::Debuff(s.target(), "Peur");
         s.Power(300);
         s.player().Shooting = false;
       },
       "C00{é down}|C01{é up}"_w, "W17"},
      {"low enemy with a dot: drain soul",
       [](Scene& s) { s.target().HP = 24; s.Bag(1, "Fragment d'âme"_w, 7); }, "C00_", "W6"},
      {"eight shards: no drain soul", [](Scene& s) { s.target().HP = 24; s.Bag(1, "Fragment d'âme"_w, 8); },
       "C00{è down}|C01{è up}"_w, "W15"},
      {"weak pet: life tap to it", [](Scene& s) { s.pet().HP = 100; s.Health(800); }, "C00p", "W7"},
      {"weak pet, player at 70 %: no tap", [](Scene& s) { s.pet().HP = 100; s.Health(700); },
       "C00{è down}|C01{è up}"_w, "W15"},
      {"curse missing", [](Scene& s) { s.target().Debuffs = {}; }, "C00'", "W9"},
      {"corruption missing",
       [](Scene& s) { s.target().Debuffs = {}; Scene::Debuff(s.target(), "Malédiction d'agonie"_w); }, "C00(", "W10"},
      {"immolation missing",
       [](Scene& s) {
         s.target().Debuffs = {};
         Scene::Debuff(s.target(), "Malédiction d'agonie"_w);
         Scene::Debuff(s.target(), "Corruption");
       },
       "C00\"", "W11"},
      {"hurt with mana: drain life", [](Scene& s) { s.Health(690); s.Power(710); }, "C00{) down}|C01{) up}", "W12"},
      {"enemy with mana: drain mana",
       [](Scene& s) { s.Power(890); s.target().Mana = 30; s.target().MaxMana = 200; },
       "C00{k down}|C01{k up}", "W13"},
      {"enemy mana of unknown maximum reads empty",
       [](Scene& s) { s.Power(890); s.target().Mana = 30; }, "C00{è down}|C01{è up}"_w, "W15"},
      {"four shards: soul fire", [](Scene& s) { s.Bag(1, "Fragment d'âme"_w, 4); }, "C00=", "W14"},
      {"four shards, enemy under 40 %", [](Scene& s) { s.Bag(1, "Fragment d'âme"_w, 4); s.target().HP = 39; },
       "C00{è down}|C01{è up}"_w, "W15"},
      {"shadow bolt needs mana above 40 %", [](Scene& s) { s.Power(400); }, "", "combat-idle"},
      {"shadow bolt needs a target above 15 %",
       [](Scene& s) { s.target().HP = 15; Scene::Debuff(s.target(), "Drain d'âme"_w); }, "", "combat-idle"},
      {"low mana, full health: life tap", [](Scene& s) { s.Power(190); s.Health(960); }, "C00ç"_w, "W16"},
      {"low mana at 95 %: no tap", [](Scene& s) { s.Power(190); s.Health(950); }, "", "combat-idle"},
      {"wand last", [](Scene& s) { s.Power(300); s.player().Shooting = false; }, "C00{é down}|C01{é up}"_w, "W17"},
      {"no mana and no wand: the melee attack",
       [](Scene& s) { s.Power(300); s.player().EquippedItems[18].Equipped = 0; }, "C00&", "W18"},
      {"no mana, no wand, the shot just asked for: the melee attack all the same",
       [](Scene& s) { s.Power(300); s.player().Shooting = false; s.player().EquippedItems[18].Equipped = 0; }, "C00&", "W18"},
  });
  // clang-format on
}

TEST(WarlockCombat, WritesBackIntoTheModel) {
  {
    SCOPED_TRACE("summon refused: the pet reads 1, so fear no longer applies and the pet looks weak");
    Scene s("Démoniste"_w);
    s.player().InCombat = true;
    WarlockBase(s);
    s.pet().HP = 0;
    s.Bag(1, "Fragment d'âme"_w, 1);
    // The refusal lets the rotation go on past W4 within the same call. The pet's health has been
    // raised from 0 to 1 all the same, so W5 no longer fits and W7 finds a pet weak enough for the
    // life tap.
    s.Refuse("Invocation d'un marcheur du vide");
    EXPECT_EQ(s.Combat(), "C00p");
    EXPECT_EQ(s.rule(), "W7");
    EXPECT_EQ(s.pet().HP, 1);
  }
  {
    SCOPED_TRACE("out of range is cleared once handled");
    Scene s("Démoniste"_w);
    s.player().InCombat = true;
    // The order is not looked at here, since the W3 row of the table checks it. What counts is
    // that the flag is reset: left true, it would present the same event to the next call.
    s.player().OutOfRange = true;
    s.Combat();
    EXPECT_FALSE(s.player().OutOfRange);
  }
  {
    SCOPED_TRACE("the shot is asked once even when refused");
    Scene s("Démoniste"_w);
    s.player().InCombat = true;
    WarlockBase(s);
    // This has to follow WarlockBase, which sets the flag to true and would keep the wand rule
    // from applying.
    s.player().Shooting = false;
    s.Power(300);
    s.Refuse("Tir");
    EXPECT_EQ(s.Combat(), "");
    EXPECT_TRUE(s.player().Shooting);
  }
}

void PriestBase(Scene& s) {
  Scene::Aura(s.player(), "Feu intérieur"_w);
  Scene::Aura(s.player(), "Mot de pouvoir : Bouclier");
  // The constant is needed because the game's name has a no-break space before the colon. The same
  // text with an ordinary blank is not recognised, as a Q6 row below checks.
  Scene::Debuff(s.target(), kAuraDouleur);
  Scene::Debuff(s.target(), "Flammes sacrées"_w);
  Scene::Debuff(s.target(), "Peste dévorante"_w);
  Scene::Debuff(s.target(), "Maléfice de faiblesse"_w);
}

TEST(PriestCombat, RowsInOrder) {
  // clang-format off
  RunCombatTable("Prêtre"_w, PriestBase, {
      {"nearly dead: scream", [](Scene& s) { s.Health(199); }, "C00-", "Q1"},
      {"inner fire missing", [](Scene& s) { s.player().Buffs = {}; }, "C00g", "Q2"},
      {"half health: heal by the missing health", [](Scene& s) { s.Health(500); }, "C00o", "Q3"},
      {"small wound at half health: lesser heal",
       [](Scene& s) { s.player().MaxHP = 300; s.player().HP = 150; }, "C00k", "Q3"},
      {"51 %: no heal", [](Scene& s) { s.Health(510); }, "C00ç"_w, "Q10"},
      {"shield missing",
       [](Scene& s) { s.player().Buffs = {}; Scene::Aura(s.player(), "Feu intérieur"_w); }, "C00{' down}|C03{' up}",
       "Q4"},
      {"weakened soul, hurt: pain suppression",
       [](Scene& s) {
         s.player().Buffs = {};
         Scene::Aura(s.player(), "Feu intérieur"_w);
         Scene::Aura(s.player(), "Ame affaiblie");
         s.Health(690);
       },
       "C00j", "Q5"},
      {"pain aura missing", [](Scene& s) { s.target().Debuffs = {}; }, "C00è"_w, "Q6"},
      {"pain aura spelt with an ordinary blank is not the game's",
       [](Scene& s) {
         s.target().Debuffs = {};
         Scene::Debuff(s.target(), "Mot de l'ombre : Douleur");
         Scene::Debuff(s.target(), "Flammes sacrées"_w);
       },
       "C00è"_w, "Q6"},
      {"holy fire missing",
       [](Scene& s) { s.target().Debuffs = {}; Scene::Debuff(s.target(), kAuraDouleur); }, "C00à"_w, "Q7"},
      {"plague for the undead",
       [](Scene& s) {
         s.player().RaceName = "Mort-vivant";
         s.target().Debuffs = {};
         Scene::Debuff(s.target(), kAuraDouleur);
         Scene::Debuff(s.target(), "Flammes sacrées"_w);
         s.Health(890);
       },
       "C00)|C09=", "Q8"},
      {"hex for the troll",
       [](Scene& s) {
         s.player().RaceName = "Troll";
         s.target().Debuffs = {};
         Scene::Debuff(s.target(), kAuraDouleur);
         Scene::Debuff(s.target(), "Flammes sacrées"_w);
         s.Health(890);
       },
       "C00=", "Q9"},
      {"mind blast with mana", [](Scene& s) { s.Power(610); }, "C00ç"_w, "Q10"},
      {"smite with mana when the blast is refused",
       [](Scene& s) { s.Power(610); s.Refuse("Attaque mentale"); }, "C00_", "Q11"},
      {"no wand: smite down to just above 25 %",
       [](Scene& s) { s.Power(251); s.player().EquippedItems[18].Equipped = 0; }, "C00_", "Q11"},
      // Nothing to cast is no reason to stand still while hit.
      {"no wand at 25 %: the shot is refused, the melee attack",
       [](Scene& s) { s.Power(250); s.player().EquippedItems[18].Equipped = 0; }, "C00&", "Q13"},
      {"the wand shooting: no melee attack, which would stop it",
       [](Scene& s) { s.Power(250); s.player().Shooting = true; }, "", "combat-idle"},
      {"wand: shoot below 60 %", [](Scene& s) { s.Power(600); }, "C00{é down}|C01{é up}"_w, "Q12"},
  });
  // clang-format on
}

TEST(PriestCombat, WandMessageAndShootingFlag) {
  Scene s("Prêtre"_w);
  s.player().InCombat = true;
  PriestBase(s);
  s.Power(500);
  EXPECT_EQ(s.Combat(), std::string("C00{é down}|C01{é up}"_w));
  EXPECT_TRUE(s.Logged("Par Défaut : tir baguette"_w));
  // PriestBase does not touch this flag; the shot order sets it, and the next call relies on it to
  // stay silent.
  EXPECT_TRUE(s.player().Shooting);
  EXPECT_EQ(s.Combat(), "");  // not toggled off by a second request
}

void HunterBase(Scene& s) {
  Scene::Debuff(s.target(), "Marque du chasseur");
  Scene::Debuff(s.target(), "Morsure de serpent");
  Scene::Aura(s.player(), "Tir rapide");
  Scene::Aura(s.pet(), "Courroux bestial");
  // Half mana is below what K9 and K13 need; their rows raise it to 71 % and 61 %.
  s.Power(500);
  // Exactly half health does not count as a fresh enemy, which keeps K10, K11 and K12 quiet; their
  // rows use 51 %. With the shooting flag also set, the base is meant to fit no rule, so a row's
  // own change decides the answer.
  s.target().HP = 50;
  s.player().Shooting = true;
}

TEST(HunterCombat, RowsInOrder) {
  // clang-format off
  RunCombatTable("Chasseur", HunterBase, {
      {"no pet: call it", [](Scene& s) { s.pet().Name = "PasDePet"; }, "C00e|C10a", "K1"},
      {"no pet record: call it", [](Scene& s) { s.NoPet(); }, "C00e|C10a", "K1"},
      {"no target: assist the pet", [](Scene& s) { s.target().Name = "PasDeCible"; }, "C00h", "K2"},
      {"out of range", [](Scene& s) { s.player().OutOfRange = true; }, "C00ù|C50t"_w, "K3"},
      {"hurt pet: mend it", [](Scene& s) { s.pet().HP = 249; }, "C00=", "K4"},
      {"pet being mended", [](Scene& s) { s.pet().HP = 249; Scene::Aura(s.pet(), "Guérison du familier"_w); }, "", "combat-idle"},
      {"hurt: feign death", [](Scene& s) { s.Health(790); }, "C00à"_w, "K5"},
      {"mark missing", [](Scene& s) { s.target().Debuffs = {}; }, "C00\"", "K6"},
      {"too close: step back, trap, strike", [](Scene& s) { s.player().TooClose = true; },
       "C00{S down}|C20{S up}|C00)|C00è"_w, "K7"},
      {"too close, the raptor's strike refused: the melee attack",
       [](Scene& s) {
         s.player().TooClose = true;
         s.Refuse("Attaque du raptor");
       },
       "C00{S down}|C20{S up}|C00)|C00&", "K7"},
      {"too close, every cast refused",
       [](Scene& s) {
         s.player().TooClose = true;
         s.Refuse("Piège d'immolation"_w);
         s.Refuse("Attaque du raptor");
         s.Refuse("Attaque Chasseur");
       },
       "C00{S down}|C20{S up}||", "K7"},
      {"sting missing",
       [](Scene& s) { s.target().Debuffs = {}; Scene::Debuff(s.target(), "Marque du chasseur"); }, "C00'", "K8"},
      {"arcane shot with mana", [](Scene& s) { s.Power(710); }, "C00(", "K9"},
      {"rapid fire on a fresh enemy", [](Scene& s) { s.player().Buffs = {}; s.target().HP = 51; }, "C00ç"_w, "K10"},
      {"bestial wrath on a fresh enemy", [](Scene& s) { s.pet().Buffs = {}; s.target().HP = 51; }, "C00-", "K11"},
      {"blood fury for the orc", [](Scene& s) { s.player().RaceName = "Orc"; s.target().HP = 51; }, "C00g", "K12"},
      {"intimidation with mana", [](Scene& s) { s.Power(610); }, "C00_", "K13"},
      {"auto shot last", [](Scene& s) { s.player().Shooting = false; }, "C00é"_w, "K14"},
      {"no bow: the melee attack", [](Scene& s) { s.player().EquippedItems[18].Equipped = 0; }, "C00&", "K15"},
  });
  // clang-format on
}

TEST(HunterCombat, FlagsAndPetWrites) {
  Scene s("Chasseur");
  s.player().InCombat = true;
  HunterBase(s);
  s.player().TooClose = true;
  s.Combat();
  EXPECT_FALSE(s.player().TooClose);
  EXPECT_TRUE(s.Logged("Gestion Trop Près"_w));

  // A pet record named "PasDePet" keeps asking: the health of 1 does not stop it.
  s.pet().Name = "PasDePet";
  s.pet().HP = 0;
  EXPECT_EQ(s.Combat(), "C00e|C10a");
  EXPECT_EQ(s.pet().HP, 1);
  // The clock moves only by hand, and the call after it brings the running cooldowns up to date.
  // Without both, the first pet call's cooldown could hide whether K1 still applies.
  s.t.platform.AdvanceMs(1100);
  MiseAJourCooldown(s.e());
  EXPECT_EQ(s.Combat(), "C00e|C10a");
}

// With the flag true G9 is skipped, which lets the last row reach melee, G10.
void MageBase(Scene& s) { s.player().Shooting = true; }

TEST(MageCombat, RowsInOrder) {
  // clang-format off
  RunCombatTable("Mage", MageBase, {
      {"hurt with mana: mana shield", [](Scene& s) { s.Health(390); s.Power(210); }, "C00_", "G1"},
      {"enemy casting: counterspell", [](Scene& s) { s.target().Casting = true; }, "C00è"_w, "G2"},
      {"enemy channelling: counterspell", [](Scene& s) { s.target().Channeling = true; }, "C00è"_w, "G2"},
      {"low mana: mana gem", [](Scene& s) { s.Power(190); }, "C00ç"_w, "G3"},
      {"nearly dead without gem: ice block",
       [](Scene& s) { s.Health(90); s.Power(190); s.Refuse("Utiliser gemme de mana"); }, "C00)", "G4"},
      {"fire bolt above 10 %", [](Scene& s) { s.target().HP = 11; }, "C00-", "G5"},
      {"fireball above 40 %", [](Scene& s) { s.Refuse("Trait de feu"); }, "C00'", "G6"},
      {"scorch on a dying enemy", [](Scene& s) { s.target().HP = 10; }, "C00(", "G7"},
      {"fireball when scorch is refused", [](Scene& s) { s.target().HP = 10; s.Refuse("Brûlure"_w); }, "C00'",
       "G8"},
      {"wand when every spell is refused",
       [](Scene& s) {
         // G9 stands behind the fire spells. Health at 10 % rules out G5 and G6, the two refusals
         // rule out G7 and G8, and the flag, true in the base, has to be cleared.
         s.target().HP = 10;
         s.Refuse("Brûlure"_w);
         s.Refuse("Boule de feu");
         s.player().Shooting = false;
       },
       "C00{é down}|C01{é up}"_w, "G9"},
      {"melee last",
       [](Scene& s) { s.target().HP = 10; s.Refuse("Brûlure"_w); s.Refuse("Boule de feu"); }, "C00&", "G10"},
  });
  // clang-format on
}

TEST(Combat, ShamanAndOtherClassesHaveNoRotation) {
  for (std::string_view cls : {std::string_view("Chaman"), std::string_view("Guerrier")}) {
    Scene s(cls);
    s.player().InCombat = true;
    EXPECT_EQ(s.Combat(), "");
    // The loot mark is set although no order came out, so it does not depend on a rule having
    // applied.
    EXPECT_EQ(s.e().decision.LootState, 1);
  }
}

TEST(Combat, JournalLineOncePerFightAndLootMark) {
  Scene s("Mage");
  s.player().InCombat = true;
  s.Combat();
  EXPECT_TRUE(s.Journaled("Combat Sanglier"));
  EXPECT_EQ(s.e().decision.LootState, 1);
  const auto lines = s.e().logs.journal().size();
  s.Combat();
  EXPECT_EQ(s.e().logs.journal().size(), lines);

  // Without an enemy record the line names the empty target.
  Scene t("Mage");
  t.player().InCombat = true;
  // The target slot is held both by the world and by the player's record, and both are emptied so
  // that they agree. A new scene is used because the first has already written its line for the
  // fight.
  t.e().world.CurrentTargetSlot = 0;
  t.player().TargetSlot = 0;
  t.Combat();
  EXPECT_TRUE(t.Journaled("Combat PasDeCible"));
}

TEST(Combat, FeigningHunterOutOfCombatGetsNothing) {
  Scene s("Chasseresse");
  // In combat this pet name would bring K1. InCombat is left unset, so the empty answer shows the
  // rotation held back while the loot mark is still set.
  s.pet().Name = "PasDePet";
  EXPECT_EQ(s.Combat(), "");
  EXPECT_EQ(s.e().decision.LootState, 1);
}

TEST(AuraNames, NoBreakSpaceBeforeTheColon) {
  // The game's aura names: the two bytes C2 A0 where a blank would be, nothing else above 7F.
  const std::string robustesse = std::string("Mot de pouvoir") + '\xC2' + '\xA0' + ": Robustesse";
  // C2 A0 is the no-break space in UTF-8; in code page 1252 it would be the single byte A0.
  const std::string douleur = std::string("Mot de l'ombre") + '\xC2' + '\xA0' + ": Douleur";
  EXPECT_EQ(kAuraRobustesse, robustesse);
  EXPECT_EQ(kAuraDouleur, douleur);
  // Sizes count bytes: 14 before the space, 2 for it and 12 after make 28. The other name is 14 +
  // 2 + 9 = 25. An ordinary blank would make each one byte shorter.
  EXPECT_EQ(kAuraRobustesse.size(), 28u);
  EXPECT_EQ(kAuraDouleur.size(), 25u);
}

}  // namespace
}  // namespace pellam::testing
