// The per-zone path tree: recording edges as the user walks, removing
// duplicates and saving a zone's slots, loading a zone's file.
#include "navigation/PathStore.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "logs/Logs.h"
#include "logs/Settings.h"
#include "model/ModelView.h"
#include "model/World.h"
#include "model/Zones.h"
#include "navigation/Geometry.h"
#include "navigation/NavView.h"
#include "navigation/NavigationState.h"
#include "navigation/PlayerPlace.h"
#include "platform/Platform.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
namespace {

constexpr int32_t kLinesPerSlot = kPathFileLinesPerSlot;
constexpr int32_t kFileLines = NavigationState::kEdgeSlots * kLinesPerSlot;

// Why a load or a save does not run: TraceRep cannot name a file.
constexpr std::string_view kLoadWithoutTraceRep = "Path tree non chargé : réglage TraceRep inutilisable"_w;
constexpr std::string_view kSaveWithoutTraceRep =
    "Erreur : sauvegarde du path tree impossible : réglage TraceRep inutilisable"_w;

TArete MakeEdge(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return TArete{x1, y1, x2, y2, WholeDistance(x1, y1, x2, y2)};
}

bool SameEnds(const TArete& a, const TArete& b) { return a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2; }

// Of each set of equal edges the one in the lowest slot stays; the slots
// behind a removed copy move down one each. The trace shows each removal as
// the pair of slots, then "la 1", one "la 2" per edge moved and "la 3".
void RemoveDuplicates(NavView v, NavigationState::ZoneEdges& slots) {
  constexpr int32_t kSlots = NavigationState::kEdgeSlots;
  auto at = [&](int32_t i) -> std::optional<TArete>& { return slots[static_cast<std::size_t>(i)]; };
  // A slot with no equal slot before it never gains one, so one sweep in slot
  // order removes the copies in the order a search from slot 1 would find them.
  for (int32_t i = 1; i <= kSlots; ++i) {
    if (!at(i)) continue;
    for (;;) {
      int32_t j = i + 1;
      while (j <= kSlots && !(at(j) && SameEnds(*at(i), *at(j)))) ++j;
      if (j > kSlots) break;
      v.logs.Trace(IntToStr(i));
      v.logs.Trace(IntToStr(j));
      at(j).reset();
      v.logs.Trace("la 1");
      for (int32_t k = j; k < kSlots; ++k) {
        if (at(k + 1)) {
          v.logs.Trace("la 2");
          at(k) = at(k + 1);
          at(k + 1).reset();
        }
      }
      v.logs.Trace("la 3");
    }
  }
}

}  // namespace

std::string FormatPathFile(const NavigationState::ZoneEdges& slots) {
  std::vector<std::string> lines;
  lines.reserve(kFileLines);
  for (int32_t s = 1; s <= NavigationState::kEdgeSlots; ++s) {
    const auto& slot = slots[static_cast<std::size_t>(s)];
    if (slot) {
      lines.push_back(IntToStr(slot->X1));
      lines.push_back(IntToStr(slot->Y1));
      lines.push_back(IntToStr(slot->X2));
      lines.push_back(IntToStr(slot->Y2));
    } else {
      lines.insert(lines.end(), kLinesPerSlot, "0");
    }
  }
  return JoinCrLf(lines);
}

FileResult<> WritePathFile(Platform& platform, const std::string& path, const std::string& text) {
  return WriteFileAtomically(platform, path, text);
}

PathFileSlot ReadPathFileSlot(const std::vector<std::string>& lines, int32_t slot) {
  PathFileSlot read;
  int32_t value[kLinesPerSlot] = {};
  for (int32_t f = 0; f < kLinesPerSlot; ++f) {
    const int32_t line = PathFileLineOf(slot) + f;
    const bool present = line >= 1 && static_cast<std::size_t>(line) <= lines.size();
    const auto number = present ? StrToInt(lines[static_cast<std::size_t>(line - 1)]) : std::nullopt;
    if (!number) {
      read.failed_line = line;
      read.line_missing = !present;
      return read;
    }
    value[f] = *number;
  }
  read.edge = MakeEdge(value[0], value[1], value[2], value[3]);
  return read;
}

