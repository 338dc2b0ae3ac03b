#pragma once
// The closed loop: the library, the simulated world, the host's side
// carrying out its orders and the add-on's side drawing the world for it, on
// the world's clock, which moves in frames of 100 ms.
//
// The steps of a frame: docs/guide/sim.md, "The loop".
//
// The library is reached through play's Driver. By default it is an engine
// in this process over an in-memory platform, whose clock is the world's:
// an hour of frames costs only their work. A built library (libpellam.so,
// Pellam.dll) runs on the real clock instead: its files are laid into a
// scratch directory made current for the run, and the frames are paced in
// real time (RealTimePace), so that every interval the library measures
// between its calls is the world's to the millisecond it rounds to. The
// figures are always counted on the world's clock; a machine too busy to
// keep the pace may shift a decision by a frame, never the counting.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Tooling.h"
#include "pellam/Scratch.h"
#include "play/Driver.h"
#include "sim/Frame.h"
#include "sim/RealTimePace.h"
#include "sim/SimPlatform.h"
#include "sim/Stats.h"
#include "sim/bridge/Addon.h"
#include "sim/bridge/GameTexts.h"
#include "sim/bridge/Host.h"
#include "sim/bridge/KeyOrders.h"
#include "sim/scenario/Scenario.h"
#include "sim/world/Events.h"
#include "sim/world/Random.h"
#include "sim/world/World.h"

namespace pellam::sim {

inline constexpr Ms kPositionEveryMs = 2000;

struct SimOptions {
  uint64_t seed = 1;
  Ms duration = 3600000;
  std::string logs_dir;               // where the library's logs are written at the end; empty: nowhere
  std::vector<EventSink*> listeners;  // also told every event
  // A built library to play through its exports, in real time; empty: the
  // engine in this process. One run at a time: the run's scratch directory
  // is the process's current directory while it lasts.
  std::string library;
};

class Simulator {
 public:
  // Lays out the world and starts the library. Throws ScenarioError when the
  // library cannot play the scenario (a zone it does not know, a key the
  // bindings leave open), std::runtime_error when a built library cannot be
  // loaded or its files written.
  Simulator(const Scenario& scenario, SimOptions options);
  ~Simulator();

  // Runs the remaining frames, writes the logs when asked, and returns the
  // figures. In real time it stops between two frames when interrupted
  // (cli::Interrupted).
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
  // The library under simulation.
  play::Driver& library() { return *library_; }
  // The platform of the engine in this process (a built library has its own).
  SimPlatform& platform() { return platform_; }
  const Summary& summary() const { return stats_.summary(); }

 private:
  // A scenario fault at the spawn whose creatures the table of game texts
  // cannot name.
  void CheckRoomForCreatures() const;
  // The files the library reads, by the names Params.ini gives them.
  void LayOutFiles();
  // The library in this process over the in-memory platform, or the built
  // one from a scratch directory.
  void StartLibrary();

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
  std::map<std::string, std::string> files_;        // the library's files: Params.ini, the save file, the scenario's
  std::string path_file_;                           // the name of the zone's path file among them
  SimPlatform platform_;                            // in process: those files and the library's logs, in memory
  std::unique_ptr<cli::ScratchDirectory> scratch_;  // with a built library: the run's directory...
  std::unique_ptr<cli::CurrentDirectory> current_;  // ...current while the run lasts
  std::unique_ptr<play::Driver> library_;
  std::optional<RealTimePace> pace_;  // with a built library: the frames in real time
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
