// libFuzzer target: any bytes as a session script, parsed as `pellam play`
// parses it (its records built against its table of game texts, its
// Params.ini looked through for settings that lead out of the scratch
// directory), and its faults shown as a terminal would get them. A fault of
// the script is a ScriptError; any other exception escapes and is a finding,
// and so is a fault whose shown message is not one line of UTF-8 text
// without a byte that steers a terminal.
//
// The script names itself fuzz/input.session: a `file` directive's relative
// path starts at a folder that does not exist, so nothing is read but what
// an absolute path names (read only, never written).
#include <cstddef>
#include <cstdint>
#include <string>

#include "pellam/ShownText.h"
#include "play/Session.h"
#include "tools/HostileNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const pellam::play::Session session = pellam::play::ParseSession("fuzz/input.session", text);
    pellam::play::CheckInsideScratch(session);
  } catch (const pellam::play::ScriptError& e) {
    const std::string shown = pellam::cli::ShownText(e.message());
    std::string why;
    if (!pellam::testing::SafeForATerminal(shown, &why) || shown.find('\n') != std::string::npos) __builtin_trap();
  }
  return 0;
}
