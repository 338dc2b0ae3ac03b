// The druid in combat. The shape, read from the player's auras once at the
// start, picks the rows: cat and bear decide when to leave their shape, the
// caster shape decides when to take one, and the caster and moonkin shapes
// share the spell rows.
#include "decision/Druid.h"

#include <cmath>
#include <cstdint>

#include "abilities/AbilitiesState.h"
#include "decision/Situation.h"
#include "engine/Engine.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
namespace {

// Combo points the finisher needs against the enemy's health: ceil(5 × E).
bool FinisherReady(Situation& s) {
  const TCreature& enemy = s.Enemy();
  const double q = enemy.MaxHP == 0 ? 0.0 : static_cast<double>(int64_t{enemy.HP} * 5) / enemy.MaxHP;
  return std::ceil(q) <= s.player.ComboPoints;
}

// Takes a shape and, when the shape was asked for, joins its opening attack.
void ShapeWithAttack(Situation& s, std::string_view shape, std::string_view attack, std::string& o) {
  s.Cast(shape, o);
  if (!o.empty()) o = Cat(o, "|", s.CastOrder(attack, 10));
}

const Rule kCat[] = {
    {"C1", [](Situation& s) { return s.player.OutOfRange || s.H() < 0.3; },
     [](Situation& s, std::string& o) { s.Cast("Forme de félin off"_w, o); }},
    {"C2", [](Situation& s) { return !s.Has("Fureur du tigre"); },
     [](Situation& s, std::string& o) { s.Cast("Fureur du tigre", o); }},
    {"C3", FinisherReady,
     [](Situation& s, std::string& o) {
       s.Cast("Morsure féroce"_w, o);
       if (o.empty()) s.Cast("Déchirure"_w, o);
     }},
    {"C4", [](Situation& s) { return !s.EnemyHas("Griffure"); },
     [](Situation& s, std::string& o) { s.Cast("Griffure", o); }},
    {"C5", nullptr, [](Situation& s, std::string& o) { s.Cast("Griffe", o); }},
};

const Rule kBear[] = {
    {"B1", [](Situation& s) { return s.player.OutOfRange; },
     [](Situation& s, std::string& o) { s.Cast("Forme d'ours off", o); }},
    {"B2", nullptr, [](Situation& s, std::string& o) { s.Cast("Enrager", o); }},
    {"B3", [](Situation& s) { return s.Has("Régénération frénétique"_w); },
     [](Situation& s, std::string& o) {
       o = "P0001";  // let the regeneration run
       s.stop = true;
     }},
    {"B4", [](Situation& s) { return s.H() < 0.35; },
     [](Situation& s, std::string& o) { s.Cast("Régénération frénétique"_w, o); }},
    {"B5", [](Situation& s) { return s.H() < 0.35; },
     [](Situation& s, std::string& o) { s.Cast("Forme d'ours off", o); }},
    {"B6", [](Situation& s) { return !s.EnemyHas("Rugissement démoralisant"_w); },
     [](Situation& s, std::string& o) { s.Cast("Rugissement démoralisant"_w, o); }},
    {"B7", nullptr, [](Situation& s, std::string& o) { s.Cast("Sonner", o); }},
    {"B8", nullptr, [](Situation& s, std::string& o) { s.Cast("Mutiler", o); }},
};

const Rule kCaster[] = {
    // Wait for a player record newer than the last shape change.
    {"N0", [](Situation& s) { return s.e.abilities.FormChangeTime > s.player.LastUpdate; },
     [](Situation& s, std::string&) { s.stop = true; }},
    {"N1", [](Situation& s) { return s.H() <= 0.7 && !s.Has("Récupération"_w); },
     [](Situation& s, std::string& o) { s.Cast("Récupération"_w, o); }},
    {"N2", [](Situation& s) { return s.H() <= 0.55; },
     [](Situation& s, std::string& o) { s.Cast("Toucher guérisseur"_w, o); }},
    {"N3", [](Situation& s) { return !s.player.OutOfRange && s.M() < 0.3; },
     [](Situation& s, std::string& o) {
       if (s.H() > 0.8) {
         ShapeWithAttack(s, "Forme de félin"_w, "Attaque Félin"_w, o);
         if (!o.empty()) return;
       }
       ShapeWithAttack(s, "Forme d'ours", "Attaque Ours", o);
     }},
    {"N4", nullptr,
     [](Situation& s, std::string& o) {
       ShapeWithAttack(s, "Forme de sélénien"_w, "Attaque Sélénien"_w, o);
       s.player.OutOfRange = false;
     }},
};

const Rule kMoonkin[] = {
    {"S1", [](Situation& s) { return s.H() < 0.5 || s.M() < 0.2; },
     [](Situation& s, std::string& o) { s.Cast("Forme de sélénien off"_w, o); }},
};

const Rule kSpells[] = {
    {"X1", [](Situation& s) { return s.H() <= 0.9 && !s.Has("Ecorce"); },
     [](Situation& s, std::string& o) { s.Cast("Ecorce", o); }},
    {"X2", [](Situation& s) { return !s.TargetHas("Sarments"); },
     [](Situation& s, std::string& o) { s.Cast("Sarments", o); }},
    {"X3", [](Situation& s) { return !s.TargetHas("Essaim d'insectes"); },
     [](Situation& s, std::string& o) { s.Cast("Essaim d'insectes", o); }},
    {"X4", [](Situation& s) { return !s.TargetHas("Eclat lunaire"); },
     [](Situation& s, std::string& o) { s.Cast("Eclat lunaire", o); }},
    {"X5", [](Situation& s) { return !s.TargetHas("Lucioles"); },
     [](Situation& s, std::string& o) { s.Cast("Lucioles", o); }},
    {"X6", nullptr, [](Situation& s, std::string& o) { s.Cast("Choc martial", o); }},
    {"X7", [](Situation& s) { return s.E() > 0.8; },
     [](Situation& s, std::string& o) { s.Cast("Force de la nature", o); }},
    {"X8", [](Situation& s) { return s.M() > 0.3; },
     [](Situation& s, std::string& o) { s.Cast("Feu stellaire", o); }},
    {"X9", [](Situation& s) { return s.M() > 0.3; }, [](Situation& s, std::string& o) { s.Cast("Colère"_w, o); }},
};

const Rule kGrasp[] = {
    {"Emprise", [](Situation& s) { return !s.Has("Emprise de la nature"); },
     [](Situation& s, std::string& o) { s.Cast("Emprise de la nature", o); }},
};

}  // namespace

void RotationDruide(Situation& s, std::string& order) {
  if (RunRules(s, kGrasp, order)) return;

  const bool cat = s.Has("Forme de félin"_w);
  const bool bear = s.Has("Forme d'ours redoutable") || s.Has("Forme d'ours");
  const bool moonkin = s.Has("Forme de sélénien"_w);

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
