#pragma once
// The world model: the 50-slot creature table, the global slots and times the
// records set, the loot point, and the table of game texts.
#include <array>
#include <cstdint>
#include <string>

#include "model/Creature.h"
#include "model/GameStrings.h"

namespace pellam {

struct World {
  static constexpr int32_t kSlots = 50;
  static constexpr int32_t kChaines = kGameTexts;

  std::array<TCreature, kSlots + 1> CreaturesTab{};  // slots 1..50
  int32_t PlayerSlot = 0;                            // 0 until the first player-status record
  int32_t CurrentTargetSlot = 0;                     // creature of the last target-status record
  double TargetAcquiredTime = 0;
  int32_t LootClickX = 0;    // 0: no loot point
  int32_t LootClickY = 768;  // 768: no loot point
  bool LootClickReady = false;
  std::array<std::string, kChaines + 1> Chaines{};  // game texts 1..5000, kept as they arrive

  // The creature in a slot; nullptr for slot 0 or any slot outside 1..50.
  TCreature* At(int32_t slot) {
    return slot >= 1 && slot <= kSlots ? &CreaturesTab[static_cast<std::size_t>(slot)] : nullptr;
  }
  const TCreature* At(int32_t slot) const {
    return slot >= 1 && slot <= kSlots ? &CreaturesTab[static_cast<std::size_t>(slot)] : nullptr;
  }
  TCreature* Player() { return At(PlayerSlot); }
  const TCreature* Player() const { return At(PlayerSlot); }

  // Equal worlds hold the same records, slots and texts: tests show with it
  // that a step left the world as it was.
  friend bool operator==(const World&, const World&) = default;

  // The text of an index; the empty text for an index outside 1..5000.
  const std::string& Chaine(int32_t index) const {
    static const std::string kEmpty;
    return index >= 1 && index <= kChaines ? Chaines[static_cast<std::size_t>(index)] : kEmpty;
  }
};

}  // namespace pellam
