// libFuzzer target: any bytes as a path file, read by `pellam paths` as the
// bot loads it (and with --salvage, past its end), checked against
// Durotar's circuit and its findings shown as a terminal would get them;
// the salvaged tree is then merged and checked for a whole load, as
// `paths merge` does before it writes.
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::vector<std::string> lines = pellam::SplitLines(std::string(reinterpret_cast<const char*>(data), size));
  for (const bool salvage : {false, true}) {
    const pellam::paths::PathFileInput input = pellam::paths::ParsePathFile("PathFile1.txt", lines, salvage);
    for (const auto& f : pellam::paths::CheckPathFile(input, {})) (void)pellam::findings::FormatText(f);
    if (!salvage) continue;
    const pellam::paths::Merged merged = pellam::paths::MergeTrees({pellam::paths::EdgesOf(input.edges)});
    pellam::paths::Workbench bench(0);
    bench.SetEdges(merged.edges);
    (void)pellam::ReadPathFile(pellam::SplitLines(bench.FileText())).complete();
  }
  return 0;
}
