#pragma once
// The table of game texts that the add-on and the library share. Fixed texts
// (classes, zones, spells, auras, the character's and the pet's names) go into
// the add-on's save file before the start; every creature that appears gets a
// name of its own, "Sanglier tacheté 12", at an index of its own, which the
// add-on sends as string chunks. The library knows a creature by that index,
// so the world's bodies take their indexes as their identifiers.
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sim/world/Bodies.h"

namespace pellam::sim {

class GameTexts : public BodyIds {
 public:
  // The most texts the library's table holds.
  static constexpr int32_t kMostTexts = 5000;

  // `max_index` is the highest index a 2-digit text field can carry (and at
  // most kMostTexts).
  explicit GameTexts(int32_t max_index);

  // The index of a fixed text, added when new; once sealed, only texts already there.
  int32_t Fixed(const std::string& text) override;
  // The index of a fixed text already there (it throws for any other).
  int32_t FixedIndex(const std::string& text) const;
  // Seals the fixed texts; the rest of the table serves creature names.
  // Returns false when no room is left for them.
  bool Seal();

  // A fresh index for a creature's name, queued to be sent as chunks.
  int32_t Fresh(const std::string& name) override;
  // The creature is gone; its index may serve another one later.
  void Release(int32_t index) override;

  // Names given since the last call, for the add-on to send.
  std::vector<std::pair<int32_t, std::string>> TakeNewNames();

  // How many indexes are free for creature names now.
  int64_t FreeCount() const { return static_cast<int64_t>(free_.size()); }

  // The fixed texts, entry 1 first: the add-on's save file.
  const std::vector<std::string>& fixed() const { return fixed_; }

 private:
  int32_t max_index_;
  bool sealed_ = false;
  std::vector<std::string> fixed_;
  std::map<std::string, int32_t> fixed_index_;
  std::deque<int32_t> free_;  // first in, first out: an index rests as long as it can
  std::set<int32_t> named_;   // the indexes creature names hold now
  std::vector<std::pair<int32_t, std::string>> new_names_;
};

}  // namespace pellam::sim
