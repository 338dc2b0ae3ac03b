// The path files under TraceRep, each through the path workbench's check.

#include "check/Checks.h"
#include "model/Zones.h"
#include "paths/Checks.h"
#include "paths/PathFileInput.h"
#include "pellam/Cp1252Text.h"
#include "pellam/Files.h"

namespace pellam::check {
namespace {

std::string PathFileOf(Setup& setup, int32_t zone) { return setup.engine().PathFileName(zone); }

}  // namespace

std::vector<int32_t> PathFileZones(Setup& setup, std::optional<int32_t> zone) {
  if (zone) return {*zone};
  std::vector<int32_t> zones;
  if (!setup.read().settings.trace_rep_usable) return zones;
  for (int32_t z = 1; z <= kNamedZones; ++z) {
    if (cli::Exists(PathFileOf(setup, z))) zones.push_back(z);
  }
  return zones;
}

void CheckPathFiles(Setup& setup, const std::vector<int32_t>& zones, std::optional<int32_t> level, Findings& out) {
  if (!setup.read().settings.trace_rep_usable) return;  // reported with Params.ini
  for (const int32_t zone : zones) {
    const std::string file = PathFileOf(setup, zone);
    const std::string zone_name = cli::Cp1252ToUtf8Text(ZoneName(zone));
    if (!cli::Exists(file)) {
      out.push_back(Finding{Severity::kError, setup.params_file(), setup.LineOf(kTraceRepKey), "path-file-missing",
                            "no path file " + file + " for " + zone_name +
                                ": the library loads no path tree there, so the path finder has no edges to "
                                "walk the circuit on",
                            "record the zone's paths (RegisterPathPoint, SavePathTree) or copy its path file there"});
      continue;
    }
    const auto lines = ReadNamedFile(setup, file, kTraceRepKey, "the library loads no path tree for " + zone_name, out);
    if (!lines) continue;
    paths::CheckOptions options;
    options.zone = zone;
    options.level = level;
    const Findings found = paths::CheckPathFile(paths::ParsePathFile(file, *lines, false), options);
    out.insert(out.end(), found.begin(), found.end());
  }
}

}  // namespace pellam::check
