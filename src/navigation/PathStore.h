#pragma once
// The per-zone path tree: recording, saving, loading.
#include <cstdint>

namespace pellam {

struct Engine;

void RegisterPathPoint(Engine& e);
void SavePathTree(Engine& e);
void LoadPathTree(Engine& e);
int32_t TaillePathTree(Engine& e);

}  // namespace pellam