PathFileBehind ReadBehindPathFileLoad(const std::vector<std::string>& lines, int32_t stopped_at) {
  PathFileBehind behind;
  const auto whole_slots = static_cast<int32_t>(
      std::min<std::size_t>(lines.size() / kLinesPerSlot,
                            static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / kLinesPerSlot)));
  for (int32_t s = std::max(stopped_at, 0) + 1; s <= whole_slots; ++s) {
    const PathFileSlot read = ReadPathFileSlot(lines, s);
    if (!read.edge) {
      ++behind.unreadable;
      continue;
    }
    if (IsEmptyPathFileSlot(*read.edge)) continue;
    ++behind.edges;
    if (behind.first_edge == 0) behind.first_edge = s;
    behind.last_edge = s;
  }
  return behind;
}

PathFileRead ReadPathFile(const std::vector<std::string>& lines) {
  PathFileRead read;
  for (int32_t s = 1; s <= NavigationState::kEdgeSlots; ++s) {
    read.stopped_at = s;
    PathFileSlot slot = ReadPathFileSlot(lines, s);
    if (!slot.edge) {
      read.failure = slot;
      break;
    }
    read.slots.push_back(*slot.edge);
    if (EndsPathFileLoad(*slot.edge)) break;
  }
  read.behind = ReadBehindPathFileLoad(lines, read.stopped_at);
  return read;
}

FileResult<std::string> KeepDamagedPathFile(Platform& platform, const std::string& path) {
  constexpr int kMostCopies = 1000;  // a bound, so a platform that always answers "exists" cannot loop forever
  for (int n = 1; n <= kMostCopies; ++n) {
    std::string copy = n == 1 ? path + ".damaged" : Cat(path, ".damaged-", n);
    const FileResult<> made = platform.CopyToNewFile(path, copy);
    if (made) return copy;
    if (!made.already_exists()) return made.failure();
  }
  return FileError{Cat(kMostCopies, " copies already")};
}

std::string PathFileName(ModelView v, int32_t zone) { return Cat(v.settings.TraceRep, "PathFile", zone, ".txt"); }

PathTreeSize MeasurePathTree(NavView v) {
  v.logs.Trace("TaillePathTree");
  PathTreeSize size;
  size.zone = FindZoneID(v, PlayerZoneName(v.world));
  v.logs.Trace(Cat("zone : ", size.zone));
  size.count = v.nav.PathTree.UsableCount(size.zone);
  v.logs.Trace(Cat("taille : ", size.count));
  return size;
}

int32_t TaillePathTree(NavView v) { return MeasurePathTree(v).count; }

void RegisterPathPoint(NavView v) {
  v.logs.Trace("RegisterPathPoint");
  const int32_t zone = FindZoneID(v, PlayerZoneName(v.world));
  if (v.nav.PathTree.Edges(zone) == nullptr) {
    v.logs.LogMessage("Erreur : Nom de zone pas encore défini"_w);
    return;
  }
  const TPoint p = PlayerPosition(v.world);
  TPoint& last = v.nav.LastPathPoint;
  if (last.X == 0 || last.Y == 0) last = p;
  if (p.X == 0 || p.Y == 0) return;
  const int32_t n = TaillePathTree(v);
  if (n >= NavigationState::kEdgeSlots) return;
  const int32_t length = TruncToInt32(DistancePoints(v, last.X, last.Y, p.X, p.Y));
  v.nav.PathTree.Set(zone, n + 1, TArete{last.X, last.Y, p.X, p.Y, length});
  v.logs.LogMessage(Cat("Add arete : ", last.X, ", ", last.Y, " -> ", p.X, ", ", p.Y));
  last = p;
}

