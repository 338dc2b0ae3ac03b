// Placeholder until this unit is written.
#include "model/CreatureTable.h"

#include "host/Engine.h"

namespace pellam {

void CreateCreatures(Engine&) {}
int32_t FindCreatureInTab(Engine&, int32_t) { return 0; }
int32_t FindFreeCreaturePlaceInTab(Engine&) { return 1; }
int32_t FreeAPlaceInCreaturesTab(Engine&) { return 1; }
uint8_t IntToPowerType(Engine&, int32_t) { return 0; }

}  // namespace pellam
