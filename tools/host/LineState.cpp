#include "host/LineState.h"

#include <map>
#include <string>
#include <string_view>

#include "intake/RecordLayouts.h"

namespace pellam::host {
namespace {

// The single values of a record's fields (the cast block's among them), up
// to its first list, read from the payload at digit 4 in the line's radix.
std::map<std::string_view, int64_t> Values(std::span<const layout::Field> fields, std::span<const int32_t> digits,
                                           int32_t radix) {
  std::map<std::string_view, int64_t> values;
  std::size_t at = 3;
  const auto read = [&](const layout::Field& f) {
    int64_t v = 0;
    for (int32_t i = 0; i < f.width; ++i, ++at) v = v * radix + (at < digits.size() ? digits[at] : 0);
    values[f.name] = v;
  };
  for (const layout::Field& f : fields) {
    if (f.kind == layout::Kind::kList) break;
    if (f.kind == layout::Kind::kCastBlock) {
      for (const layout::Field& e : f.entry) read(e);
    } else if (f.repeat == 1) {
      read(f);
    } else {
      at += static_cast<std::size_t>(f.digits());
    }
  }
  return values;
}

const char* PowerKind(int64_t kind) {
  switch (kind) {
    case 1: return "rage";
    case 2: return "focus";
    case 3: return "energy";
    default: return "mana";
  }
}

}  // namespace

void LineState::Take(std::span<const int32_t> digits, int32_t radix) {
  if (digits.size() < 3) return;
  const int32_t type = digits[1];
  if (type == 1) {
    const auto v = Values(layout::kPlayerProfile, digits, radix);
    play::PlayerState& p = state_.player ? *state_.player : profile_.emplace(profile_.value_or(play::PlayerState{}));
    p.maxhp = v.at("maxhp");
    p.maxpower = v.at("maxmana");
    p.power_kind = PowerKind(v.at("power"));
    p.dead = v.at("dead") != 0;
  } else if (type == 3) {
    const auto v = Values(layout::kPlayerStatus, digits, radix);
    if (!state_.player) state_.player = profile_.value_or(play::PlayerState{});
    play::PlayerState& p = *state_.player;
    if (p.power_kind.empty()) p.power_kind = "mana";
    p.hp = v.at("hp");
    p.power = v.at("mana");
    p.x = v.at("x");
    p.y = v.at("y");
    p.combat = v.at("combat") != 0;
  }
}

}  // namespace pellam::host
