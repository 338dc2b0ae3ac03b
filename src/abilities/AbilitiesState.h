#pragma once
// The spell cost and cooldown tables and the running cooldowns.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pellam {

struct ManaRank {
  int32_t MinLevel = 0;  // character level at which the rank becomes available; 0: no such rank
  int32_t Cost = 0;      // mana cost
  friend bool operator==(const ManaRank&, const ManaRank&) = default;
};

struct TManaCost {
  static constexpr int kRanks = 20;
  std::string Name;
  std::array<ManaRank, kRanks + 1> Ranks{};  // ranks 1..20
  friend bool operator==(const TManaCost&, const TManaCost&) = default;
};

struct TCooldown {
  std::string Name;  // empty: free place
  double StartTime = 0;
  int32_t Duration = 0;  // milliseconds
  friend bool operator==(const TCooldown&, const TCooldown&) = default;
};

struct AbilitiesState {
  static constexpr int kSpellPlaces = 1000;  // places 1..1000; lookups search 1..999
  static constexpr int kActivePlaces = 100;

  // ManaCooldowns.txt, one spell per place 1..1000, in the file's order.
  std::vector<TManaCost> ManaCosts = std::vector<TManaCost>(kSpellPlaces + 1);  // costs by rank
  std::vector<TCooldown> Cooldowns = std::vector<TCooldown>(kSpellPlaces + 1);  // cooldown durations
  std::array<TCooldown, kActivePlaces + 1> ActiveCooldowns{};                   // cooldowns running now, places 1..100
  double FormChangeTime = 0;                                                    // when PrendreFormeHumaine last ran
  // The spell of the last order CastSpell built, and when; empty once the
  // decision cycle has looked at the game's answer to it.
  std::string last_cast;
  double last_cast_time = 0;
  // The last cast looked at when the game refused it out of range; empty otherwise.
  std::string range_refused;

  friend bool operator==(const AbilitiesState&, const AbilitiesState&) = default;
};

}  // namespace pellam
