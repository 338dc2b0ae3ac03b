// Out of combat: after the loot sequence and the rest gate, the class's rows
// (buffs, pet care, consumables, then rest or pull), then drink, eat or the
// macro key for every class.
#include "decision/OutOfCombat.h"

#include "abilities/AbilitiesState.h"
#include "abilities/Availability.h"
#include "abilities/Queries.h"
#include "abilities/SpellTable.h"
#include "decision/AuraNames.h"
#include "decision/Cycle.h"
#include "decision/LootDeath.h"
#include "decision/Outcomes.h"
#include "decision/Situation.h"
#include "engine/Engine.h"
#include "navigation/FarmCircuit.h"
#include "navigation/MovementOrders.h"
#include "platform/Clock.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
namespace {

// A loot sequence that runs its full course has already held the cycle for more than 4500 ms in
// its waiting step. The pause therefore matters when LootState was reset early, as GestionLoot
// does for a dead player.
constexpr double kLootPauseMs = 4000.0;  // no pull until the last loot start is this old
constexpr std::string_view kWaitMessage = "On attend full health et mana";

bool InAnimalForm(const Facts& f, QueryLog log) {
  return f.Has(log, "Forme d'ours redoutable") || f.Has(log, "Forme d'ours") || f.Has(log, "Forme de félin"_w);
}

// Leaves an animal or the moonkin shape (PrendreFormeHumaine), the stop order
// first: out of combat nothing else releases the walk, and the shape's key
// alone would leave her walking on.
void LeaveShape(Situation& s, std::string& order) {
  PrendreFormeHumaine(s.e, order);
  if (!order.empty()) order = Cat(Mouvement_Stop(s.e), "|", order);
}

// The game refused the class's pull out of range (the player record after it
// said so).
bool PullRefusedForRange(const Facts& f, const Pull& pull) {
  const std::string& refused = f.abilities.range_refused;
  if (refused.empty()) return false;
  for (const std::string_view spell : pull.spells) {
    if (spell == refused) return true;
  }
  return false;
}

// Rest until healthy, walk the circuit looking for a target, or pull it, as
// the player's class does.
void RestAndPull(Situation& s, const Pull& pull, std::string& order) {
  Engine& e = s.e;
  if (pull.rests(s, s.log)) {
    Decided(e, outcome::kRest);
    e.logs.LogMessage(kWaitMessage);
    return;
  }
  if (ElapsedMs(e.Now(), e.decision.LootStartTime) <= kLootPauseMs) {
    Decided(e, outcome::kLootPause);
    e.logs.LogMessage(kWaitMessage);
    return;
  }
  // The walk made for a pull belongs to the creature she then targeted: once
  // she targets another, or none, its table slot may come to hold another.
  if (e.decision.pull_approach_slot != s.player.TargetSlot) e.decision.pull_approach_slot = 0;
  if (!HasTarget(e.world, e.logs, e.world.PlayerSlot)) {
    CodeDeDeplacement(e, order);
    // Without a circuit the walk has no destination and the character stands.
    const bool stands = e.nav.FarmDestX == 0 || e.nav.FarmDestY == 0;
    Decided(e, stands ? outcome::kNoCircuit : outcome::kCircuit);
    return;
  }
  if (pull.prepare != nullptr) {
    pull.prepare(s, order);
    if (!order.empty()) {
      Decided(e, {pull.label, pull.reason});
      return;
    }
  }
  if (s.T() >= 1.0 && PullRefusedForRange(s, pull)) {
    // The pull never happened: its cooldown goes, and she walks into range,
    // or, refused again after that walk, looks for another target.
    RemoveCooldown(e, e.abilities.range_refused);
    e.abilities.range_refused.clear();
    s.PlayerRecord().OutOfRange = false;
    if (e.decision.pull_approach_slot == s.player.TargetSlot) {
      e.decision.pull_approach_slot = 0;
      Deciblage(e, order);
      Decided(e, outcome::kPullGiveUp);
    } else {
      order = std::string("C00ù"_w);  // walks her to her target
      e.decision.pull_approaching = true;
      e.decision.pull_approach_slot = s.player.TargetSlot;
      Decided(e, outcome::kPullApproach);
    }
    return;
  }
  if (s.T() >= 1.0) {
    order = pull.opening(s);
    Decided(e, {pull.label, pull.reason});
  } else if (pull.drops_hurt_target) {
    Deciblage(e, order);  // someone else's fight: look elsewhere
    Decided(e, outcome::kDropHurt);
  } else {
    Decided(e, outcome::kKeepHurt);
  }
}

// Says when GroupBuff must leave a shape before the spell. kAlways makes the attempt in the
// moonkin shape too, which kIfAnimal does not count, and kNone is for a class without shapes.
enum class FormStep { kNone, kAlways, kIfAnimal };

// Buff the first member who lacks the aura: a click on their frame, then the spell.
void GroupBuff(Situation& s, std::string_view aura, std::string_view spell, int32_t delay, FormStep form,
               std::string& order) {
  const int32_t member = ChercheMembreSansBuff(s.e, aura);
  if (member == 0 || !PossibleToLaunch(s.world, s.abilities, s.log, spell) || !(s.M() > 0.8)) return;
  std::string click;
  ClicMembreGroupe(s.e, member, click);
  if (click.empty()) return;  // no frame known for that member
  if (form == FormStep::kAlways || (form == FormStep::kIfAnimal && InAnimalForm(s, s.log))) {
    LeaveShape(s, order);
    if (!order.empty()) return;
  }
  order = Cat(click, "|", s.CastOrder(spell, delay));
}

// Leaves an animal form first; the spell comes on a later cycle then.
void LeaveFormThenCast(Situation& s, std::string_view spell, bool only_if_animal, std::string& order) {
  if (!only_if_animal || InAnimalForm(s, s.log)) {
    LeaveShape(s, order);
    if (!order.empty()) return;
  }
  s.Cast(spell, order);
}

// Mage armour by level.
std::string_view MageArmour(int32_t level) {
  // The ranges meet without a gap: 29 still gives Armure de givre, 30 gives Armure de glace, 34
  // gives Armure du mage. A level of 0 or above 70 gives an empty name, which M2 tests before
  // casting.
  if (level >= 1 && level <= 29) return "Armure de givre";
  if (level >= 30 && level <= 33) return "Armure de glace";
  if (level >= 34 && level <= 70) return "Armure du mage";
  return {};
}

// clang-format off
const Rule kWarlock[] = {
    {"D1", "health at 90 % or more and mana at 80 % or less", {"Connexion"}, {},
     [](const Facts& f, QueryLog) { return f.H() >= 0.9 && f.M() <= 0.8; },
     [](Situation& s, std::string& o) { s.Cast("Connexion", o); }},
    {"D2", "no pet, and a soul shard to summon the voidwalker", {"Invocation d'un marcheur du vide"}, {},
     [](const Facts& f, QueryLog log) {
       return (f.PetSlot() == 0 || f.Pet().HP <= 0) && f.Count(log, "Fragment d'âme"_w) > 0;
     },
     [](Situation& s, std::string& o) { s.Cast("Invocation d'un marcheur du vide", o); }},
    {"D3", "a pet, and the player lacks Lien spirituel", {"Lien spirituel"}, {},
     [](const Facts& f, QueryLog log) {
       return f.PetSlot() != 0 && f.Pet().Name != "PasDePet" && !f.Has(log, "Lien spirituel");
     },
     [](Situation& s, std::string& o) { s.Cast("Lien spirituel", o); }},
    {"D4", "the pet under 80 % and neither casting nor channelling", {"Consumer les ombres"}, {},
     [](const Facts& f, QueryLog) {
       const TCreature& pet = f.Pet();
       return f.PetSlot() != 0 && pet.HP < 0.8 * pet.MaxHP && !pet.Casting && !pet.Channeling;
     },
     [](Situation& s, std::string& o) { s.Cast("Consumer les ombres", o); }},
    {"D5", "no Résurrection de Pierre d'âme: use a soulstone, or make one from 8 soul shards"_w, {"Création de Pierre d'âme"_w}, {"Pierre d'âme"_w},
     [](const Facts& f, QueryLog log) { return !f.Has(log, "Résurrection de Pierre d'âme"_w); },
     [](Situation& s, std::string& o) {
       if (s.Count(s.log, "Pierre d'âme"_w) > 0) {
         s.e.logs.LogMessage("Utilisation pierre d'âme"_w);
         UseInventoryItem(s.e, "Pierre d'âme"_w, o);
       } else if (s.Count(s.log, "Fragment d'âme"_w) > 7) {
         s.Cast("Création de Pierre d'âme"_w, o);
       }
     }},
    {"D6", "no healthstone, and 8 soul shards or more to make one", {"Création de Pierre de soins"_w}, {},
     [](const Facts& f, QueryLog log) {
       return f.Count(log, "Pierre de soins") == 0 && f.Count(log, "Fragment d'âme"_w) > 7;
     },
     [](Situation& s, std::string& o) { s.Cast("Création de Pierre de soins"_w, o); }},
    {"D7", "the player lacks Armure démoniaque, mana over 50 %"_w, {"Armure démoniaque"_w}, {},
     [](const Facts& f, QueryLog log) { return !f.Has(log, "Armure démoniaque"_w) && f.M() > 0.5; },
     [](Situation& s, std::string& o) { s.Cast("Armure démoniaque"_w, o); }},
    {"D8", "the player lacks Respiration interminable", {"Respiration interminable"}, {},
     [](const Facts& f, QueryLog log) { return !f.Has(log, "Respiration interminable"); },
     [](Situation& s, std::string& o) { s.Cast("Respiration interminable", o); }},
    {"D9", "the player lacks Détection de l'invisibilité, mana over 80 %"_w, {"Détection de l'invisibilité"_w}, {},
     [](const Facts& f, QueryLog log) { return !f.Has(log, "Détection de l'invisibilité"_w) && f.M() > 0.8; },
     [](Situation& s, std::string& o) { s.Cast("Détection de l'invisibilité"_w, o); }},
};

const Rule kShaman[] = {
    {"C1", "health at 80 % or less", {"Vague de soins"}, {},
     [](const Facts& f, QueryLog) { return f.H() <= 0.8; },
     [](Situation& s, std::string& o) { s.Cast("Vague de soins", o); }},
    {"C2", "the player lacks Croque-Roc", {"Arme Croque-roc"}, {},
     [](const Facts& f, QueryLog log) { return !f.Has(log, "Croque-Roc"); },
     [](Situation& s, std::string& o) { s.Cast("Arme Croque-roc", o); }},
};

const Rule kPriest[] = {
    {"P1", "health at 50 % or less", {"Soins supérieurs"_w}, {},
     [](const Facts& f, QueryLog) { return f.H() <= 0.5; },
     [](Situation& s, std::string& o) { s.Cast("Soins supérieurs"_w, o); }},
    {"P2", "health at 80 % or less", {"Soins"}, {},
     [](const Facts& f, QueryLog) { return f.H() <= 0.8; }, [](Situation& s, std::string& o) { s.Cast("Soins", o); }},
    {"P3", "someone of the group lacks Mot de pouvoir : Robustesse, mana over 80 %", {"Mot de pouvoir : Robustesse"}, {},
     nullptr,
     [](Situation& s, std::string& o) {
       // The aura searched for comes from kAuraRobustesse and not from the spell's name, unlike
       // the other group rows.
       GroupBuff(s, kAuraRobustesse, "Mot de pouvoir : Robustesse", 1, FormStep::kNone, o);
     }},
    {"P4", "someone of the group lacks Esprit divin, mana over 80 %", {"Esprit divin"}, {},
     nullptr,
     [](Situation& s, std::string& o) { GroupBuff(s, "Esprit divin", "Esprit divin", 1, FormStep::kNone, o); }},
    {"P5", "the player lacks Feu intérieur"_w, {"Feu intérieur"_w}, {},
     [](const Facts& f, QueryLog log) { return !f.Has(log, "Feu intérieur"_w); },
     [](Situation& s, std::string& o) { s.Cast("Feu intérieur"_w, o); }},
    {"P6", "someone of the group lacks Protection contre l'Ombre, mana over 80 %", {"Protection contre l'Ombre"}, {},
     nullptr,
     [](Situation& s, std::string& o) {
       GroupBuff(s, "Protection contre l'Ombre", "Protection contre l'Ombre", 0, FormStep::kNone, o);
     }},
    {"P7", "a Troll without Garde de l'ombre, mana over 80 %", {"Garde de l'ombre"}, {},
     [](const Facts& f, QueryLog log) { return !f.Has(log, "Garde de l'ombre") && f.M() > 0.8; },
     [](Situation& s, std::string& o) { s.Cast("Garde de l'ombre", o); }, "Troll"},
    {"P8", "a Mort-vivant without Toucher de faiblesse, mana over 80 %", {"Toucher de faiblesse"}, {},
     [](const Facts& f, QueryLog log) { return !f.Has(log, "Toucher de faiblesse") && f.M() > 0.8; },
     [](Situation& s, std::string& o) { s.Cast("Toucher de faiblesse", o); }, "Mort-vivant"},
};

const Rule kHunter[] = {
    {"H1", "the pet is dead or missing: call or revive it", {"Appel/rez du familier"}, {},
     [](const Facts& f, QueryLog) { return f.Pet().HP <= 0; },
     [](Situation& s, std::string& o) {
       s.Cast("Appel/rez du familier", o);
       // The call is noted whether or not the cast gave an order.
       s.MarkPetCalled();
     }},
    {"H2", "the pet under 70 % and not being mended", {"Guérison du familier"_w}, {},
     [](const Facts& f, QueryLog log) {
       return f.Pet().HP < 0.7 * f.Pet().MaxHP && !f.PetHas(log, "Guérison du familier"_w);
     },
     [](Situation& s, std::string& o) { s.Cast("Guérison du familier"_w, o); }},
    {"H3", "the pet is unhappy and not being fed", {"Nourrir le familier"}, {},
     [](const Facts& f, QueryLog log) {
       return f.Pet().PetHappiness < 3 && !f.PetHas(log, "Effet Nourrir le familier");
     },
     [](Situation& s, std::string& o) { s.Cast("Nourrir le familier", o); }},
    {"H4", "the player lacks Aspect du faucon", {"Aspect du faucon"}, {},
     [](const Facts& f, QueryLog log) { return !f.Has(log, "Aspect du faucon"); },
     [](Situation& s, std::string& o) { s.Cast("Aspect du faucon", o); }},
};

const Rule kDruid[] = {
    {"R1", "health at 70 % or less and no Récupération: leave the shape first"_w, {"Forme d'ours off", "Forme de félin off"_w, "Forme de sélénien off"_w, "Récupération"_w}, {},
     [](const Facts& f, QueryLog log) { return f.H() <= 0.7 && !f.Has(log, "Récupération"_w); },
     [](Situation& s, std::string& o) { LeaveFormThenCast(s, "Récupération"_w, false, o); }},
    {"R2", "health at 50 % or less: leave the shape first", {"Forme d'ours off", "Forme de félin off"_w, "Forme de sélénien off"_w, "Toucher guérisseur"_w}, {},
     [](const Facts& f, QueryLog) { return f.H() <= 0.5; },
     [](Situation& s, std::string& o) { LeaveFormThenCast(s, "Toucher guérisseur"_w, false, o); }},
    {"R3", "someone of the group lacks Marque du fauve, mana over 80 %: leave the shape first", {"Forme d'ours off", "Forme de félin off"_w, "Forme de sélénien off"_w, "Marque du fauve"}, {},
     nullptr,
     [](Situation& s, std::string& o) { GroupBuff(s, "Marque du fauve", "Marque du fauve", 1, FormStep::kAlways, o); }},
    {"R4", "someone of the group lacks Epines, mana over 80 %: leave an animal shape first", {"Forme d'ours off", "Forme de félin off"_w, "Forme de sélénien off"_w, "Epines"}, {},
     nullptr,
     [](Situation& s, std::string& o) { GroupBuff(s, "Epines", "Epines", 1, FormStep::kIfAnimal, o); }},
    {"R5", "no Innervation and mana under 50 %: leave an animal shape first", {"Forme d'ours off", "Forme de félin off"_w, "Forme de sélénien off"_w, "Innervation"}, {},
     [](const Facts& f, QueryLog log) {
       return !f.Has(log, "Innervation") && PossibleToLaunch(f.world, f.abilities, log, "Innervation") && f.M() < 0.5;
     },
     [](Situation& s, std::string& o) { LeaveFormThenCast(s, "Innervation", true, o); }},
};

const Rule kMage[] = {
    {"M1", "the player lacks Intelligence des arcanes, mana over 80 %", {"Intelligence des arcanes"}, {},
     [](const Facts& f, QueryLog log) { return !f.Has(log, "Intelligence des arcanes") && f.M() > 0.8; },
     [](Situation& s, std::string& o) { s.Cast("Intelligence des arcanes", o); }},
    {"M2", "mana over 80 % and the player lacks the armour of its level", {"Armure de givre", "Armure de glace", "Armure du mage"}, {},
     [](const Facts& f, QueryLog) { return f.M() > 0.8; },
     [](Situation& s, std::string& o) {
       const std::string_view armour = MageArmour(s.player.Level);
       if (!armour.empty() && !s.Has(s.log, armour)) s.Cast(armour, o);
     }},
    {"M3", "the player lacks Atténuation de la magie, mana over 80 %"_w, {"Atténuation de la magie"_w}, {},
     [](const Facts& f, QueryLog log) { return !f.Has(log, "Atténuation de la magie"_w) && f.M() > 0.8; },
     [](Situation& s, std::string& o) { s.Cast("Atténuation de la magie"_w, o); }},
    {"M4", "the player lacks Combustion, mana over 80 %", {"Combustion"}, {},
     [](const Facts& f, QueryLog log) { return !f.Has(log, "Combustion") && f.M() > 0.8; },
     [](Situation& s, std::string& o) { s.Cast("Combustion", o); }},
    {"M5", "mana under 50 % and no Evocation", {"Evocation"}, {},
     [](const Facts& f, QueryLog log) { return !f.Has(log, "Evocation") && f.M() < 0.5; },
     [](Situation& s, std::string& o) { s.Cast("Evocation", o); }},
    {"M6", "no Gemme de mana in the bags", {"Invocation d'une gemme de mana"}, {},
     [](const Facts& f, QueryLog log) { return f.Count(log, "Gemme de mana") == 0; },
     [](Situation& s, std::string& o) { s.Cast("Invocation d'une gemme de mana", o); }},
};

// Drink, eat, or the miscellaneous macro key; for every class.
const Rule kClosing[] = {
    {"Boire", "a mana bar under 70 % (a mage's: under 90 %) and not drinking yet", {"Boire eau"}, {},
     [](const Facts& f, QueryLog log) {
       // Drinking fills mana: with another bar (a shape's energy or rage) it
       // is refused, and its long cooldown would start for nothing.
       return f.player.PowerType == 0 && !EnTrainDeBoire(f.world, log) &&
              (f.M() < 0.7 || (f.M() < 0.9 && f.player.ClassName == "Mage"));
     },
     [](Situation& s, std::string& o) { s.Cast("Boire eau", o); }},
    {"Manger", "health under 70 % and not eating yet", {"Manger nourriture"}, {},
     [](const Facts& f, QueryLog log) { return !EnTrainDeManger(f.world, log) && f.H() < 0.7; },
     [](Situation& s, std::string& o) { s.Cast("Manger nourriture", o); }},
    {"Macros", "nothing else to do: the miscellaneous macro key", {"Macros diverses"}, {},
     nullptr, [](Situation& s, std::string& o) { s.Cast("Macros diverses", o); }},
};
// clang-format on

}  // namespace

