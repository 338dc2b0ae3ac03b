#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pellam {

struct AbilitiesView;

// Replaces `order` with the spell's keys when the spell can be cast now and
// starts its cooldown; a refused spell leaves `order` as it was. Never appends.
void CastSpell(AbilitiesView v, std::string_view spell, int32_t delay, std::string& order);

// Looks once at the game's answer to the last cast ordered (of an order with
// two casts, the second): when a player record after it said that the target
// was not in front or too close (the turn or the too-close flag), the game
// did not cast it, and the cooldown its order started is taken back, so that
// the spell is asked for again once the complaint is handled. An answer of "out of range" keeps the cooldown
// (asking again at once would only be refused again until she is nearer) and
// names the spell in range_refused until the next look, for the pull's sake.
void TakeBackRefusedCast(AbilitiesView v);

}  // namespace pellam
