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
    KeyRow{"Boire eau", S::kStopThenTap, "u"},
    KeyRow{"Manger nourriture", S::kStopThenTap, "v"},
    KeyRow{"Macros diverses", S::kStopThenTap, "y"},
};

constexpr std::array kDemoniste = {
    KeyRow{"Attaque Démoniste"_w, S::kTap, "&"},
    KeyRow{"Tir", S::kHold, "é"_w, 0, {}, 1},
    KeyRow{"Immolation", S::kTap, kQuote},
    KeyRow{"Malédiction d'agonie"_w, S::kTap, "'"},
    KeyRow{"Corruption", S::kTap, "("},
    KeyRow{"Peur", S::kTap, "-"},
    KeyRow{"Trait de l'ombre", S::kHold, "è"_w, 0, {}, 1},
    KeyRow{"Drain d'âme"_w, S::kTap, "_"},
    KeyRow{"Connexion", S::kTap, "ç"_w},
    KeyRow{"Voile mortel", S::kTap, "à"_w},
    KeyRow{"Drain de vie", S::kHold, ")", 0, {}, 1},
    KeyRow{"Feu de l'âme"_w, S::kTap, "="},
    KeyRow{"Armure démoniaque"_w, S::kTap, "a"},
    KeyRow{"Lien spirituel", S::kTap, "e"},
    KeyRow{"Invocation d'un marcheur du vide", S::kTapTap, "g", 0, "h", 11},
    KeyRow{"Détection de l'invisibilité"_w, S::kTap, "i"},
    KeyRow{"Respiration interminable", S::kTap, "j"},
    KeyRow{"Drain de mana", S::kHold, "k", 0, {}, 1},
    KeyRow{"Assist Pet Démoniste"_w, S::kTap, "o"},
    KeyRow{"Création de Pierre d'âme"_w, S::kTap, "p"},
    KeyRow{"Captation de vie", S::kTap, "p"},
    KeyRow{"Consumer les ombres", S::kTap, "*"},
};

constexpr std::array kChaman = {
    KeyRow{"Attaque Chaman", S::kTap, "&"},
    KeyRow{"Arme Croque-roc", S::kTap, "="},
    KeyRow{"Vague de soins", S::kTap, "("},
};

constexpr std::array kPretre = {
    KeyRow{"Attaque Prêtre"_w, S::kTap, "&"},
    KeyRow{"Tir", S::kHold, "é"_w, 0, {}, 1},
    KeyRow{"Soins supérieurs"_w, S::kTap, kQuote},
    KeyRow{"Mot de pouvoir : Bouclier", S::kHold, "'", 0, {}, 3},
    KeyRow{"Rénovation"_w, S::kTap, "("},
    KeyRow{"Cri psychique", S::kTap, "-"},
    KeyRow{"Mot de l'ombre : Douleur", S::kTap, "è"_w},
    KeyRow{"Châtiment"_w, S::kTap, "_"},
    KeyRow{"Attaque mentale", S::kTap, "ç"_w},
    KeyRow{"Flammes sacrées"_w, S::kTap, "à"_w},
    KeyRow{"Peste dévorante"_w, S::kTapTap, ")", 0, "=", 9, "Mort-vivant"},
    KeyRow{"Maléfice de faiblesse"_w, S::kTap, "=", 0, {}, 0, "Troll"},
    KeyRow{"Mot de pouvoir : Robustesse", S::kTap, "a"},
    KeyRow{"Esprit divin", S::kTap, "e"},
    KeyRow{"Feu intérieur"_w, S::kTap, "g"},
    KeyRow{"Protection contre l'Ombre", S::kTap, "h"},
    KeyRow{"Toucher de faiblesse", S::kTap, "i"},
    KeyRow{"Garde de l'ombre", S::kTap, "i"},
    KeyRow{"Suppression de la douleur", S::kTap, "j"},
    KeyRow{"Soins inférieurs"_w, S::kTap, "k"},
    KeyRow{"Soins", S::kTap, "o"},
};

constexpr std::array kChasseur = {
    KeyRow{"Attaque Chasseur", S::kTap, "&"},
    KeyRow{"Tir automatique", S::kTap, "é"_w},
    KeyRow{"Marque du chasseur", S::kTap, kQuote},
    KeyRow{"Morsure de serpent", S::kTap, "'"},
    KeyRow{"Tir des arcanes", S::kTap, "("},
    KeyRow{"Courroux bestial", S::kTap, "-"},
    KeyRow{"Attaque du raptor", S::kTap, "è"_w},
    KeyRow{"Intimidation", S::kTap, "_"},
    KeyRow{"Tir rapide", S::kTap, "ç"_w},
    KeyRow{"Feindre la mort", S::kTap, "à"_w},
    KeyRow{"Piège d'immolation"_w, S::kTap, ")"},
    KeyRow{"Guérison du familier"_w, S::kTap, "="},
    KeyRow{"Appel/rez du familier", S::kTapTap, "e", 0, "a", 10},
    KeyRow{"Fureur sanguinaire", S::kTap, "g"},
    KeyRow{"Assist Pet Chasseur", S::kTap, "h"},
    KeyRow{"Nourrir le familier", S::kTapTap, "i", 0, "j", 3},
    KeyRow{"Aspect du faucon", S::kTap, "k"},
};

