#include "abilities/SpellTable.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "abilities/AbilitiesState.h"
#include "abilities/AbilitiesView.h"
#include "logs/Logs.h"
#include "logs/Settings.h"
#include "model/World.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "support/Cp1252.h"
#include "support/FieldSplitter.h"
#include "support/Messenger.h"
#include "support/Text.h"

namespace pellam {
namespace {

constexpr int32_t kSearchedPlaces = AbilitiesState::kSpellPlaces - 1;  // 1..999

std::size_t Index(int32_t place) { return static_cast<std::size_t>(place); }

// One group of four lines, read into a cost and a cooldown record. Fields that
// are empty read as 0; a field that is not a whole number makes the whole group
// unusable, and `bad` says where it was.
struct GroupReader {
  TMessenger& messenger;
  const std::vector<std::string>& lines;

  bool Read(std::size_t first, TManaCost& cost, TCooldown& cooldown, SpellFileBadGroup& bad) {
    cost = TManaCost{};
    cooldown = TCooldown{};
    cost.Name = lines[first];
    cooldown.Name = lines[first];
    auto& ranks = cost.Ranks;
    if (!ReadRanks(first + 1, bad, [&](std::size_t rank, int32_t v) { ranks[rank].Cost = v; })) return false;
    if (!ReadRanks(first + 2, bad, [&](std::size_t rank, int32_t v) { ranks[rank].MinLevel = v; })) return false;
    const auto duration = StrToInt(lines[first + 3]);
    if (!duration) {
      bad.line = first + 3;
      bad.field = 0;
      return false;
    }
    cooldown.Duration = *duration;
    return true;
  }

  // The field of every rank on one line, each handed to `store`; false at
  // the first field that is not a whole number.
  template <class Store>
  bool ReadRanks(std::size_t line, SpellFileBadGroup& bad, Store&& store) {
    for (int rank = 1; rank <= TManaCost::kRanks; ++rank) {
      const auto value = Field(lines[line], rank);
      if (!value) {
        bad.line = line;
        bad.field = rank;
        return false;
      }
      store(static_cast<std::size_t>(rank), *value);
    }
    return true;
  }

