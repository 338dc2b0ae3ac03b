#pragma once
// The per-zone path tree: recording, saving, loading.
#include <cstdint>
#include <string>

namespace pellam {

struct ModelView;
struct NavView;

void RegisterPathPoint(NavView v);
void SavePathTree(NavView v);
void LoadPathTree(NavView v);
int32_t TaillePathTree(NavView v);

// TaillePathTree's work (its trace lines included), also giving the zone id it used.
struct PathTreeSize {
  int32_t zone = 0;
  int32_t count = 0;
};
PathTreeSize MeasurePathTree(NavView v);

// TraceRep + "PathFile" + zone id + ".txt".
std::string PathFileName(ModelView v, int32_t zone);

}  // namespace pellam
