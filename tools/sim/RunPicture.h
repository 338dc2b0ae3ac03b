#pragma once
// The picture of a run: the character's walk over the zone's path tree, with
// the circuit, the walls, where fights began, kills and stuck recoveries,
// drawn with the path workbench's map, and her health and power over time
// under it (fights and deaths shaded). It is built from the run's events.
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/MapDrawing.h"
#include "sim/Stats.h"
#include "sim/scenario/Scenario.h"
#include "sim/world/Events.h"

namespace pellam::sim {

class RunPicture : public EventSink {
 public:
  void OnEvent(const Event& e) override;

  // `zone` is the library's id of the scenario's zone; `path_file` the bytes
  // of its path file (empty when the scenario gives none: no tree is drawn).
  std::string Svg(const Scenario& scenario, uint64_t seed, const Summary& summary, int32_t zone,
                  const std::string& path_file) const;

 private:
  struct Sample {
    Ms t = 0;
    Vitals vitals;
  };
  std::vector<drawing::WalkStep> walk_;
  std::vector<drawing::MapMark> marks_;
  std::vector<Sample> samples_;
};

}  // namespace pellam::sim
