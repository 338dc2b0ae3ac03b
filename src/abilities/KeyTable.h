#pragma once
// The fixed table of the keys that trigger every action the library orders:
// spells, melee attacks, eating and drinking, macros, pet commands and the
// druid's shapes. The game must be set up to trigger each action on its keys.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pellam {

struct AbilitiesView;

enum class KeyShape : uint8_t {
  kStopThenTap,  // the stop order, then a tap of `key` at D
  kTap,          // a tap of `key` at D + `at`
  kHold,         // `key` down at D + `at`, up at D + `at2`
  kTapTap,       // a tap of `key` at D + `at`, then a tap of `key2` at D + `at2`
  kTapClick,     // a tap of `key` at D + `at`, then a left click at the window centre at D + `at2`
};

struct KeyRow {
  std::string_view name;  // Windows-1252, compared byte for byte
  KeyShape shape = KeyShape::kTap;
  std::string_view key;
  int32_t at = 0;
  std::string_view key2 = {};
  int32_t at2 = 0;
  std::string_view race = {};  // when set: the row applies only to a player of that race
};

// Whether the row gives keys to a player of this race (a row without a race
// gives them to every race). Races are compared byte for byte.
inline bool KeyRowIsForRace(const KeyRow& row, std::string_view race) { return row.race.empty() || row.race == race; }

struct KeyGroup {
  std::string_view name;
  std::span<const KeyRow> rows;
};

// The seven groups in the library's order; 120 rows in all. A name may stand
// in several groups, always with the same order.
std::span<const KeyGroup> KeyTableGroups();

// The order of one row for the delay D; every time goes through DelaiToStr.
std::string BuildKeyOrder(AbilitiesView v, const KeyRow& row, int32_t delay);

}  // namespace pellam
