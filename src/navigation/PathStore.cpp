// The per-zone path tree: recording edges as the user walks, removing
// duplicates and saving a zone's slots, loading a zone's file.
#include "navigation/PathStore.h"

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
#include "navigation/PlayerView.h"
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

bool SameEnds(const TArete& a, const TArete& b) {
  return a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2;
}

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

std::string PathFileName(ModelView v, int32_t zone) {
  return Cat(v.settings.TraceRep, "PathFile", zone, ".txt");
}

PathTreeSize MeasurePathTree(NavView v) {
  v.logs.Trace("TaillePathTree");
  PathTreeSize size;
  size.zone = FindZoneID(v, nav::PlayerZoneName(v.world));
  v.logs.Trace(Cat("zone : ", size.zone));
  size.count = v.nav.PathTree.UsableCount(size.zone);
  v.logs.Trace(Cat("taille : ", size.count));
  return size;
}

int32_t TaillePathTree(NavView v) { return MeasurePathTree(v).count; }

void RegisterPathPoint(NavView v) {
  v.logs.Trace("RegisterPathPoint");
  const int32_t zone = FindZoneID(v, nav::PlayerZoneName(v.world));
  if (v.nav.PathTree.Edges(zone) == nullptr) {
    v.logs.LogMessage("Erreur : Nom de zone pas encore défini"_w);
    return;
  }
  const TPoint p = nav::PlayerPosition(v.world);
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
  const int32_t zone = FindZoneID(v, nav::PlayerZoneName(v.world));
  RegisterPathPoint(v);
  RegisterPathPoint(v);
  if (v.nav.PathTree.Edges(zone) == nullptr) {
    v.logs.ShowError("Erreur : zone non chargée, sauvegarde impossible"_w);
    return;
  }
  if (!v.settings.TraceRepUsable) {
    // The position is recorded; no file is named through the setting.
    v.logs.Report(kSaveWithoutTraceRep, true);
    return;
  }
  v.nav.PathTree.Modify(zone, [&](NavigationState::ZoneEdges& slots) { RemoveDuplicates(v, slots); });
  const std::string text = FormatPathFile(*v.nav.PathTree.Edges(zone));
  v.logs.LogMessage(Cat("SAUVEGARDE PATH TREE ZONE ", zone));
  const std::string path = PathFileName(v, zone);
  const FileResult<> written = WritePathFile(v.platform, path, text);
  if (!written) {
    v.logs.Report(
        Cat("Erreur : sauvegarde du path tree impossible dans "_w, path, " : ", written.error()),
        true);
  }
}

void LoadPathTree(NavView v) {
  v.logs.Trace("LoadPathTree");
  const std::string& name = nav::PlayerZoneName(v.world);
  if (v.world.Player() == nullptr || name.empty()) {
    v.logs.LogMessage("Zone non chargée : path tree non chargé"_w);
    return;
  }
  const int32_t zone = FindZoneID(v, name);
  if (v.nav.PathTree.Edges(zone) == nullptr) return;
  if (!v.settings.TraceRepUsable) {
    v.logs.LogMessage(kLoadWithoutTraceRep);
    return;
  }
  const std::string path = PathFileName(v, zone);
  if (!v.platform.FileExists(path)) return;
  v.logs.LogMessage(Cat("CHARGEMENT PATH TREE ZONE ", name));

  const auto lines = ReadLines(v.platform, path);
  if (!lines) {
    v.logs.Report(Cat("Fichier de path illisible : ", path, " : ", lines.error()), true);
    return;
  }
  for (int32_t s = 1; s <= NavigationState::kEdgeSlots; ++s) {
    const PathFileSlot read = ReadPathFileSlot(*lines, s);
    if (!read.edge) {
      // The file's usable run ends before this slot: what was read stays,
      // and a zero edge here keeps older edges behind it out of the run.
      v.nav.PathTree.Set(zone, s, TArete{});
      const int32_t line = read.failed_line;
      v.logs.Report(
          read.line_missing
              ? Cat("Fichier de path ", path, " incomplet : ligne ", line, " absente")
              : Cat("Fichier de path ", path, " : ligne ", line, " n'est pas un nombre : \"",
                    (*lines)[static_cast<std::size_t>(line - 1)], "\""),
          true);
      return;
    }
    v.nav.PathTree.Set(zone, s, *read.edge);
    if (EndsPathFileLoad(*read.edge)) break;
  }
}

}  // namespace pellam
