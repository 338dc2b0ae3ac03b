#include "model/CreatureTable.h"

#include <cstddef>

#include "logs/Logs.h"
#include "model/ModelView.h"
#include "model/World.h"
#include "platform/Clock.h"
#include "support/Text.h"

namespace pellam {
namespace {

// A creature as the constructor leaves it: everything empty, StatusFlagA set,
// stamped with the current time. Its owned objects are part of the value.
TCreature NewCreature(ModelView v) {
  v.logs.Trace("TCreature.create");
  TCreature creature;
  creature.LastUpdate = v.Now();
  return creature;
}

// What the destructor traces: only the aura slots write a line of their own
// (bag and equipment items, bindings and the current spell go silently).
void TraceDestroy(ModelView v) {
  v.logs.Trace("TCreature.destroy");
  for (int i = 0; i < 2 * TCreature::kAuraSlots; ++i) v.logs.Trace("TBuff.destroy");
}

TCreature& SlotRef(ModelView v, int32_t slot) { return v.world.CreaturesTab[static_cast<std::size_t>(slot)]; }

}  // namespace

void CreateCreatures(ModelView v) {
  for (int32_t slot = 1; slot <= World::kSlots; ++slot) SlotRef(v, slot) = NewCreature(v);
}

int32_t FindCreatureInTab(ModelView v, int32_t id) {
  v.logs.Trace("FindCreatureInTab");
  for (int32_t slot = 1; slot <= World::kSlots; ++slot) {
    if (SlotRef(v, slot).Id == id) return slot;
  }
  return 0;
}

int32_t FindFreeCreaturePlaceInTab(ModelView v) {
  v.logs.Trace("FindFreeCreaturePlaceInTab");
  for (int32_t slot = 1; slot <= World::kSlots; ++slot) {
    if (SlotRef(v, slot).Id == 0) return slot;
  }
  return FreeAPlaceInCreaturesTab(v);
}

int32_t FreeAPlaceInCreaturesTab(ModelView v) {
  v.logs.Trace("FreeAPlaceInCreaturesTab");
  const double now = v.Now();
  int32_t chosen = 1;
  int32_t oldest = 0;
  for (int32_t slot = 1; slot <= World::kSlots; ++slot) {
    // Whole seconds since the last update, the fraction cut off; saturated so
    // that a clock far off cannot overflow.
    const int32_t age = TruncToInt32(ElapsedMs(now, SlotRef(v, slot).LastUpdate) / 1000.0);
    if (slot == 1 || age > oldest) {
      chosen = slot;
      oldest = age;
    }
  }
  TraceDestroy(v);
  SlotRef(v, chosen) = NewCreature(v);
  return chosen;
}

uint8_t IntToPowerType(ModelView v, int32_t n) {
  v.logs.Trace("IntToPowerType");
  switch (n) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    default: return 0;
  }
}

}  // namespace pellam
