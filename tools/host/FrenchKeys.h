#pragma once
// The keys of the orders on the French (AZERTY) layout: for each character an
// order names, the virtual key and the scan code of the key that types it
// without a modifier, as the French layout of Windows defines them. The host
// sends both: a game reads either, and a key sent with only one of them
// arrives without the other. Letters name their key whatever their case
// ("Z" is the walking key, pressed without Shift).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pellam::host {

struct KeyStroke {
  uint16_t vk = 0;    // the virtual key
  uint16_t scan = 0;  // the scan code (set 1)
  bool operator==(const KeyStroke&) const = default;
};

// A key of an order, as the order names it (a Windows-1252 character, or a
// name of a "{NAME}" tap such as "TAB"), to the key that types it.
using KeyMap = std::map<std::string, KeyStroke>;

// The French layout's keys for every character and key name the host knows:
// the top row (& é " ' ( - è _ ç à ) =), the letters, ; ù * and the space
// bar, TAB and ESC.
const KeyMap& FrenchKeys();

// The map an order's key is looked up in: a lower-case letter for any letter.
std::string KeyMapName(std::string_view key);

}  // namespace pellam::host
