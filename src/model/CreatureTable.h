#pragma once
// Slot rules of the creature table.
#include <cstdint>

namespace pellam {

struct ModelView;

// Start-up: the 50 creatures, slots 1 to 50 in order, each tracing "TCreature.create".
void CreateCreatures(ModelView v);
// First slot whose Id equals id, or 0. Looking up 0 finds the first free slot.
int32_t FindCreatureInTab(ModelView v, int32_t id);
// First free slot; evicts the stalest creature when all 50 are used.
int32_t FindFreeCreaturePlaceInTab(ModelView v);
// Evicts the creature updated longest ago (lowest slot on ties) and returns its slot.
int32_t FreeAPlaceInCreaturesTab(ModelView v);
// 1, 2, 3 give themselves; anything else gives 0.
uint8_t IntToPowerType(ModelView v, int32_t n);

}  // namespace pellam
