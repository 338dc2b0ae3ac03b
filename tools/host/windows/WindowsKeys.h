#pragma once
// The French layout's keys as this Windows defines them: the layout is loaded
// (without being made the user's) and asked for the virtual key of each
// character and the scan code of that key, as a game on a French keyboard
// receives them, whatever layout the machine uses. Where the system has no
// French layout, or a character has no key of its own there, the built-in
// table stands.
#include <string>
#include <vector>

#include "host/FrenchKeys.h"

namespace pellam::host::windows {

// The keys, and in `notes` (UTF-8) where the system's differ from the
// built-in table or could not be read.
KeyMap SystemFrenchKeys(std::vector<std::string>* notes);

}  // namespace pellam::host::windows
