#include "host/FrenchKeys.h"

namespace pellam::host {

const KeyMap& FrenchKeys() {
  static const KeyMap keys = [] {
    KeyMap k;
    // The top row: the digits' keys, which type these characters unshifted.
    const std::pair<const char*, KeyStroke> top[] = {
        {"&", {0x31, 0x02}},    {"\xE9", {0x32, 0x03}}, {"\"", {0x33, 0x04}},   {"'", {0x34, 0x05}},
        {"(", {0x35, 0x06}},    {"-", {0x36, 0x07}},    {"\xE8", {0x37, 0x08}}, {"_", {0x38, 0x09}},
        {"\xE7", {0x39, 0x0A}}, {"\xE0", {0x30, 0x0B}}, {")", {0xDB, 0x0C}},    {"=", {0xBB, 0x0D}},
    };
    for (const auto& [name, stroke] : top) k[name] = stroke;
    // The letters: each letter's virtual key is its upper-case code; the scan
    // codes are the AZERTY places.
    const char* rows[] = {"azertyuiop", "qsdfghjklm", "wxcvbn"};
    const uint16_t first_scan[] = {0x10, 0x1E, 0x2C};
    for (int r = 0; r < 3; ++r) {
      uint16_t scan = first_scan[r];
      for (const char* c = rows[r]; *c; ++c, ++scan) {
        k[std::string(1, *c)] = {static_cast<uint16_t>(*c - 'a' + 'A'), scan};
      }
    }
    k[";"] = {0xBE, 0x33};
    k["\xF9"] = {0xC0, 0x28};  // ù
    k["*"] = {0xDC, 0x2B};
    k[" "] = {0x20, 0x39};
    k["TAB"] = {0x09, 0x0F};
    k["ESC"] = {0x1B, 0x01};
    return k;
  }();
  return keys;
}

std::string KeyMapName(std::string_view key) {
  if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return std::string(1, static_cast<char>(key[0] - 'A' + 'a'));
  return std::string(key);
}

}  // namespace pellam::host
