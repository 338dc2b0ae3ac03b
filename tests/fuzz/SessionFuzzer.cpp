// libFuzzer target: any bytes as a session script, parsed as `pellam play`
// parses it (its records built against its table of game texts, its
// Params.ini looked through for settings that lead out of the scratch
// directory), and its faults shown as a terminal would get them. A fault of
// the script is a ScriptError; any other exception escapes and is a finding.
//
// The script names itself fuzz/input.session: a `file` directive's relative
// path starts at a folder that does not exist, so nothing is read but what
// an absolute path names (read only, never written).
#include <cstddef>
#include <cstdint>
#include <string>

#include "pellam/ShownText.h"
#include "play/Session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const pellam::play::Session session = pellam::play::ParseSession("fuzz/input.session", text);
    pellam::play::CheckInsideScratch(session);
  } catch (const pellam::play::ScriptError& e) {
    (void)pellam::cli::ShownText(e.what());
  }
  return 0;
}