void SavePathTree(NavView v) {
  v.logs.Trace("SavePathtree");
  const int32_t zone = FindZoneID(v, PlayerZoneName(v.world));
  RegisterPathPoint(v);
  RegisterPathPoint(v);
  if (v.nav.PathTree.Edges(zone) == nullptr) {
    v.logs.ShowError("Erreur : zone non chargée, sauvegarde impossible"_w);
    return;
  }
  if (!v.settings.trace_rep_usable) {
    // The position is recorded; no file is named through the setting.
    v.logs.Report(kSaveWithoutTraceRep, true);
    return;
  }
  v.nav.PathTree.Modify(zone, [&](NavigationState::ZoneEdges& slots) { RemoveDuplicates(v, slots); });
  const std::string text = FormatPathFile(*v.nav.PathTree.Edges(zone));
  v.logs.LogMessage(Cat("SAUVEGARDE PATH TREE ZONE ", zone));
  const std::string path = PathFileName(v, zone);
  const std::string cannot_save = Cat("Erreur : sauvegarde du path tree impossible dans "_w, path, " : ");
  // The file holds more than this run loaded: the save would lose it.
  bool& damaged = v.nav.path_file_damaged[static_cast<std::size_t>(zone)];
  if (damaged && v.platform.FileExists(path)) {
    const FileResult<std::string> copy = KeepDamagedPathFile(v.platform, path);
    if (!copy) {
      v.logs.Report(Cat(cannot_save, "copie de l'original incomplètement chargé impossible ("_w, copy.error(), ")"),
                    true);
      return;
    }
    damaged = false;
    v.logs.Report(Cat("Fichier de path ", path, " incomplètement chargé : original gardé dans "_w, *copy), true);
  }
  const FileResult<> written = WritePathFile(v.platform, path, text);
  if (!written) v.logs.Report(Cat(cannot_save, written.error()), true);
}

void LoadPathTree(NavView v) {
  v.logs.Trace("LoadPathTree");
  const std::string& name = PlayerZoneName(v.world);
  if (v.world.Player() == nullptr || name.empty()) {
    v.logs.LogMessage("Zone non chargée : path tree non chargé"_w);
    return;
  }
  const int32_t zone = FindZoneID(v, name);
  if (v.nav.PathTree.Edges(zone) == nullptr) return;
  if (!v.settings.trace_rep_usable) {
    v.logs.LogMessage(kLoadWithoutTraceRep);
    return;
  }
  const std::string path = PathFileName(v, zone);
  if (!v.platform.FileExists(path)) {
    // No file: nothing to load. A pipe, a device or a directory in its place
    // is said so (the read refuses it at once, without waiting).
    const FileResult<std::string> probe = v.platform.ReadFile(path);
    if (probe.not_a_file()) v.logs.Report(Cat("Fichier de path illisible : ", path, " : ", probe.error()), true);
    return;
  }
  v.logs.LogMessage(Cat("CHARGEMENT PATH TREE ZONE ", name));

  const auto lines = ReadLines(v.platform, path);
  bool& damaged = v.nav.path_file_damaged[static_cast<std::size_t>(zone)];
  if (!lines) {
    damaged = true;
    v.logs.Report(Cat("Fichier de path illisible : ", path, " : ", lines.error()), true);
    return;
  }
  const PathFileRead read = ReadPathFile(*lines);
  v.nav.PathTree.Modify(zone, [&](NavigationState::ZoneEdges& slots) {
    for (std::size_t i = 0; i < read.slots.size(); ++i) slots[i + 1] = read.slots[i];
    // The file's usable run ends before a failing slot: a zero edge there
    // keeps older edges behind it out of the run.
    if (read.failure) slots[static_cast<std::size_t>(read.stopped_at)] = TArete{};
  });
  damaged = !read.complete();
  if (read.failure) {
    const int32_t line = read.failure->failed_line;
    v.logs.Report(read.failure->line_missing
                      ? Cat("Fichier de path ", path, " incomplet : ligne ", line, " absente")
                      : Cat("Fichier de path ", path, " : ligne ", line, " n'est pas un nombre : \"",
                            QuoteLine((*lines)[static_cast<std::size_t>(line - 1)]), "\""),
                  true);
  }
}

}  // namespace pellam
