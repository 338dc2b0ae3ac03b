#include "host/windows/WindowsKeys.h"

#include <windows.h>

#include <cstdio>

#include "pellam/WideText.h"
#include "play/Texts.h"

namespace pellam::host::windows {
namespace {

std::string Hex(unsigned v) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02X", v);
  return buffer;
}

bool Loaded(HKL layout) {
  const int n = GetKeyboardLayoutList(0, nullptr);
  std::vector<HKL> list(static_cast<std::size_t>(n > 0 ? n : 0));
  if (n > 0) GetKeyboardLayoutList(n, list.data());
  for (const HKL l : list) {
    if (l == layout) return true;
  }
  return false;
}

}  // namespace

KeyMap SystemFrenchKeys(std::vector<std::string>* notes) {
  KeyMap keys = FrenchKeys();
  const HKL french_id = reinterpret_cast<HKL>(static_cast<uintptr_t>(0x040C040C));
  const bool had_it = Loaded(french_id);
  HKL french = LoadKeyboardLayoutW(L"0000040C", KLF_NOTELLSHELL);
  if (!french) {
    notes->push_back("the system has no French keyboard layout: the built-in French keys are used");
    return keys;
  }
  for (auto& [name, stroke] : keys) {
    if (name.size() != 1) continue;  // TAB and ESC are the same on every layout
    const std::wstring wide = cli::WideFromCodePage(1252, name);
    const SHORT scanned = VkKeyScanExW(wide.empty() ? L'\0' : wide[0], french);
    const auto vk = static_cast<uint16_t>(scanned & 0xFF);
    const int shift = (scanned >> 8) & 0xFF;
    if (scanned == -1 || shift != 0) {
      notes->push_back("\"" + cli::Cp1252ToUtf8Text(name) +
                       "\" has no unshifted key in the system's French layout: "
                       "the built-in key is used");
      continue;
    }
    const auto scan = static_cast<uint16_t>(MapVirtualKeyExW(vk, MAPVK_VK_TO_VSC, french));
    const KeyStroke system{vk, scan};
    if (!(system == stroke)) {
      notes->push_back("\"" + cli::Cp1252ToUtf8Text(name) + "\": the system's French layout gives virtual key " +
                       Hex(vk) + ", scan code " + Hex(scan) + " (built in: " + Hex(stroke.vk) + ", " +
                       Hex(stroke.scan) + "); the system's are used");
      stroke = system;
    }
  }
  // A layout the user did not have goes again: it was only read.
  if (!had_it && french != GetKeyboardLayout(0)) UnloadKeyboardLayout(french);
  return keys;
}

}  // namespace pellam::host::windows
