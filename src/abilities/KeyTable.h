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
  StopThenTap,  // the stop order, then a tap of Key at D
  Tap,          // a tap of Key at D + At
  Hold,         // Key down at D + At, up at D + At2
  TapTap,       // a tap of Key at D + At, then a tap of Key2 at D + At2
  TapClick,     // a tap of Key at D + At, then a left click at the window centre at D + At2
};

struct KeyRow {
  std::string_view Name;  // Windows-1252, compared byte for byte
  KeyShape Shape = KeyShape::Tap;
  std::string_view Key;
  int32_t At = 0;
  std::string_view Key2 = {};
  int32_t At2 = 0;
  std::string_view Race = {};  // when set: the row applies only to a player of that race
};

// Whether the row gives keys to a player of this race (a row without a race
// gives them to every race). Races are compared byte for byte.
inline bool KeyRowIsForRace(const KeyRow& row, std::string_view race) { return row.Race.empty() || row.Race == race; }

struct KeyGroup {
  std::string_view Name;
  std::span<const KeyRow> Rows;
};

// The seven groups in the library's order; 120 rows in all. A name may stand
// in several groups, always with the same order.
std::span<const KeyGroup> KeyTableGroups();

// The order of one row for the delay D; every time goes through DelaiToStr.
std::string BuildKeyOrder(AbilitiesView v, const KeyRow& row, int32_t delay);

}  // namespace pellam