// These spans view the arrays above without copying them. With constinit they are set up before
// any dynamic initialisation, so tables in other source files can refer to them whatever the
// start-up order.
constinit const std::span<const Rule> kWarlockOutOfCombat = kWarlock;
constinit const std::span<const Rule> kShamanOutOfCombat = kShaman;
constinit const std::span<const Rule> kPriestOutOfCombat = kPriest;
constinit const std::span<const Rule> kHunterOutOfCombat = kHunter;
constinit const std::span<const Rule> kDruidOutOfCombat = kDruid;
constinit const std::span<const Rule> kMageOutOfCombat = kMage;
constinit const std::span<const Rule> kClosingOutOfCombat = kClosing;

// How each class rests and opens a fight (RestAndPull), after its rows.
constinit const Pull kWarlockPull{
    "D10",
    "an untouched target: send the pet, or open with Malédiction d'agonie without it"_w,
    {"Malédiction d'agonie"_w},
    [](const Facts& f, QueryLog log) {
      return f.H() <= 0.9 || f.M() <= 0.9 || (f.P() <= 0.8 && f.Count(log, "Fragment d'âme"_w) != 0);
    },
    nullptr,
    [](Situation& s) {
      Engine& e = s.e;
      // A pet with exactly 1 health counts as unavailable here, and the warlock then opens the
      // fight alone.
      if (s.Pet().HP > 1) {
        e.logs.LogMessage("Lancement pet");
        return Cat(Mouvement_Stop(e), "|C00t");
      }
      e.logs.LogMessage("Intro sans démon dispo"_w);
      // Stored first because C++ does not fix the order in which function arguments are evaluated.
      // This way the stop is always worked out before CastOrder runs.
      const std::string stop = Mouvement_Stop(e);
      return Cat(stop, "|", s.CastOrder("Malédiction d'agonie"_w));
    },
    false,  // a hurt target stays targeted
};

