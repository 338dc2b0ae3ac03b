// libFuzzer target: any bytes as a path file, read by `pellam paths` as the
// bot loads it (and with --salvage, past its end), checked against
// Durotar's circuit and its findings shown as a terminal would get them;
// the salvaged tree is then merged and joined as `paths merge` and `join`
// do, and each tree they would write is loaded back as the bot loads it.
// Findings: a shown finding that is not one line of UTF-8 text without a
// byte that steers a terminal, and a tree the commands would write that the
// bot does not load and use whole.
#include <cstddef>
#include <cstdint>
#include <string>

#include "findings/Finding.h"
#include "navigation/PathStore.h"
#include "paths/Checks.h"
#include "paths/Mend.h"
#include "paths/PathFileInput.h"
#include "paths/Workbench.h"
#include "platform/Platform.h"
#include "tools/HostileNames.h"

namespace {

// A tree that merge or join would write: the bot must use every edge of the file.
void CheckWritten(const std::vector<pellam::TArete>& edges) {
  if (edges.size() > static_cast<std::size_t>(pellam::PathTreeStore::kEdgeSlots)) return;  // refused earlier
  if (pellam::paths::FindShortLoad(edges)) return;                                         // refused
  pellam::paths::Workbench bench(0);
  bench.SetEdges(edges);
  const pellam::PathFileRead read = pellam::ReadPathFile(pellam::SplitLines(bench.FileText()));
  pellam::PathTreeStore loaded;
  for (std::size_t i = 0; i < read.slots.size(); ++i) loaded.Set(1, static_cast<int32_t>(i + 1), read.slots[i]);
  if (!read.complete() || static_cast<std::size_t>(loaded.UsableCount(1)) != edges.size()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::vector<std::string> lines = pellam::SplitLines(std::string(reinterpret_cast<const char*>(data), size));
  for (const bool salvage : {false, true}) {
    const pellam::paths::PathFileInput input = pellam::paths::ParsePathFile("PathFile1.txt", lines, salvage);
    for (const auto& f : pellam::paths::CheckPathFile(input, {})) {
      const std::string shown = pellam::findings::FormatText(f);
      std::string why;
      if (!pellam::testing::SafeForATerminal(shown, &why) || shown.find('\n') != std::string::npos) __builtin_trap();
    }
    if (!salvage) continue;
    const std::vector<pellam::TArete> edges = pellam::paths::EdgesOf(input.edges);
    CheckWritten(pellam::paths::MergeTrees({edges}).edges);
    // Joining looks at every pair of points: a bound keeps each run quick.
    if (edges.size() <= 100) CheckWritten(pellam::paths::JoinPieces(edges, pellam::paths::kJoinWithin).edges);
  }
  return 0;
}