// The "off" rows tap the same key as their shape: the key toggles the shape.
constexpr std::array kDruide = {
    KeyRow{"Attaque Druide", S::kTap, "&"},
    KeyRow{"Essaim d'insectes", S::kTap, "é"_w, 1},
    KeyRow{"Feu stellaire", S::kTap, kQuote},
    KeyRow{"Eclat lunaire", S::kTap, "'", 1},
    KeyRow{"Sarments", S::kTap, "("},
    KeyRow{"Colère"_w, S::kTap, "-"},
    KeyRow{"Toucher guérisseur"_w, S::kTap, "è"_w},
    KeyRow{"Récupération"_w, S::kTap, "_", 1},
    KeyRow{"Lucioles", S::kTap, "ç"_w, 1},
    KeyRow{"Ecorce", S::kTap, "à"_w, 1},
    KeyRow{"Innervation", S::kTap, ")", 1},
    KeyRow{"Force de la nature", S::kTapClick, "=", 1, {}, 5},
    KeyRow{"Marque du fauve", S::kTap, "a", 1},
    KeyRow{"Epines", S::kTap, "e", 1},
    KeyRow{"Emprise de la nature", S::kTap, "g", 1},
    KeyRow{"Choc martial", S::kTap, "k"},
    KeyRow{"Forme de sélénien"_w, S::kTap, "h", 1},
    KeyRow{"Forme de sélénien off"_w, S::kTap, "h", 1},
    KeyRow{"Attaque Sélénien"_w, S::kTap, "&"},
    KeyRow{"Forme d'ours", S::kTap, "i", 1},
    KeyRow{"Forme d'ours off", S::kTap, "i", 1},
    KeyRow{"Attaque Ours", S::kTap, "&"},
    KeyRow{"Mutiler", S::kTap, "é"_w},
    KeyRow{"Sonner", S::kTap, kQuote},
    KeyRow{"Rugissement démoralisant"_w, S::kTap, "'"},
    KeyRow{"Balayage", S::kTap, "("},
    KeyRow{"Régénération frénétique"_w, S::kTap, "-"},
    KeyRow{"Enrager", S::kTap, "è"_w},
    KeyRow{"Forme de félin"_w, S::kTap, "j"},
    KeyRow{"Forme de félin off"_w, S::kTap, "j"},
    KeyRow{"Attaque Félin"_w, S::kTap, "&"},
    KeyRow{"Griffe", S::kTap, "é"_w},
    KeyRow{"Griffure", S::kTap, kQuote},
    KeyRow{"Morsure féroce"_w, S::kTap, "'"},
    KeyRow{"Déchirure"_w, S::kTap, "("},
    KeyRow{"Fureur du tigre", S::kTap, "-"},
};

constexpr std::array kMage = {
    KeyRow{"Attaque Mage", S::kTap, "&"},
    KeyRow{"Tir", S::kHold, "é"_w, 0, {}, 1},
    KeyRow{"Explosion pyrotechnique", S::kTap, kQuote},
    KeyRow{"Boule de feu", S::kTap, "'"},
    KeyRow{"Brûlure"_w, S::kTap, "("},
    KeyRow{"Trait de feu", S::kTap, "-"},
    KeyRow{"Contresort", S::kTap, "è"_w},
    KeyRow{"Bouclier de mana", S::kTap, "_"},
    KeyRow{"Utiliser gemme de mana", S::kTap, "ç"_w},
    KeyRow{"Evocation", S::kTap, "à"_w},
    KeyRow{"Bloc de glace", S::kTap, ")"},
    KeyRow{"Combustion", S::kTap, "="},
    KeyRow{"Armure de glace", S::kTap, "e"},
    KeyRow{"Intelligence des arcanes", S::kTap, "a"},
    KeyRow{"Armure de givre", S::kTap, "e"},
    KeyRow{"Armure du mage", S::kTap, "e"},
    KeyRow{"Atténuation de la magie"_w, S::kTap, "g"},
    KeyRow{"Invocation d'une gemme de mana", S::kTap, "o"},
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
  switch (row.shape) {
    case KeyShape::kStopThenTap: {
      std::string order = Mouvement_Stop(v);
      return Cat(order, "|C", DelaiToStr(v, delay), row.key);
    }
    case KeyShape::kTap: return Cat("C", DelaiToStr(v, Offset(delay, row.at)), row.key);
    case KeyShape::kHold: {
      std::string down = Cat("C", DelaiToStr(v, Offset(delay, row.at)), "{", row.key, " down}");
      return Cat(down, "|C", DelaiToStr(v, Offset(delay, row.at2)), "{", row.key, " up}");
    }
    case KeyShape::kTapTap: {
      std::string first = Cat("C", DelaiToStr(v, Offset(delay, row.at)), row.key);
      return Cat(first, "|C", DelaiToStr(v, Offset(delay, row.at2)), row.key2);
    }
    case KeyShape::kTapClick: {
      std::string tap = Cat("C", DelaiToStr(v, Offset(delay, row.at)), row.key);
      return Cat(tap, "|S", DelaiToStr(v, Offset(delay, row.at2)), "L512-384");
    }
  }
  return {};
}

}  // namespace pellam
