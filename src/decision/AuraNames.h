#pragma once
// Aura names as the game delivers them where they differ from the spell names:
// the game puts a no-break space, the two bytes C2 A0, before the colon. These
// are raw game bytes, never converted; the spells are cast under their names
// with an ordinary blank.
#include <string_view>

namespace pellam {

inline constexpr std::string_view kAuraRobustesse = "Mot de pouvoir\xC2\xA0: Robustesse";
inline constexpr std::string_view kAuraDouleur = "Mot de l'ombre\xC2\xA0: Douleur";

}  // namespace pellam
