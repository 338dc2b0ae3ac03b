// libFuzzer target: any bytes as a walk (JSON lines), read as `pellam paths
// show --walk` reads it, its steps of a zone chosen and drawn on a map.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "drawing/MapDrawing.h"
#include "drawing/WalkFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const pellam::drawing::WalkRead walk =
      pellam::drawing::ReadWalk(std::string_view(reinterpret_cast<const char*>(data), size));
  pellam::drawing::Map map;
  map.walk = pellam::drawing::StepsInZone(walk.samples, "Durotar");
  map.title = walk.error;
  (void)pellam::drawing::DrawSvg(map);
  return 0;
}
