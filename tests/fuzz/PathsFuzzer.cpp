// libFuzzer target: any bytes as a zone's path file, loaded as the zone's
// tree, searched from its first point to its last, then recorded on and
// saved (the save's write is refused, as on a read-only disk).
//
// One engine serves every input (making one costs more than a load): each
// input starts from an empty zone and a fresh recording. The logs run on,
// bounded by their limits.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "fuzz/InputFiles.h"
#include "navigation/PathFinder.h"
#include "navigation/PathStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static pellam::fuzz::InputFiles files("PathFile1.txt");
  static pellam::Engine e(files);
  files.SetInput(data, size);
  e.nav.PathTree.Modify(1, [](pellam::PathTreeStore::ZoneEdges& slots) { slots.fill(std::nullopt); });
  e.nav.path_file_damaged.fill(false);
  e.nav.loop_reported_for.reset();
  e.nav.LastPathPoint = {};
  e.settings.TraceRep = "";
  e.world.PlayerSlot = 1;
  pellam::TCreature& player = e.world.CreaturesTab[1];
  player.Zone = "Durotar";
  player.X = 0;
  player.Y = 0;

  pellam::LoadPathTree(e);
  const std::vector<pellam::TArete> edges = e.nav.PathTree.UsableEdges(1);
  if (!edges.empty()) {
    const pellam::TArete& first = edges.front();
    const pellam::TArete& last = edges.back();
    (void)pellam::BuildPath(e, first.X1 + 3, first.Y1 - 4, last.X2 - 5, last.Y2, 1);
    // Twice: the second search on the same tree only traces its report.
    (void)pellam::BuildPath(e, first.X1 + 3, first.Y1 - 4, last.X2 - 5, last.Y2, 1);
    player.X = last.X2 == 0 ? 1 : last.X2;
    player.Y = last.Y2 == 0 ? 1 : last.Y2;
  }
  pellam::RegisterPathPoint(e);
  pellam::SavePathTree(e);
  return 0;
}