constinit const Pull kPriestPull{
    "P9",
    "an untouched target: open with the wand, or with Châtiment without one"_w,
    {"Tir", "Châtiment"_w},
    [](const Facts& f, QueryLog) { return f.H() <= 0.9 || f.M() <= 0.8; },
    nullptr,
    [](Situation& s) {
      const std::string stop = Mouvement_Stop(s.e);
      return Cat(stop, "|", s.CastOrder(s.WandEquipped() ? "Tir" : "Châtiment"_w));
    },
    true,
};

constinit const Pull kHunterPull{
    "H5",
    "an untouched target: Marque du chasseur, then send the pet",
    {"Marque du chasseur"},
    [](const Facts& f, QueryLog) { return f.H() <= 0.8 || f.M() <= 0.5 || f.P() <= 0.8; },
    nullptr,
    [](Situation& s) {
      s.e.logs.LogMessage("Lancement pet");
      const std::string stop = Mouvement_Stop(s.e);
      // The mark stands before the pet's command in the one order, so the target is marked before
      // the pet is sent.
      return Cat(stop, "|", s.CastOrder("Marque du chasseur"), "|C02t");
    },
    true,
};

constinit const Pull kDruidPull{
    "R6",
    "an untouched target: leave an animal shape, then open with Sarments",
    {"Forme d'ours off", "Forme de félin off"_w, "Forme de sélénien off"_w, "Sarments"},
    [](const Facts& f, QueryLog) { return f.H() <= 0.9 || (f.M() <= 0.9 && f.player.PowerType != 1); },
    // An animal shape is left first; the pull comes on a later cycle then.
    [](Situation& s, std::string& o) {
      if (InAnimalForm(s, s.log)) LeaveShape(s, o);
    },
    [](Situation& s) {
      const std::string stop = Mouvement_Stop(s.e);
      return Cat(stop, "|", s.CastOrder("Sarments", 10));
    },
    true,
};