  std::optional<int32_t> Field(const std::string& line, int index) {
    const std::string field = GetField(line, index, ';', messenger);
    if (field.empty()) return 0;
    return StrToInt(field);
  }
};

}  // namespace

int32_t FindManaCost(const AbilitiesState& abilities, std::string_view spell) {
  for (int32_t place = 1; place <= kSearchedPlaces; ++place) {
    if (abilities.ManaCosts[Index(place)].Name == spell) return place;
  }
  return 0;
}

int32_t FindCooldown(const AbilitiesState& abilities, std::string_view spell) {
  for (int32_t place = 1; place <= kSearchedPlaces; ++place) {
    if (abilities.Cooldowns[Index(place)].Name == spell) return place;
  }
  return 0;
}

SpellFileRead ReadSpellFile(const std::vector<std::string>& lines, AbilitiesState& tables, TMessenger& messenger) {
  SpellFileRead read;
  read.lines = lines.size();
  const std::size_t whole = lines.size() / 4;  // a trailing incomplete group is ignored
  read.groups = std::min(whole, static_cast<std::size_t>(kSearchedPlaces));
  read.groups_beyond = whole - read.groups;

  GroupReader reader{messenger, lines};
  for (std::size_t k = 1; k <= read.groups; ++k) {
    TManaCost cost;
    TCooldown cooldown;
    SpellFileBadGroup bad;
    if (reader.Read(4 * (k - 1), cost, cooldown, bad)) {
      tables.ManaCosts[k] = std::move(cost);
      tables.Cooldowns[k] = std::move(cooldown);
      continue;
    }
    // The group is left out (its place stays empty) and the other groups load.
    bad.group = static_cast<int32_t>(k);
    read.left_out.push_back(bad);
    tables.ManaCosts[k] = TManaCost{};
    tables.Cooldowns[k] = TCooldown{};
  }
  return read;
}

int UsableRank(const TManaCost& cost, int32_t level) {
  int usable = 0;
  for (int rank = 1; rank <= TManaCost::kRanks; ++rank) {
    const ManaRank& r = cost.Ranks[static_cast<std::size_t>(rank)];
    if (r.MinLevel == 0 || r.MinLevel > level) break;
    usable = rank;
  }
  return usable;
}

void LoadManaCooldowns(AbilitiesView v) {
  if (!v.settings.trace_rep_usable) return;  // start-up reported the setting; every spell is refused
  const std::string file_name = Cat(v.settings.TraceRep, "ManaCooldowns.txt");
  const auto lines = ReadLines(v.platform, file_name);
  if (!lines) {
    // Start-up goes on with an empty table: every spell is then refused.
    v.logs.Report(Cat("Lecture impossible de ", file_name, " : ", lines.error()), true);
    return;
  }
  const SpellFileRead read = ReadSpellFile(*lines, v.abilities, v.Messenger);
  if (!read.whole_groups()) {
    v.logs.ShowError(Cat("Nb de lignes non multiple de 4 dans ", v.settings.TraceRep, "ManaCooldowns.txt"));
  }
  // One message box per file is enough to send the user to the trace.
  for (std::size_t i = 0; i < read.left_out.size(); ++i) {
    const std::size_t line = read.left_out[i].line;
    v.logs.Report(Cat("Nombre invalide dans ", file_name, ", ligne ", line + 1, " : ", QuoteLine((*lines)[line])),
                  i == 0);
  }
}

bool EnoughManaForSpell(const World& world, const AbilitiesState& abilities, QueryLog log, std::string_view spell) {
  log.Trace("EnoughManaForSpell");
  const int32_t place = FindManaCost(abilities, spell);
  if (place == 0) return false;
  const TCreature* player = world.Player();
  if (player == nullptr) return false;  // no player known yet: nothing to measure against
  const TManaCost& cost = abilities.ManaCosts[Index(place)];
  const int usable = UsableRank(cost, player->Level);
  if (usable == 0) return false;
  const bool enough = cost.Ranks[static_cast<std::size_t>(usable)].Cost <= player->Mana;
  if (enough && spell == "Toucher guérisseur"_w) log.LogMessage(Cat("lance ", spell));
  return enough;
}

void AddCooldown(AbilitiesView v, std::string_view spell) {
  v.logs.Trace("AddCooldown");
  auto& active = v.abilities.ActiveCooldowns;
  std::size_t place = AbilitiesState::kActivePlaces;  // when 1..99 are taken, the 100th is overwritten
  for (std::size_t i = 1; i < AbilitiesState::kActivePlaces; ++i) {
    if (active[i].Name.empty()) {
      place = i;
      break;
    }
  }
  TCooldown& entry = active[place];
  entry.Name = std::string(spell);
  const int32_t known = FindCooldown(v.abilities, spell);
  entry.Duration = known != 0 ? v.abilities.Cooldowns[Index(known)].Duration : 0;
  entry.StartTime = v.Now();
}

void RemoveCooldown(AbilitiesView v, std::string_view spell) {
  v.logs.Trace("RemoveCooldown");
  if (spell.empty()) return;
  auto& active = v.abilities.ActiveCooldowns;
  // The newest entry of that name leaves; the later ones move up by one.
  for (std::size_t i = AbilitiesState::kActivePlaces; i >= 1; --i) {
    if (active[i].Name != spell) continue;
    for (std::size_t j = i; j < AbilitiesState::kActivePlaces; ++j) active[j] = std::move(active[j + 1]);
    active[AbilitiesState::kActivePlaces] = TCooldown{};
    return;
  }
}

bool CooldownDispo(const AbilitiesState& abilities, QueryLog log, std::string_view spell) {
  log.Trace("CooldownDispo");
  if (spell.empty()) return true;  // free places carry the empty name and never match
  for (std::size_t i = 1; i <= AbilitiesState::kActivePlaces; ++i) {
    if (abilities.ActiveCooldowns[i].Name == spell) return false;
  }
  return true;
}

void MiseAJourCooldown(AbilitiesView v) {
  v.logs.Trace("MiseAJourCooldown");
  const double now = v.Now();
  auto& active = v.abilities.ActiveCooldowns;
  // Expired entries leave; the others move up in their order, with no gap.
  std::size_t kept = 1;
  for (std::size_t i = 1; i <= AbilitiesState::kActivePlaces; ++i) {
    TCooldown& entry = active[i];
    if (!entry.Name.empty()) {
      // A cooldown blocks for exactly its duration and ends right after it.
      if (ElapsedMs(now, entry.StartTime) > static_cast<double>(entry.Duration)) continue;
    }
    if (kept != i) active[kept] = std::move(entry);
    ++kept;
  }
  for (; kept <= AbilitiesState::kActivePlaces; ++kept) active[kept] = TCooldown{};
}

}  // namespace pellam
