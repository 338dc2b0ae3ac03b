// Placeholder until this unit is written.
#include "navigation/PathStore.h"

#include "host/Engine.h"

namespace pellam {

void RegisterPathPoint(Engine&) {}
void SavePathTree(Engine&) {}
void LoadPathTree(Engine&) {}
int32_t TaillePathTree(Engine&) { return 0; }

}  // namespace pellam
