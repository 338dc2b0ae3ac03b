#pragma once
// The host's loop: capture the information line as often as the rate says,
// feed every reading to the library (its 25 colours through SaisieInfo, then
// -1; a reading equal to the last is fed as well, the library drops repeats
// itself), and while the user has it running and the game window is in
// front, call Ordre whenever the last order has been carried out, perform the
// order, and show the tooltip that follows. The library's time units are the
// simulator's (OrderPlan.h).
//
// A reading whose checksum fails is taken again at once, since the add-on may
// have been redrawing its line, and the second reading is fed whatever it
// holds: a misread that lasts still reaches the library's own loss report.
// While the game window is not in front nothing is read, since a covered
// window reads wrong under what covers it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/FrenchKeys.h"
#include "host/HostSettings.h"
#include "host/LineState.h"
#include "host/Performer.h"
#include "host/Placement.h"
#include "host/Ports.h"
#include "host/Safety.h"
#include "play/Driver.h"
#include "play/Output.h"
#include "play/Tally.h"

namespace pellam::host {

struct HostConfig {
  Placement placement;
  int32_t radix = 86;
  int32_t rate = kDefaultRate;  // captures a second
  bool dry_run = false;         // the wiring gives an input port that sends nothing
  HostKeys keys;
  KeyMap key_map = FrenchKeys();
  int64_t lost_after_ms = 3000;  // no line read for this long: the host pauses and looks for it
  int64_t status_every_ms = 250;
};

// What the status line shows.
struct HostStatus {
  std::string state;       // "running", "paused (F9 to start)"
  std::string last_order;  // decoded, UTF-8
  std::string tooltip;     // the last status message, UTF-8
  double readings_per_second = 0;
  int64_t readings = 0, fresh = 0, repeats = 0, damaged = 0, orders = 0;
};
// "running | tap e, tap a +10 | Cast Appel/rez du familier | 25.0 readings/s,
// lines 12 new 300 repeated 0 damaged | 3 orders"
std::string StatusLine(const HostStatus& s);

struct HostPorts {
  HostClock& clock;
  GameWindow& window;
  InputPort& input;
  EventSource& events;
  play::Driver& library;  // loaded (its start-up has run)
  play::Output& out;
  std::function<void(const HostStatus&)> status;  // a few times a second; may be empty
  // Looks for the line again when it no longer reads; may be empty.
  std::function<std::optional<Placement>()> find_again;
  // The line was found elsewhere (to be saved); may be empty.
  std::function<void(const Placement&)> placement_moved;
};

class HostLoop {
 public:
  enum class End { kStopped, kInterrupted, kWindowGone };

  HostLoop(const HostConfig& config, HostPorts ports);

  // Runs until stopped; every held key is released on the way out, and the
  // summary written. Should anything throw, the keys are released when the
  // loop goes.
  End Run();

  // From another thread, while a library call blocks the loop (its message
  // box): the time that call started (-1: none running), and the box seen,
  // which releases every held key at once and pauses the host.
  int64_t LibraryCallStartedMs() const { return call_started_ms_.load(); }
  void BoxShown(const std::string& text_cp1252);

  const HostStatus& status() const { return status_; }
  // When Run started, on the host's clock.
  int64_t started_ms() const { return t0_; }
  const Placement& placement() const { return config_.placement; }

  // The cost of one reading, for the closing figures: its capture and its
  // feeding (26 SaisieInfo calls), in microseconds on the host's clock.
  double capture_us() const {
    return status_.readings ? static_cast<double>(capture_total_us_) / static_cast<double>(status_.readings) : 0;
  }
  double feed_us() const {
    return status_.readings ? static_cast<double>(feed_total_us_) / static_cast<double>(status_.readings) : 0;
  }

 private:
  int64_t T() { return ports_.clock.NowMs() - t0_; }
  void Apply(const Safety::Change& change);
  void Handle(HostEvent e);
  // A path-recording key: the event, the export, the tooltip that confirms it.
  void PathRecording(const char* what, void (play::Driver::*export_call)());
  void Cycle(bool in_front);
  void Feed(const std::vector<int32_t>& colours);
  void CallOrdre();
  void ShowTooltip(bool asked);
  void Boxes();
  void LostLine();
  void Status(bool force);
  template <class F>
  auto Call(F&& f) {
    call_started_ms_ = ports_.clock.NowMs();
    struct Done {
      std::atomic<int64_t>& flag;
      ~Done() { flag = -1; }
    } done{call_started_ms_};
    return f();
  }

  HostConfig config_;
  HostPorts ports_;
  Safety safety_;
  Performer performer_;
  LineState lines_;
  play::SummaryTally tally_;
  HostStatus status_;
  int64_t t0_ = 0;
  int64_t period_ms_ = 40;
  int64_t next_capture_ = 0;
  int64_t last_status_ = -1'000'000;
  int64_t last_line_ms_ = 0;
  int64_t last_search_ms_ = -1'000'000;
  bool lost_ = false;
  int32_t last_id_ = -1;
  int64_t capture_total_us_ = 0, feed_total_us_ = 0;
  int64_t in_front_ms_ = 0;    // the time the window was in front
  int64_t last_turn_ms_ = -1;  // the last turn of the loop
  End end_ = End::kStopped;    // how the run ends, once it is stopping
  std::atomic<int64_t> call_started_ms_{-1};
  std::mutex boxes_mutex_;
  std::vector<std::string> boxes_seen_;
};

}  // namespace pellam::host
