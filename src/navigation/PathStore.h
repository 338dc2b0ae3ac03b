#pragma once
// The per-zone path tree: recording, saving, loading.
#include <cstdint>
#include <string>

namespace pellam {

struct Engine;

void RegisterPathPoint(Engine& e);
void SavePathTree(Engine& e);
void LoadPathTree(Engine& e);
int32_t TaillePathTree(Engine& e);

// TaillePathTree's work (its trace lines included), also giving the zone id it used.
struct PathTreeSize {
  int32_t zone = 0;
  int32_t count = 0;
};
PathTreeSize MeasurePathTree(Engine& e);

// TraceRep + "PathFile" + zone id + ".txt".
std::string PathFileName(const Engine& e, int32_t zone);

}  // namespace pellam
