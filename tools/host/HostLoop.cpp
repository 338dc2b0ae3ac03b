#include "host/HostLoop.h"

#include <algorithm>
#include <cstdio>

#include "orders/OrderDecoder.h"
#include "pellam/ShownText.h"
#include "play/Texts.h"

namespace pellam::host {
namespace {

constexpr int64_t kSearchEveryMs = 2000;

std::string OneDecimal(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}

}  // namespace

std::string StatusLine(const HostStatus& s) {
  return s.state + " | " + (s.last_order.empty() ? "no order yet" : s.last_order) + " | " +
         (s.tooltip.empty() ? "-" : cli::ShownText(s.tooltip)) + " | " + OneDecimal(s.readings_per_second) + " readings/s, lines " +
         std::to_string(s.fresh) + " new " + std::to_string(s.repeats) + " repeated " + std::to_string(s.damaged) +
         " damaged | " + std::to_string(s.orders) + (s.orders == 1 ? " order" : " orders");
}

HostLoop::HostLoop(const HostConfig& config, HostPorts ports)
    : config_(config),
      ports_(std::move(ports)),
      safety_(config.keys.start_pause, config.keys.stop),
      performer_(ports_.input) {
  period_ms_ = std::max<int64_t>(1, 1000 / std::max(1, config_.rate));
}

void HostLoop::Apply(const Safety::Change& change) {
  if (change.release) {
    performer_.Abandon();
    performer_.ReleaseAll();
  }
  if (!change.say.empty()) ports_.out.Say(T(), 0, change.say);
  if (change.changed) {
    const char* what = safety_.running() ? "running" : safety_.stopped() ? "stopped" : "paused";
    ports_.out.Event(T(), 0, what);
    Status(true);
  }
}

void HostLoop::Handle(HostEvent e) {
  switch (e) {
    case HostEvent::kStartPause: Apply(safety_.StartPause(ports_.window.InFront())); break;
    case HostEvent::kRegisterPathPoint: PathRecording("register", &play::Driver::RegisterPathPoint); break;
    case HostEvent::kSavePathTree: PathRecording("save", &play::Driver::SavePathTree); break;
    case HostEvent::kStop: Apply(safety_.Stop(config_.keys.stop + " pressed")); break;
    case HostEvent::kInterrupt:
      end_ = End::kInterrupted;
      Apply(safety_.Stop("Ctrl-C"));
      break;
  }
}

void HostLoop::PathRecording(const char* what, void (play::Driver::*export_call)()) {
  ports_.out.Event(T(), 0, what);
  Call([&] { (ports_.library.*export_call)(); });
  Boxes();
  ShowTooltip(true);  // the library's confirmation
}

void HostLoop::Boxes() {
  std::vector<std::string> seen;
  {
    std::lock_guard<std::mutex> lock(boxes_mutex_);
    seen.swap(boxes_seen_);
  }
  for (const std::string& box : ports_.library.TakeMessageBoxes()) seen.push_back(box);
  for (const std::string& box : seen) {
    ports_.out.MessageBox(T(), box);
    tally_.Box();
  }
  if (!seen.empty()) Apply(safety_.Pause("the library showed a message box"));
}

void HostLoop::BoxShown(const std::string& text) {
  performer_.ReleaseAll();
  std::lock_guard<std::mutex> lock(boxes_mutex_);
  boxes_seen_.push_back(text);
}

void HostLoop::ShowTooltip(bool asked) {
  const std::string text = Call([&] { return ports_.library.Tooltip(); });
  Boxes();
  tally_.Tooltip(text);
  const std::string message = play::TooltipMessage(text);
  if (!message.empty()) status_.tooltip = cli::Cp1252ToUtf8Text(message);
  ports_.out.Tooltip(T(), 0, text, asked);
}

void HostLoop::Feed(const std::vector<int32_t>& colours) {
  const int64_t before = ports_.clock.NowUs();
  Call([&] {
    for (const int32_t c : colours) ports_.library.SaisieInfo(c);
    ports_.library.SaisieInfo(-1);
  });
  feed_total_us_ += ports_.clock.NowUs() - before;
  Boxes();
}

void HostLoop::Cycle(bool in_front) {
  if (in_front) {
    const int64_t before = ports_.clock.NowUs();
    std::optional<std::vector<int32_t>> cells = ports_.window.ReadCells(config_.placement);
    LineReading reading;
    if (cells) {
      reading = ReadLine(*cells, config_.radix);
      if (!reading.checksum_ok) {
        // Perhaps caught while the add-on redrew it: read it once more.
        if (auto again = ports_.window.ReadCells(config_.placement)) {
          cells = std::move(again);
          reading = ReadLine(*cells, config_.radix);
        }
      }
    }
    capture_total_us_ += ports_.clock.NowUs() - before;
    if (cells) {
      ++status_.readings;
      // As the library will count it: a repeat of the last id, else a new
      // line that passes its checksum or not.
      if (reading.id == last_id_) {
        ++status_.repeats;
      } else {
        last_id_ = reading.id;
        if (reading.checksum_ok) {
          ++status_.fresh;
          lines_.Take(reading.digits, config_.radix);
          if (lines_.HasPlayer()) tally_.Combat(lines_.state().player->combat, T());
        } else {
          ++status_.damaged;
        }
      }
      Feed(*cells);
      if (reading.IsLine()) {
        last_line_ms_ = T();
        lost_ = false;
      }
    }
    if (T() - last_line_ms_ > config_.lost_after_ms) LostLine();
  }
  if (safety_.running() && in_front && !performer_.Busy(ports_.clock.NowMs())) CallOrdre();
  if (!safety_.stopped()) ShowTooltip(false);
}

void HostLoop::LostLine() {
  if (!lost_) {
    lost_ = true;
    Apply(safety_.Pause("the information line no longer reads at " + FormatPlacement(config_.placement) +
                        "; looking for it"));
  }
  if (!ports_.find_again || T() - last_search_ms_ < kSearchEveryMs) return;
  const std::optional<Placement> found = ports_.find_again();
  // From the search's end: a search takes seconds, and the keys and the
  // readings are handled only between searches.
  last_search_ms_ = T();
  if (!found) return;
  const Placement before = config_.placement;
  config_.placement = *found;
  last_line_ms_ = T();
  lost_ = false;
  ports_.out.Say(T(), 0,
                 "the information line moved from " + FormatPlacement(before) + " to " + FormatPlacement(*found) +
                     " (press " + config_.keys.start_pause + " to go on)");
  if (ports_.placement_moved) ports_.placement_moved(*found);
}

void HostLoop::CallOrdre() {
  const std::string framed = Call([&] { return ports_.library.Ordre(); });
  const orders::DecodedOrder order = orders::DecodeFramed(framed);
  tally_.Ordre(order);
  Boxes();
  if (order.commands.empty() && order.framing_ok) return;
  ++status_.orders;
  status_.last_order = orders::Describe(order);
  ports_.out.Order(T(), 0, order, lines_.HasPlayer() ? &lines_.state() : nullptr);
  OrderPlan plan = PlanOrder(order.commands, config_.key_map, ports_.window.Size());
  for (const std::string& refused : plan.refused) ports_.out.Say(T(), 0, "not performed: " + refused);
  if (!safety_.running()) return;  // a box during the call paused it
  performer_.Start(std::move(plan), ports_.clock.NowMs());
}

void HostLoop::Status(bool force) {
  const int64_t t = T();
  if (!force && t - last_status_ < config_.status_every_ms) return;
  last_status_ = t;
  status_.state = safety_.Describe();
  // Over the time the window was in front: nothing is read while it is not.
  status_.readings_per_second =
      in_front_ms_ > 0 ? 1000.0 * static_cast<double>(status_.readings) / static_cast<double>(in_front_ms_) : 0;
  if (ports_.status) ports_.status(status_);
}

HostLoop::End HostLoop::Run() {
  t0_ = ports_.clock.NowMs();
  next_capture_ = t0_;
  last_line_ms_ = 0;
  Boxes();  // those of the start-up
  ports_.out.Say(0, 0,
                 "reading the line at " + FormatPlacement(config_.placement) + "; paused (" + config_.keys.start_pause +
                     " to start, " + config_.keys.stop + " or Ctrl-C to stop)" +
                     (config_.dry_run ? "; dry run: the orders are shown, no input is sent" : ""));
  ports_.out.Event(0, 0, "paused");
  ShowTooltip(false);
  while (!safety_.stopped()) {
    for (const HostEvent e : ports_.events.Poll()) Handle(e);
    if (safety_.stopped()) break;
    if (!ports_.window.Exists()) {
      end_ = End::kWindowGone;
      Apply(safety_.Stop("the game window closed"));
      break;
    }
    const bool in_front = ports_.window.InFront();
    Apply(safety_.Foreground(in_front));
    const int64_t now = ports_.clock.NowMs();
    if (in_front && last_turn_ms_ >= 0) in_front_ms_ += now - last_turn_ms_;
    last_turn_ms_ = now;
    if (now >= next_capture_) {
      Cycle(in_front);
      next_capture_ += period_ms_;
      if (next_capture_ <= ports_.clock.NowMs()) next_capture_ = ports_.clock.NowMs() + period_ms_;
    }
    if (safety_.MaySend(in_front) && !performer_.Perform(ports_.clock.NowMs())) {
      Apply(safety_.Pause("the game window left the front while an order was sent"));
    }
    Status(false);
    int64_t wake = next_capture_;
    if (const auto step = performer_.NextAt()) wake = std::min(wake, *step);
    ports_.clock.SleepUntil(wake);
  }
  performer_.Abandon();
  performer_.ReleaseAll();
  const int64_t t = T();
  ports_.out.Summary(t, tally_.Finish(t));
  Status(true);
  return end_;
}

}  // namespace pellam::host
