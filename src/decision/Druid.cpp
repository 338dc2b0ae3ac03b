// The druid in combat. The shape, read from the player's auras once at the
// start, picks the rows: cat and bear decide when to leave their shape, the
// caster shape decides when to take one, and the caster and moonkin shapes
// share the spell rows.
#include "decision/Druid.h"

#include <cmath>
#include <cstdint>

#include "abilities/AbilitiesState.h"
#include "decision/Classes.h"
#include "decision/Situation.h"
#include "decision/TargetSearch.h"
#include "engine/Engine.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
namespace {

// Combo points the finisher needs against the enemy's health: ceil(5 × E).
bool FinisherReady(const Facts& f, QueryLog) {
  const TCreature& enemy = f.Enemy();
  const double q = enemy.MaxHP == 0 ? 0.0 : static_cast<double>(int64_t{enemy.HP} * 5) / enemy.MaxHP;
  return std::ceil(q) <= f.player.ComboPoints;
}

// Takes a shape and, when the shape was asked for, joins its opening attack.
void ShapeWithAttack(Situation& s, std::string_view shape, std::string_view attack, std::string& o) {
  // An order still empty after this call means the shape was not asked for. The caller can then
  // try another shape, as N3 does.
  s.Cast(shape, o);
  // Shape and attack travel in one order, separated by "|", so the attack does not wait for
  // another cycle. The 10 is the delay given to CastOrder.
  if (!o.empty()) o = Cat(o, "|", s.CastOrder(attack, 10));
}

// clang-format off
const Rule kCat[] = {
    {"C1", "out of range, or health under 30 %: leave the cat shape", {"Forme de félin off"_w}, {},
     [](const Facts& f, QueryLog) { return f.player.OutOfRange || f.H() < 0.3; },
     [](Situation& s, std::string& o) { s.Cast("Forme de félin off"_w, o); }},
    {"C2", "the player lacks Fureur du tigre", {"Fureur du tigre"}, {},
     [](const Facts& f, QueryLog log) { return !f.Has(log, "Fureur du tigre"); },
     [](Situation& s, std::string& o) { s.Cast("Fureur du tigre", o); }},
    kSearchTarget,
    {"C3", "combo points enough for the enemy's health: a finisher", {"Morsure féroce"_w, "Déchirure"_w}, {},
     FinisherReady,
     [](Situation& s, std::string& o) {
       s.Cast("Morsure féroce"_w, o);
       // Déchirure is the fallback when Morsure féroce left the order empty. The test keeps a
       // second cast away from an order that is already filled.
       if (o.empty()) s.Cast("Déchirure"_w, o);
     }},
    {"C4", "the enemy lacks Griffure", {"Griffure"}, {},
     [](const Facts& f, QueryLog log) { return !f.EnemyHas(log, "Griffure"); },
     [](Situation& s, std::string& o) { s.Cast("Griffure", o); }},
    {"C5", "whenever it can be cast", {"Griffe"}, {},
     nullptr, [](Situation& s, std::string& o) { s.Cast("Griffe", o); }},
};

const Rule kBear[] = {
    {"B1", "out of range: leave the bear shape", {"Forme d'ours off"}, {},
     [](const Facts& f, QueryLog) { return f.player.OutOfRange; },
     [](Situation& s, std::string& o) { s.Cast("Forme d'ours off", o); }},
    {"B2", "whenever it can be cast", {"Enrager"}, {},
     nullptr, [](Situation& s, std::string& o) { s.Cast("Enrager", o); }},
    {"B3", "Régénération frénétique is running: pause"_w, {}, {},
     [](const Facts& f, QueryLog log) { return f.Has(log, "Régénération frénétique"_w); },
     [](Situation& s, std::string& o) {
       o = "P0001";  // let the regeneration run
       // The order alone is a pause; the stop flag marks that the rows below are not to be tried
       // in this cycle.
       s.stop = true;
     }},
    {"B4", "health under 35 %", {"Régénération frénétique"_w}, {},
     [](const Facts& f, QueryLog) { return f.H() < 0.35; },
     [](Situation& s, std::string& o) { s.Cast("Régénération frénétique"_w, o); }},
    {"B5", "health under 35 %: leave the bear shape", {"Forme d'ours off"}, {},
     [](const Facts& f, QueryLog) { return f.H() < 0.35; },
     [](Situation& s, std::string& o) { s.Cast("Forme d'ours off", o); }},
    kSearchTarget,
    {"B6", "the enemy lacks Rugissement démoralisant"_w, {"Rugissement démoralisant"_w}, {},
     [](const Facts& f, QueryLog log) { return !f.EnemyHas(log, "Rugissement démoralisant"_w); },
     [](Situation& s, std::string& o) { s.Cast("Rugissement démoralisant"_w, o); }},
    {"B7", "whenever it can be cast", {"Sonner"}, {},
     nullptr, [](Situation& s, std::string& o) { s.Cast("Sonner", o); }},
    {"B8", "whenever it can be cast", {"Mutiler"}, {},
     nullptr, [](Situation& s, std::string& o) { s.Cast("Mutiler", o); }},
};

const Rule kCaster[] = {
    // Wait for a player record newer than the last shape change.
    {"N0", "a shape change the player's data does not show yet: wait", {}, {},
     [](const Facts& f, QueryLog) { return f.abilities.FormChangeTime > f.player.LastUpdate; },
     [](Situation& s, std::string&) { s.stop = true; }},
    {"N1", "health at 70 % or less and no Récupération"_w, {"Récupération"_w}, {},
     [](const Facts& f, QueryLog log) { return f.H() <= 0.7 && !f.Has(log, "Récupération"_w); },
     [](Situation& s, std::string& o) { s.Cast("Récupération"_w, o); }},
    {"N2", "health at 55 % or less", {"Toucher guérisseur"_w}, {},
     [](const Facts& f, QueryLog) { return f.H() <= 0.55; },
     [](Situation& s, std::string& o) { s.Cast("Toucher guérisseur"_w, o); }},
    kSearchTarget,
    {"N3", "in range, mana under 30 %: the cat shape (health over 80 %) or the bear shape", {"Forme de félin"_w, "Attaque Félin"_w, "Forme d'ours", "Attaque Ours"}, {},
     [](const Facts& f, QueryLog) { return !f.player.OutOfRange && f.M() < 0.3; },
     [](Situation& s, std::string& o) {
       if (s.H() > 0.8) {
         ShapeWithAttack(s, "Forme de félin"_w, "Attaque Félin"_w, o);
         if (!o.empty()) return;
       }
       ShapeWithAttack(s, "Forme d'ours", "Attaque Ours", o);
     }},
    {"N4", "otherwise: the moonkin shape and its attack", {"Forme de sélénien"_w, "Attaque Sélénien"_w}, {},
     nullptr,
     [](Situation& s, std::string& o) {
       ShapeWithAttack(s, "Forme de sélénien"_w, "Attaque Sélénien"_w, o);
       s.PlayerRecord().OutOfRange = false;
     }},
};

const Rule kMoonkin[] = {
    {"S1", "health under 50 % or mana under 20 %: leave the moonkin shape", {"Forme de sélénien off"_w}, {},
     [](const Facts& f, QueryLog) { return f.H() < 0.5 || f.M() < 0.2; },
     [](Situation& s, std::string& o) { s.Cast("Forme de sélénien off"_w, o); }},
};

const Rule kSpells[] = {
    {"X1", "health at 90 % or less and no Ecorce", {"Ecorce"}, {},
     [](const Facts& f, QueryLog log) { return f.H() <= 0.9 && !f.Has(log, "Ecorce"); },
     [](Situation& s, std::string& o) { s.Cast("Ecorce", o); }},
    kSearchTarget,
    {"X2", "the target lacks Sarments", {"Sarments"}, {},
     [](const Facts& f, QueryLog log) { return !f.TargetHas(log, "Sarments"); },
     [](Situation& s, std::string& o) { s.Cast("Sarments", o); }},
    {"X3", "the target lacks Essaim d'insectes", {"Essaim d'insectes"}, {},
     [](const Facts& f, QueryLog log) { return !f.TargetHas(log, "Essaim d'insectes"); },
     [](Situation& s, std::string& o) { s.Cast("Essaim d'insectes", o); }},
    {"X4", "the target lacks Eclat lunaire", {"Eclat lunaire"}, {},
     [](const Facts& f, QueryLog log) { return !f.TargetHas(log, "Eclat lunaire"); },
     [](Situation& s, std::string& o) { s.Cast("Eclat lunaire", o); }},
    {"X5", "the target lacks Lucioles", {"Lucioles"}, {},
     [](const Facts& f, QueryLog log) { return !f.TargetHas(log, "Lucioles"); },
     [](Situation& s, std::string& o) { s.Cast("Lucioles", o); }},
    {"X6", "whenever it can be cast", {"Choc martial"}, {},
     nullptr, [](Situation& s, std::string& o) { s.Cast("Choc martial", o); }},
    {"X7", "the enemy over 80 %", {"Force de la nature"}, {},
     [](const Facts& f, QueryLog) { return f.E() > 0.8; },
     [](Situation& s, std::string& o) { s.Cast("Force de la nature", o); }},
    {"X8", "mana over 30 %", {"Feu stellaire"}, {},
     [](const Facts& f, QueryLog) { return f.M() > 0.3; },
     [](Situation& s, std::string& o) { s.Cast("Feu stellaire", o); }},
    {"X9", "mana over 30 %", {"Colère"_w}, {},
     [](const Facts& f, QueryLog) { return f.M() > 0.3; }, [](Situation& s, std::string& o) { s.Cast("Colère"_w, o); }},
    // Under the price of every spell and shape she strikes rather than stand still while hit.
    {"X10", "nothing else could be cast: the melee attack (the moonkin's in that shape)", {"Attaque Druide", "Attaque Sélénien"_w}, {},
     nullptr,
     [](Situation& s, std::string& o) {
       s.Cast(s.Has(s.log, "Forme de sélénien"_w) ? "Attaque Sélénien"_w : "Attaque Druide", o);
     }},
};

const Rule kGrasp[] = {
    {"Emprise", "the player lacks Emprise de la nature", {"Emprise de la nature"}, {},
     [](const Facts& f, QueryLog log) { return !f.Has(log, "Emprise de la nature"); },
     [](Situation& s, std::string& o) { s.Cast("Emprise de la nature", o); }},
};

// The lists as the class table shows them; the rotation below picks among them.
constinit const RuleList kLists[] = {
    {"combat, every shape", kGrasp},
    {"combat, cat shape (Forme de félin)"_w, kCat},
    {"combat, bear shape (Forme d'ours redoutable, Forme d'ours)", kBear},
    {"combat, caster shape (no shape)", kCaster},
    {"combat, moonkin shape (Forme de sélénien)"_w, kMoonkin},
    {"combat, caster and moonkin shapes", kSpells},
};
// clang-format on

}  // namespace

// The span views an array with static storage, so it stays valid for the whole run. This list
// serves display: reordering it does not change the rotation, and a new rule list must also be run
// in RotationDruide to take effect.
constinit const std::span<const RuleList> kDruidCombat = kLists;

void RotationDruide(Situation& s, std::string& order) {
  if (RunRules(s, kGrasp, order)) return;

  const bool cat = s.Has(s.log, "Forme de félin"_w);
  const bool bear = s.Has(s.log, "Forme d'ours redoutable") || s.Has(s.log, "Forme d'ours");
  const bool moonkin = s.Has(s.log, "Forme de sélénien"_w);

  if (cat) {
    RunRules(s, kCat, order);
    return;
  }
  if (bear) {
    RunRules(s, kBear, order);
    return;
  }
  if (!moonkin) {
    if (RunRules(s, kCaster, order)) return;
  } else {
    if (RunRules(s, kMoonkin, order)) return;
  }
  RunRules(s, kSpells, order);
}

}  // namespace pellam