constinit const Pull kMagePull{
    "M7",
    "an untouched target: Explosion pyrotechnique, or Boule de feu before its level",
    {"Explosion pyrotechnique", "Boule de feu"},
    [](const Facts& f, QueryLog) { return f.H() <= 0.9 || f.M() <= 0.9; },
    [](Situation& s, std::string&) { s.e.logs.LogMessage("Amorce a l'explosion pyrotechnique"); },
    [](Situation& s) {
      const std::string stop = Mouvement_Stop(s.e);
      const bool pyro = CanCastSpell(s.world, s.abilities, s.log, "Explosion pyrotechnique");
      return Cat(stop, "|", s.CastOrder(pyro ? "Explosion pyrotechnique" : "Boule de feu"));
    },
    true,
};

void GestionHorsCombat(Engine& e, std::string& order) {
  e.logs.Trace("GestionHorsCombat");
  Decided(e, outcome::kIdle);
  if (e.world.Player() == nullptr) return;

  GestionLoot(e, order);  // records its own step
  if (!order.empty()) return;

  Situation s(e);
  // A character still eating or drinking keeps at it until full.
  const bool resting =
      (EnTrainDeManger(e.world, e.logs) || EnTrainDeBoire(e.world, e.logs)) && !VieEtManaAuMax(e.world, e.logs);
  const ClassRules* rules = ClassOf(s.player);
  if (resting) {
    Decided(e, outcome::kEatingDrinking);
  } else if (rules != nullptr) {
    if (RunRules(s, rules->out_of_combat, order)) return;
    if (rules->pull != nullptr) {
      RestAndPull(s, *rules->pull, order);
      if (!order.empty()) return;
    }
  }
  RunRules(s, kClosing, order);
}

