#pragma once

namespace pellam {

struct Engine;

// Start-up: fills Chaines from the add-on's save file (AddonSaveFile).
void LoadChainesDeCaracteres(Engine& e);

}  // namespace pellam
