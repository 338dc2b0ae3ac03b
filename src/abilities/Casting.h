#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pellam {

struct AbilitiesView;

// Replaces `order` with the spell's keys when the spell can be cast now and
// starts its cooldown; a refused spell leaves `order` as it was. Never appends.
void CastSpell(AbilitiesView v, std::string_view spell, int32_t delay, std::string& order);

}  // namespace pellam
