/*
 * Holds the keys of each action and turns one row into order text. CastSpell walks the groups from
 * KeyTableGroups, picks rows by name and race, and passes them to BuildKeyOrder with a delay D.
 * The resulting commands are joined by "|", and their times are D plus the row's offsets, written
 * as two digits by DelaiToStr. The tables are compile-time constants, so the views and spans into
 * them stay valid for the whole run.
 */
#include "abilities/KeyTable.h"

#include <array>
#include <limits>

#include "abilities/AbilitiesView.h"
#include "abilities/OrderLanguage.h"
#include "navigation/MovementOrders.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
namespace {

using S = KeyShape;

constexpr std::string_view kQuote = "\"";  // the key of the digit 3 on the top row

// Consumables and macros.
constexpr std::array kConsumables = {
    KeyRow{"Boire eau", S::StopThenTap, "u"},
    KeyRow{"Manger nourriture", S::StopThenTap, "v"},
    KeyRow{"Macros diverses", S::StopThenTap, "y"},
};

// Fields after the key are At, Key2, At2 and Race. "Tir" at D = 0 gives "C00{é down}|C01{é up}".
// The row stands again under the priest and the mage; CastSpell does not look at the class, so the
// copies must stay identical.
constexpr std::array kDemoniste = {
    KeyRow{"Attaque Démoniste"_w, S::Tap, "&"},
    KeyRow{"Tir", S::Hold, "é"_w, 0, {}, 1},
    KeyRow{"Immolation", S::Tap, kQuote},
    KeyRow{"Malédiction d'agonie"_w, S::Tap, "'"},
    KeyRow{"Corruption", S::Tap, "("},
    KeyRow{"Peur", S::Tap, "-"},
    KeyRow{"Trait de l'ombre", S::Hold, "è"_w, 0, {}, 1},
    KeyRow{"Drain d'âme"_w, S::Tap, "_"},
    KeyRow{"Connexion", S::Tap, "ç"_w},
    KeyRow{"Voile mortel", S::Tap, "à"_w},
    KeyRow{"Drain de vie", S::Hold, ")", 0, {}, 1},
    KeyRow{"Feu de l'âme"_w, S::Tap, "="},
    KeyRow{"Armure démoniaque"_w, S::Tap, "a"},
    KeyRow{"Lien spirituel", S::Tap, "e"},
    KeyRow{"Invocation d'un marcheur du vide", S::TapTap, "g", 0, "h", 11},
    KeyRow{"Détection de l'invisibilité"_w, S::Tap, "i"},
    KeyRow{"Respiration interminable", S::Tap, "j"},
    KeyRow{"Drain de mana", S::Hold, "k", 0, {}, 1},
    KeyRow{"Assist Pet Démoniste"_w, S::Tap, "o"},
    KeyRow{"Création de Pierre d'âme"_w, S::Tap, "p"},
    KeyRow{"Captation de vie", S::Tap, "p"},
    KeyRow{"Consumer les ombres", S::Tap, "*"},
};

// With no offset the tap falls at D itself: "Vague de soins" at D = 5 gives "C05(".
constexpr std::array kChaman = {
    KeyRow{"Attaque Chaman", S::Tap, "&"},
    KeyRow{"Arme Croque-roc", S::Tap, "="},
    KeyRow{"Vague de soins", S::Tap, "("},
};

// Two rows here are bound to a race and share the key "=": for a player of another race CastSpell
// skips them and no keys result. "Peste dévorante" at D = 0 gives "C00)|C09=". In the Troll row,
// the {} and 0 after At only fill Key2 and At2 so that Race can be reached by position.
constexpr std::array kPretre = {
    KeyRow{"Attaque Prêtre"_w, S::Tap, "&"},
    KeyRow{"Tir", S::Hold, "é"_w, 0, {}, 1},
    KeyRow{"Soins supérieurs"_w, S::Tap, kQuote},
    KeyRow{"Mot de pouvoir : Bouclier", S::Hold, "'", 0, {}, 3},
    KeyRow{"Rénovation"_w, S::Tap, "("},
    KeyRow{"Cri psychique", S::Tap, "-"},
    KeyRow{"Mot de l'ombre : Douleur", S::Tap, "è"_w},
    KeyRow{"Châtiment"_w, S::Tap, "_"},
    KeyRow{"Attaque mentale", S::Tap, "ç"_w},
    KeyRow{"Flammes sacrées"_w, S::Tap, "à"_w},
    KeyRow{"Peste dévorante"_w, S::TapTap, ")", 0, "=", 9, "Mort-vivant"},
    KeyRow{"Maléfice de faiblesse"_w, S::Tap, "=", 0, {}, 0, "Troll"},
    KeyRow{"Mot de pouvoir : Robustesse", S::Tap, "a"},
    KeyRow{"Esprit divin", S::Tap, "e"},
    KeyRow{"Feu intérieur"_w, S::Tap, "g"},
    KeyRow{"Protection contre l'Ombre", S::Tap, "h"},
    KeyRow{"Toucher de faiblesse", S::Tap, "i"},
    KeyRow{"Garde de l'ombre", S::Tap, "i"},
    KeyRow{"Suppression de la douleur", S::Tap, "j"},
    KeyRow{"Soins inférieurs"_w, S::Tap, "k"},
    KeyRow{"Soins", S::Tap, "o"},
};

// "Appel/rez du familier" at D = 0 gives "C00e|C10a". At D = 95 the second time would be 105 and
// is written as 99, so the gap between the taps shrinks to 4.
constexpr std::array kChasseur = {
    KeyRow{"Attaque Chasseur", S::Tap, "&"},
    KeyRow{"Tir automatique", S::Tap, "é"_w},
    KeyRow{"Marque du chasseur", S::Tap, kQuote},
    KeyRow{"Morsure de serpent", S::Tap, "'"},
    KeyRow{"Tir des arcanes", S::Tap, "("},
    KeyRow{"Courroux bestial", S::Tap, "-"},
    KeyRow{"Attaque du raptor", S::Tap, "è"_w},
    KeyRow{"Intimidation", S::Tap, "_"},
    KeyRow{"Tir rapide", S::Tap, "ç"_w},
    KeyRow{"Feindre la mort", S::Tap, "à"_w},
    KeyRow{"Piège d'immolation"_w, S::Tap, ")"},
    KeyRow{"Guérison du familier"_w, S::Tap, "="},
    KeyRow{"Appel/rez du familier", S::TapTap, "e", 0, "a", 10},
    KeyRow{"Fureur sanguinaire", S::Tap, "g"},
    KeyRow{"Assist Pet Chasseur", S::Tap, "h"},
    KeyRow{"Nourrir le familier", S::TapTap, "i", 0, "j", 3},
    KeyRow{"Aspect du faucon", S::Tap, "k"},
};

// The "off" rows tap the same key as their shape: the key toggles the shape.
constexpr std::array kDruide = {
    KeyRow{"Attaque Druide", S::Tap, "&"},
    KeyRow{"Essaim d'insectes", S::Tap, "é"_w, 1},
    KeyRow{"Feu stellaire", S::Tap, kQuote},
    KeyRow{"Eclat lunaire", S::Tap, "'", 1},
    KeyRow{"Sarments", S::Tap, "("},
    KeyRow{"Colère"_w, S::Tap, "-"},
    KeyRow{"Toucher guérisseur"_w, S::Tap, "è"_w},
    KeyRow{"Récupération"_w, S::Tap, "_", 1},
    KeyRow{"Lucioles", S::Tap, "ç"_w, 1},
    KeyRow{"Ecorce", S::Tap, "à"_w, 1},
    KeyRow{"Innervation", S::Tap, ")", 1},
    KeyRow{"Force de la nature", S::TapClick, "=", 1, {}, 5},
    KeyRow{"Marque du fauve", S::Tap, "a", 1},
    KeyRow{"Epines", S::Tap, "e", 1},
    KeyRow{"Emprise de la nature", S::Tap, "g", 1},
    KeyRow{"Choc martial", S::Tap, "k"},
    KeyRow{"Forme de sélénien"_w, S::Tap, "h", 1},
    KeyRow{"Forme de sélénien off"_w, S::Tap, "h", 1},
    KeyRow{"Attaque Sélénien"_w, S::Tap, "&"},
    KeyRow{"Forme d'ours", S::Tap, "i", 1},
    KeyRow{"Forme d'ours off", S::Tap, "i", 1},
    KeyRow{"Attaque Ours", S::Tap, "&"},
    KeyRow{"Mutiler", S::Tap, "é"_w},
    KeyRow{"Sonner", S::Tap, kQuote},
    KeyRow{"Rugissement démoralisant"_w, S::Tap, "'"},
    KeyRow{"Balayage", S::Tap, "("},
    KeyRow{"Régénération frénétique"_w, S::Tap, "-"},
    KeyRow{"Enrager", S::Tap, "è"_w},
    KeyRow{"Forme de félin"_w, S::Tap, "j"},
    KeyRow{"Forme de félin off"_w, S::Tap, "j"},
    KeyRow{"Attaque Félin"_w, S::Tap, "&"},
    KeyRow{"Griffe", S::Tap, "é"_w},
    KeyRow{"Griffure", S::Tap, kQuote},
    KeyRow{"Morsure féroce"_w, S::Tap, "'"},
    KeyRow{"Déchirure"_w, S::Tap, "("},
    KeyRow{"Fureur du tigre", S::Tap, "-"},
};

// The three armours share the key "e", so their orders are the same for the same delay.
constexpr std::array kMage = {
    KeyRow{"Attaque Mage", S::Tap, "&"},
    KeyRow{"Tir", S::Hold, "é"_w, 0, {}, 1},
    KeyRow{"Explosion pyrotechnique", S::Tap, kQuote},
    KeyRow{"Boule de feu", S::Tap, "'"},
    KeyRow{"Brûlure"_w, S::Tap, "("},
    KeyRow{"Trait de feu", S::Tap, "-"},
    KeyRow{"Contresort", S::Tap, "è"_w},
    KeyRow{"Bouclier de mana", S::Tap, "_"},
    KeyRow{"Utiliser gemme de mana", S::Tap, "ç"_w},
    KeyRow{"Evocation", S::Tap, "à"_w},
    KeyRow{"Bloc de glace", S::Tap, ")"},
    KeyRow{"Combustion", S::Tap, "="},
    KeyRow{"Armure de glace", S::Tap, "e"},
    KeyRow{"Intelligence des arcanes", S::Tap, "a"},
    KeyRow{"Armure de givre", S::Tap, "e"},
    KeyRow{"Armure du mage", S::Tap, "e"},
    KeyRow{"Atténuation de la magie"_w, S::Tap, "g"},
    KeyRow{"Invocation d'une gemme de mana", S::Tap, "o"},
};

// CastSpell does not stop at the first match, so when a name stands in several groups the last one
// here decides the order. A new table must be listed here to be found, and its size added to the
// sum below.
constexpr std::array kGroups = {
    KeyGroup{"Consommables et macros", kConsumables},
    KeyGroup{"Démoniste"_w, kDemoniste},
    KeyGroup{"Chaman", kChaman},
    KeyGroup{"Prêtre"_w, kPretre},
    KeyGroup{"Chasseur", kChasseur},
    KeyGroup{"Druide", kDruide},
    KeyGroup{"Mage", kMage},
};

// 3 + 22 + 3 + 21 + 17 + 36 + 18 = 120. Adding or removing a row stops the build until the total
// is changed too.
static_assert(kConsumables.size() + kDemoniste.size() + kChaman.size() + kPretre.size() + kChasseur.size() +
                  kDruide.size() + kMage.size() ==
              120);

// D plus a row's offset, saturating so that a huge delay stays "99" and never wraps.
int32_t Offset(int32_t delay, int32_t at) {
  // Added in 64 bits because signed overflow in 32 bits is undefined. 2147483647 + 11 becomes
  // 2147483658, is cut to 2147483647, and DelaiToStr writes "99". A negative delay is not raised
  // to 0 first: -5 + 11 gives 6, hence "06".
  const int64_t sum = int64_t{delay} + at;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

}  // namespace

// The span refers to the static table; nothing is copied.
std::span<const KeyGroup> KeyTableGroups() { return kGroups; }

std::string BuildKeyOrder(AbilitiesView v, const KeyRow& row, int32_t delay) {
  // The first command is built before the second: arguments of one call run
  // in no set order, and each DelaiToStr writes its trace line.
  switch (row.Shape) {
    case KeyShape::StopThenTap: {
      // The stop order goes first, so the character halts before the key is tapped. The tap uses
      // the delay as it is: At plays no part in this shape.
      std::string order = Mouvement_Stop(v);
      return Cat(order, "|C", DelaiToStr(v, delay), row.Key);
    }
    case KeyShape::Tap:
      return Cat("C", DelaiToStr(v, Offset(delay, row.At)), row.Key);
    case KeyShape::Hold: {
      // From D = 99 on, both times read "99"; only the order of the commands then keeps the press
      // ahead of the release.
      std::string down = Cat("C", DelaiToStr(v, Offset(delay, row.At)), "{", row.Key, " down}");
      return Cat(down, "|C", DelaiToStr(v, Offset(delay, row.At2)), "{", row.Key, " up}");
    }
    case KeyShape::TapTap: {
      std::string first = Cat("C", DelaiToStr(v, Offset(delay, row.At)), row.Key);
      return Cat(first, "|C", DelaiToStr(v, Offset(delay, row.At2)), row.Key2);
    }
    case KeyShape::TapClick: {
      // "Force de la nature" has offsets 1 and 5, so D = 0 gives "C01=|S05L512-384".
      std::string tap = Cat("C", DelaiToStr(v, Offset(delay, row.At)), row.Key);
      return Cat(tap, "|S", DelaiToStr(v, Offset(delay, row.At2)), "L512-384");
    }
  }
  // Reached only by a value outside the enum, as each shape returns above. CastSpell logs an empty
  // order as a refusal.
  return {};
}

}  // namespace pellam
