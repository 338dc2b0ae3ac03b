// A fight with no enemy targeted: the rotations press the target key, after
// the rows that need no target, and turn between searches that found nothing
// fit; the warlock and the hunter ask their pet while it can assist them.
#include <gtest/gtest.h>

#include "decision/AuraNames.h"
#include "decision/Scene.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam::testing {
namespace {

constexpr std::string_view kTab = "C00{TAB}";
constexpr std::string_view kTurnAndTab = "C00{Q down}|C07{Q up}|C08{TAB}";

void NoTarget(Scene& s) { s.target().Name = "PasDeCible"; }
// Her pet fights a creature of its own; she still targets none.
void PetFights(Scene& s) {
  constexpr int32_t kPetsEnemy = 4;
  s.At(kPetsEnemy).Name = "Hyène"_w;
  s.pet().TargetSlot = kPetsEnemy;
}

TEST(TargetSearch, EachRotationPressesTheTargetKeyAfterItsRowsThatNeedNoTarget) {
  // clang-format off
  RunCombatTable("Mage", NoTarget, {
      {"no target", [](Scene&) {}, kTab, "Cible"},
      {"no target record at all", [](Scene& s) { s.player().TargetSlot = 0; }, kTab, "Cible"},
      {"targeting a member of her party", [](Scene& s) { s.target().Name = "Brakka"; s.target().PartyIndex = 1; },
       kTab, "Cible"},
      {"a mana shield comes first", [](Scene& s) { s.Health(390); }, "C00_", "G1"},
      {"so does the ice block", [](Scene& s) { s.Health(90); Scene::Aura(s.player(), "Bouclier de mana"); },
       "C00)", "G4"},
  });
  RunCombatTable("Prêtresse"_w, NoTarget, {
      {"inner fire first", [](Scene&) {}, "C00g", "Q2"},
      {"then the shield", [](Scene& s) { Scene::Aura(s.player(), "Feu intérieur"_w); }, "C00{' down}|C03{' up}", "Q4"},
      {"then the target key",
       [](Scene& s) {
         Scene::Aura(s.player(), "Feu intérieur"_w);
         Scene::Aura(s.player(), "Mot de pouvoir : Bouclier");
       },
       kTab, "Cible"},
  });
  RunCombatTable("Druidesse", [](Scene& s) { NoTarget(s); Scene::Aura(s.player(), "Emprise de la nature"); }, {
      {"caster: after the heals", [](Scene&) {}, kTab, "Cible"},
      {"caster: a heal first", [](Scene& s) { s.Health(700); }, "C01_", "N1"},
      {"cat: after its fury", [](Scene& s) { Scene::Aura(s.player(), "Forme de félin"_w); }, "C00-", "C2"},
      {"cat with its fury",
       [](Scene& s) {
         Scene::Aura(s.player(), "Forme de félin"_w);
         Scene::Aura(s.player(), "Fureur du tigre");
       },
       kTab, "Cible"},
      {"bear: after its rage", [](Scene& s) { Scene::Aura(s.player(), "Forme d'ours"); s.Refuse("Enrager"); }, kTab,
       "Cible"},
      {"moonkin: after its bark", [](Scene& s) { Scene::Aura(s.player(), "Forme de sélénien"_w); s.Health(900); },
       "C01à"_w, "X1"},
      {"moonkin", [](Scene& s) { Scene::Aura(s.player(), "Forme de sélénien"_w); }, kTab, "Cible"},
  });
  // clang-format on
}

TEST(TargetSearch, TheWarlockAndTheHunterAskTheirPetWhileItCanAssist) {
  // clang-format off
  RunCombatTable("Démoniste"_w, NoTarget, {
      {"a pet: its assist", [](Scene&) {}, "C00o", "W1"},
      {"the assist refused, the pet fighting: no search past the pet",
       [](Scene& s) { PetFights(s); s.Refuse("Assist Pet Démoniste"_w); s.Health(150); }, "C00à"_w, "W8"},
      {"the assist refused, the pet with no target: the target key",
       [](Scene& s) { s.Refuse("Assist Pet Démoniste"_w); s.Health(150); }, kTab, "Cible"},
      {"no pet: the target key", [](Scene& s) { s.NoPet(); }, kTab, "Cible"},
      {"a dead pet: the target key", [](Scene& s) { s.pet().HP = 0; }, kTab, "Cible"},
  });
  RunCombatTable("Chasseresse", NoTarget, {
      {"a pet: its assist", [](Scene&) {}, "C00h", "K2"},
      {"no pet: calling it comes first", [](Scene& s) { s.pet().Name = "PasDePet"; }, "C00e|C10a", "K1"},
      {"no pet and the call refused: the target key",
       [](Scene& s) {
         s.pet().Name = "PasDePet";
         s.Refuse("Appel/rez du familier");
       },
       kTab, "Cible"},
      {"the assist refused, the pet with no target: the target key",
       [](Scene& s) { s.Refuse("Assist Pet Chasseur"); }, kTab, "Cible"},
  });
  // clang-format on
}

// Decision after decision: the first search presses the key; while it finds
// nothing, or a creature in no fight, she turns before the next; a target in
// the fight ends the search, and the rotation takes it on.
TEST(TargetSearch, TurnsWhileTheSearchFindsNothingFitThenFights) {
  Scene s("Mage");
  s.player().InCombat = true;
  NoTarget(s);
  EXPECT_EQ(s.Cycle(), Cat(kStop, "|", kTab));
  EXPECT_EQ(s.e().world.TargetAcquiredTime, s.e().Now());  // a search, as on the circuit
  EXPECT_TRUE(s.Logged("Recherche de cible en combat"));
  EXPECT_EQ(s.Cycle(), Cat(kStop, "|", kTurnAndTab));  // nothing found

  s.target().Name = "Sanglier";  // found: a creature in no fight
  EXPECT_EQ(s.Cycle(), Cat(kStop, "|", kTurnAndTab));
  EXPECT_EQ(s.rule(), "Cible");

  s.target().InCombat = true;  // found: one in the fight
  EXPECT_EQ(s.Cycle(), Cat(kStop, "|C00-"));
  EXPECT_EQ(s.rule(), "G5");
  EXPECT_EQ(s.e().decision.combat_search_time, 0);

  // Once the search is over, the target is hers whatever its flag says.
  s.target().InCombat = false;
  EXPECT_EQ(s.Cycle(), Cat(kStop, "|C00-"));
  EXPECT_EQ(s.rule(), "G5");

  // A search long past does not turn her: the next starts with the key alone.
  NoTarget(s);
  EXPECT_EQ(s.Cycle(), Cat(kStop, "|", kTab));
  EXPECT_EQ(s.Cycle(3001), Cat(kStop, "|", kTab));
  EXPECT_EQ(s.Cycle(3000), Cat(kStop, "|", kTurnAndTab));
}

TEST(TargetSearch, NoSearchOutOfCombatNorWithATargetInTheFight) {
  {
    SCOPED_TRACE("a hunter feigning death out of combat waits");
    Scene s("Chasseur");
    NoTarget(s);
    s.NoPet();
    s.Refuse("Appel/rez du familier");
    Scene::Aura(s.player(), "Feindre la mort");
    EXPECT_EQ(s.Combat(), "");
    EXPECT_EQ(s.rule(), "feign-death");
  }
  {
    SCOPED_TRACE("a target in the fight: the rotation as it was");
    Scene s("Mage");
    s.player().InCombat = true;
    s.target().InCombat = true;
    EXPECT_EQ(s.Combat(), "C00-");
    EXPECT_EQ(s.rule(), "G5");
  }
}

}  // namespace
}  // namespace pellam::testing
