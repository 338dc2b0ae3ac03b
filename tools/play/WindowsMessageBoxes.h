#pragma once
// Windows: every MessageBoxA of the process recorded instead of shown. The
// function's first bytes become a jump to a recorder, so a box of a loaded
// Pellam.dll can neither wait for a click nor go unnoticed. Install before the
// DLL loads, so that even its start-up cannot raise a real box.
//
// Header only: the session player and the Wine test host both use it.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace pellam::windows {

// The texts of the boxes raised so far (Windows-1252), oldest first.
inline std::vector<std::string>& RecordedMessageBoxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

inline int WINAPI RecordMessageBox(HWND, LPCSTR text, LPCSTR, UINT) {
  RecordedMessageBoxes().push_back(text != nullptr ? text : "");
  return IDOK;
}

// Sends every later MessageBoxA call to the recorder. False when user32 or
// its MessageBoxA cannot be found or patched; boxes are then shown.
inline bool RecordMessageBoxes() {
  static bool installed = false;
  if (installed) return true;
  HMODULE user32 = LoadLibraryA("user32.dll");
  if (user32 == nullptr) return false;
  auto* target = reinterpret_cast<unsigned char*>(GetProcAddress(user32, "MessageBoxA"));
  if (target == nullptr) return false;
  DWORD old_protection = 0;
  if (!VirtualProtect(target, 5, PAGE_EXECUTE_READWRITE, &old_protection)) return false;
  const auto from = reinterpret_cast<uintptr_t>(target) + 5;
  const auto to = reinterpret_cast<uintptr_t>(&RecordMessageBox);
  const auto offset = static_cast<uint32_t>(to - from);
  target[0] = 0xE9;  // jmp rel32
  std::memcpy(target + 1, &offset, sizeof offset);
  VirtualProtect(target, 5, old_protection, &old_protection);
  FlushInstructionCache(GetCurrentProcess(), target, 5);
  installed = true;
  return true;
}

}  // namespace pellam::windows
