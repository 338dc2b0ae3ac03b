#pragma once
// Spell costs and cooldowns from ManaCooldowns.txt, and the running cooldowns.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "logs/QueryLog.h"

namespace pellam {

struct AbilitiesView;
struct AbilitiesState;
struct TManaCost;
class TMessenger;
struct World;

// A group of four lines that is left out because one of its fields is not a
// whole number: its place stays empty.
struct SpellFileBadGroup {
  int32_t group = 0;     // the group's place, from 1
  std::size_t line = 0;  // the file line of the bad field, counted from 0
  int32_t field = 0;     // the rank's field on a cost or level line (from 1); 0 for the cooldown line
};

// What reading ManaCooldowns.txt's lines found.
struct SpellFileRead {
  std::size_t lines = 0;          // every line counts, empty ones too
  std::size_t groups = 0;         // whole groups of four lines taken, at most 999
  std::size_t groups_beyond = 0;  // whole groups after the 999th, ignored
  std::vector<SpellFileBadGroup> left_out;
  // The line count is a multiple of 4; else the lines after the last whole group are ignored.
  bool whole_groups() const { return lines % 4 == 0; }
};

// Fills ManaCosts and Cooldowns from the file's lines, place k from the k-th
// group; the splitter's notices go to the messenger.
SpellFileRead ReadSpellFile(const std::vector<std::string>& lines, AbilitiesState& tables, TMessenger& messenger);

// The rank a character of that level casts: walking up from rank 1, the last
// rank before the first of level 0 or above `level`; 0 when rank 1 is already
// such a rank and the spell cannot be cast at all.
int UsableRank(const TManaCost& cost, int32_t level);

void LoadManaCooldowns(AbilitiesView v);
// The player has the mana for the rank of the spell its level casts.
bool EnoughManaForSpell(const World& world, const AbilitiesState& abilities, QueryLog log, std::string_view spell);
void AddCooldown(AbilitiesView v, std::string_view spell);
// Ends the newest running cooldown of the spell at once (nothing when none runs).
void RemoveCooldown(AbilitiesView v, std::string_view spell);
// No cooldown of the spell is running.
bool CooldownDispo(const AbilitiesState& abilities, QueryLog log, std::string_view spell);
void MiseAJourCooldown(AbilitiesView v);

// The place (1..999) of the first ManaCosts / Cooldowns entry of that name, 0
// when there is none. The 1000th place is never searched. No trace line.
int32_t FindManaCost(const AbilitiesState& abilities, std::string_view spell);
int32_t FindCooldown(const AbilitiesState& abilities, std::string_view spell);

}  // namespace pellam
