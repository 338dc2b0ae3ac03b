#pragma once
// The closed loop: the library in this process on a private engine over an
// in-memory platform, the simulated world, the host's side carrying out its
// orders and the add-on's side drawing the world for it, all on one virtual
// clock that moves in frames of 100 ms.
//
// Each frame: the host carries out the commands that are due; the add-on
// draws its lines, fed to SaisieInfo pixel by pixel; when the host has done
// the previous order it calls Ordre and then Tooltip (the library keeps its
// own pace); then the world moves on by the frame's time.
#include <memory>
#include <string>
#include <vector>

#include "sim/Addon.h"
#include "sim/Events.h"
#include "sim/GameTexts.h"
#include "sim/Host.h"
#include "sim/KeyOrders.h"
#include "sim/Random.h"
#include "sim/Scenario.h"
#include "sim/SimPlatform.h"
#include "sim/Stats.h"
#include "sim/World.h"

namespace pellam {
struct Engine;
}

namespace pellam::sim {

inline constexpr Ms kFrameMs = 100;
inline constexpr Ms kPositionEveryMs = 2000;

struct SimOptions {
  uint64_t seed = 1;
  Ms duration = 3600000;
  std::string logs_dir;                // where the library's logs are written at the end; empty: nowhere
  std::vector<EventSink*> listeners;   // also told every event
};

class Simulator {
 public:
  // Starts the library and lays out the world. Throws play::ScriptError when
  // the library cannot play the scenario (a zone it does not know, a key the
  // bindings leave open).
  Simulator(const Scenario& scenario, SimOptions options);
  ~Simulator();

  // Runs the remaining frames, writes the logs when asked, and returns the figures.
  Summary Run();
  // One frame.
  void StepFrame();

  Ms now() const { return now_; }
  // The library's id of the scenario's zone.
  int32_t zone() const { return zone_; }
  // The bytes of the zone's path file, as the library reads it; empty when
  // the scenario gives none.
  std::string ZonePathFile() const;
  World& world() { return *world_; }
  Engine& engine() { return *engine_; }
  SimPlatform& platform() { return platform_; }
  const Summary& summary() const { return stats_.summary(); }

 private:
  // A scenario fault at the spawn whose creatures the table of game texts
  // cannot name.
  void CheckRoomForCreatures() const;

  // Passes the events on in the order of their times. Within a frame the
  // world's events come as its parts move (a hit may carry an earlier time
  // than a tick before it), and a command carried out at a frame may have
  // been due a little before the world's last events; so events wait until
  // the end of the frame whose time passes theirs, and go in time order.
  class Fanout : public EventSink {
   public:
    void OnEvent(const Event& e) override { waiting_.push_back(e); }
    // Passes on the events up to `t`, every one when `t` is negative.
    void Flush(Ms t);
    std::vector<EventSink*> sinks;

   private:
    std::vector<Event> waiting_;
  };

  void CollectMessageBoxes();
  // What the character did this frame; `combat`: the world's InCombat().
  Activity Observe(bool combat) const;
  void WriteLogs() const;

  const Scenario& scenario_;
  SimOptions options_;
  Random random_;
  GameTexts texts_;
  SimPlatform platform_;
  std::unique_ptr<Engine> engine_;
  Stats stats_;
  Fanout events_;
  std::unique_ptr<KeyOrders> key_orders_;
  std::unique_ptr<World> world_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<Addon> addon_;
  Ms now_ = 0;
  int32_t zone_ = 0;
  bool finished_ = false;
  bool fighting_ = false;  // in combat at the end of the last frame
};

}  // namespace pellam::sim
