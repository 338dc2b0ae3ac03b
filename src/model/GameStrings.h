#pragma once

namespace pellam {

struct ModelView;

// Start-up: fills Chaines from the add-on's save file (AddonSaveFile).
void LoadChainesDeCaracteres(ModelView v);

}  // namespace pellam
