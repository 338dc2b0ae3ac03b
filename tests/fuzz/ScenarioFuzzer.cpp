// libFuzzer target: any bytes as a simulator scenario, read as `pellam sim`
// reads it, and its faults shown as a terminal would get them. A fault of
// the scenario is a ScriptError; any other exception escapes and is a
// finding. Relative paths of [files] start at a folder that does not exist.
#include <cstddef>
#include <cstdint>
#include <string>

#include "pellam/ShownText.h"
#include "play/Session.h"
#include "sim/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    (void)pellam::sim::ParseScenarioText(text, "fuzz/input.sim", "fuzz");
  } catch (const pellam::play::ScriptError& e) {
    (void)pellam::cli::ShownText(e.what());
  }
  return 0;
}
