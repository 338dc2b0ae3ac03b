// libFuzzer target: any bytes as the add-on's save file, loaded into the
// game-text table; the first texts then go where game texts go, into the zone
// lookup, the journal and the status messages.
//
// One engine serves every input (making one costs more than a load): each
// input starts from an empty table. The logs run on, bounded by their limits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "fuzz/InputFiles.h"
#include "model/GameStrings.h"
#include "model/Zones.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static pellam::fuzz::InputFiles files("SavedVariables.lua");
  static pellam::Engine e(files);
  files.SetInput(data, size);
  for (std::string& text : e.world.Chaines) text.clear();
  e.settings.AddonSaveFile = files.path();

  pellam::LoadChainesDeCaracteres(e);
  for (std::size_t i = 1; i <= 8; ++i) {
    const std::string& text = e.world.Chaines[i];
    (void)pellam::FindZoneID(e, text);
    e.logs.Trace2("Combat " + text);
  }
  e.logs.Flush();
  (void)e.logs.TakeTooltip();
  return 0;
}
