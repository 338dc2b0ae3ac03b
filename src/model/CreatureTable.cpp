#include "model/CreatureTable.h"

#include <cmath>
#include <cstddef>

#include "engine/Engine.h"
#include "platform/Platform.h"
#include "support/Text.h"

namespace pellam {
namespace {

// A creature as the constructor leaves it: everything empty, StatusFlagA set,
// stamped with the current time. Its owned objects are part of the value.
TCreature NewCreature(Engine& e) {
  e.logs.Trace("TCreature.create");
  TCreature creature;
  creature.LastUpdate = e.Now();
  return creature;
}

// What the destructor traces: only the aura slots write a line of their own
// (bag and equipment items, bindings and the current spell go silently).
void TraceDestroy(Engine& e) {
  e.logs.Trace("TCreature.destroy");
  for (int i = 0; i < 2 * TCreature::kAuraSlots; ++i) e.logs.Trace("TBuff.destroy");
}

TCreature& SlotRef(Engine& e, int32_t slot) { return e.world.CreaturesTab[static_cast<std::size_t>(slot)]; }

}  // namespace

void CreateCreatures(Engine& e) {
  for (int32_t slot = 1; slot <= World::kSlots; ++slot) SlotRef(e, slot) = NewCreature(e);
}

int32_t FindCreatureInTab(Engine& e, int32_t id) {
  e.logs.Trace("FindCreatureInTab");
  for (int32_t slot = 1; slot <= World::kSlots; ++slot) {
    if (SlotRef(e, slot).Id == id) return slot;
  }
  return 0;
}

int32_t FindFreeCreaturePlaceInTab(Engine& e) {
  e.logs.Trace("FindFreeCreaturePlaceInTab");
  for (int32_t slot = 1; slot <= World::kSlots; ++slot) {
    if (SlotRef(e, slot).Id == 0) return slot;
  }
  return FreeAPlaceInCreaturesTab(e);
}

int32_t FreeAPlaceInCreaturesTab(Engine& e) {
  e.logs.Trace("FreeAPlaceInCreaturesTab");
  const double now = e.Now();
  int32_t chosen = 1;
  int32_t oldest = 0;
  for (int32_t slot = 1; slot <= World::kSlots; ++slot) {
    // Whole seconds since the last update, the fraction cut off. The span is
    // taken to the millisecond first, so that 5 s held as days is not read as
    // 4.999... s; saturated so that a clock far off cannot overflow.
    const double ms = std::round((now - SlotRef(e, slot).LastUpdate) * kMsPerDay);
    const int32_t age = TruncToInt32(ms / 1000.0);
    if (slot == 1 || age > oldest) {
      chosen = slot;
      oldest = age;
    }
  }
  TraceDestroy(e);
  SlotRef(e, chosen) = NewCreature(e);
  return chosen;
}

uint8_t IntToPowerType(Engine& e, int32_t n) {
  e.logs.Trace("IntToPowerType");
  switch (n) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    default: return 0;
  }
}

}  // namespace pellam