void ClicMembreGroupe(Engine& e, int32_t slot, std::string& order) {
  e.logs.Trace("ClicMembreGroupe");
  // Cleared first, so an empty result reliably means no frame, which GroupBuff relies on.
  order.clear();
  const TCreature* member = e.world.At(slot);
  if (member == nullptr) return;
  if (slot == e.world.PlayerSlot) {
    order = "S00L56-72";
  } else if (member->PartyIndex >= 1 && member->PartyIndex <= 5) {
    // The frames stand 34 apart: PartyIndex 1 gives S00L167-168, 2 gives S00L167-202 and 5 gives
    // S00L167-304. An index outside 1 to 5 leaves the order empty.
    order = Cat("S00L", 167, "-", 134 + 34 * member->PartyIndex);
  }
}

int32_t ChercheMembreSansBuff(Engine& e, std::string_view aura) {
  e.logs.Trace("ChercheMembreSansBuff");
  const TCreature* player = e.world.Player();
  if (player == nullptr) return 0;
  if (player->PartyIndex == 0) {
    return ChercheBuff(e.world, e.logs, e.world.PlayerSlot, aura) ? 0 : e.world.PlayerSlot;
  }
  for (int32_t slot = 1; slot <= World::kSlots; ++slot) {
    const TCreature& c = *e.world.At(slot);
    if (!c.Name.empty() && c.PartyIndex != 0 && !ChercheBuff(e.world, e.logs, slot, aura)) return slot;
  }
  return 0;
}

bool EnTrainDeManger(const World& world, QueryLog log) {
  log.Trace("EnTrainDeManger");
  const auto has = [&](std::string_view aura) { return ChercheBuff(world, log, world.PlayerSlot, aura); };
  return has("Evocation") || has("Cannibalisme") || has("Nourriture");
}

bool EnTrainDeBoire(const World& world, QueryLog log) {
  log.Trace("EnTrainDeBoire");
  const auto has = [&](std::string_view aura) { return ChercheBuff(world, log, world.PlayerSlot, aura); };
  return has("Evocation") || has("Cannibalisme") || has("Boisson");
}

bool VieEtManaAuMax(const World& world, QueryLog log) {
  log.Trace("VieEtManaAuMax");
  const TCreature* p = world.Player();
  return p != nullptr && p->HP == p->MaxHP && p->Mana == p->MaxMana;
}

}  // namespace pellam
