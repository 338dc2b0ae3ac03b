// The host's loop on a manual clock, with a window, a keyboard and a library
// of the test's own: what it feeds, when it asks for orders, what it sends,
// and when it stops sending.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <sstream>
#include <stdexcept>

#include "encoder/Encoder.h"
#include "host/HostLoop.h"

namespace pellam::host {
namespace {

constexpr int32_t kRadix = 86;
const Placement kAt{10, 20, 2};

class ManualClock : public HostClock {
 public:
  int64_t NowMs() override { return now; }
  void SleepUntil(int64_t t) override { now = std::max(now + 1, t); }
  int64_t now = 0;
};

// The add-on's lines, one after the other, and the window's place.
class FakeWindow : public GameWindow {
 public:
  bool Exists() override { return exists; }
  bool InFront() override { return in_front; }
  ClientSize Size() override { return {1024, 768}; }
  std::optional<std::vector<int32_t>> ReadCells(const Placement& p) override {
    ++reads;
    if (!(p == placement)) return std::vector<int32_t>(kLinePixels, 0x101010);
    if (!damaged.empty()) {
      auto d = damaged.front();
      damaged.pop_front();
      return d;
    }
    std::vector<int32_t> cells = line;
    cells.resize(kLinePixels, 0);
    return cells;
  }
  bool exists = true, in_front = true;
  Placement placement = kAt;
  std::vector<int32_t> line;
  std::deque<std::vector<int32_t>> damaged;  // read before the line, one a reading
  int reads = 0;
};

class RecordingInput : public InputPort {
 public:
  explicit RecordingInput(ManualClock& clock, FakeWindow& window) : clock_(clock), window_(window) {}
  bool Key(const KeyStroke& k, bool down) override {
    if (down && !window_.in_front) return false;
    sent.push_back(std::to_string(clock_.now) + (down ? " down " : " up ") + std::to_string(k.vk));
    return true;
  }
  bool MoveTo(ClientPoint at) override {
    sent.push_back(std::to_string(clock_.now) + " move " + std::to_string(at.x) + "-" + std::to_string(at.y));
    return window_.in_front;
  }
  bool Button(char b, bool down) override {
    sent.push_back(std::to_string(clock_.now) + (down ? " press " : " lift ") + b);
    return true;
  }
  std::vector<std::string> sent;

 private:
  ManualClock& clock_;
  FakeWindow& window_;
};

// The library: records what it is fed and when it is asked; answers orders
// from a queue (the empty order when it is empty).
class FakeLibrary : public play::Driver {
 public:
  explicit FakeLibrary(ManualClock& clock) : clock_(clock) {}
  void Start() override {}
  void Restart() override {}
  void SaisieInfo(int32_t value) override {
    if (value != -1) {
      current.push_back(value);
      return;
    }
    fed.push_back(current);
    current.clear();
  }
  std::string Ordre() override {
    ordre_at.push_back(clock_.now);
    if (orders.empty()) return "06abcdef";
    std::string o = orders.front();
    orders.pop_front();
    return o;
  }
  std::string Tooltip() override {
    std::string t = tooltip;
    tooltip.clear();
    return t + "            ";
  }
  void RegisterPathPoint() override {
    ++registered;
    tooltip = "38 Add arete : 4081, 4212 -> 4081, 4212";
  }
  void SavePathTree() override { ++saved; }
  void Wait(int64_t) override {}
  bool RealTime() const override { return false; }
  std::vector<std::string> TakeMessageBoxes() override { return {}; }

  std::vector<int32_t> current;
  std::vector<std::vector<int32_t>> fed;
  std::vector<int64_t> ordre_at;
  std::deque<std::string> orders;
  std::string tooltip;
  int registered = 0, saved = 0;

 private:
  ManualClock& clock_;
};

// The user's keys at given times, and a hook run at given times.
class ScriptedEvents : public EventSource {
 public:
  explicit ScriptedEvents(ManualClock& clock) : clock_(clock) {}
  std::vector<HostEvent> Poll() override {
    std::vector<HostEvent> out;
    while (!at.empty() && at.begin()->first <= clock_.now) {
      out.push_back(at.begin()->second);
      at.erase(at.begin());
    }
    while (!hooks.empty() && hooks.begin()->first <= clock_.now) {
      hooks.begin()->second();
      hooks.erase(hooks.begin());
    }
    return out;
  }
  std::multimap<int64_t, HostEvent> at;
  std::multimap<int64_t, std::function<void()>> hooks;

 private:
  ManualClock& clock_;
};

std::vector<int32_t> StatusLine(int32_t id, int32_t x) {
  encoder::PlayerStatus s;
  s.id = 3;
  s.hp = 250;
  s.x = x;
  s.y = 4212;
  s.in_combat = 1;
  return encoder::EncodeRecord(kRadix, id, s);
}

struct Host {
  ManualClock clock;
  FakeWindow window;
  RecordingInput input{clock, window};
  FakeLibrary library{clock};
  ScriptedEvents events{clock};
  std::ostringstream json;
  std::unique_ptr<play::Output> out = play::MakeJsonOutput(json, false);
  HostConfig config;
  std::optional<Placement> found;
  int64_t search_ms = 0;  // how long a search for the line takes
  std::vector<int64_t> searched_at;
  std::vector<Placement> moved;

  Host() {
    config.placement = kAt;
    config.radix = kRadix;
    config.rate = 25;
    window.line = StatusLine(1, 4081);
  }
  HostLoop::End Run(int64_t stop_at) {
    events.at.emplace(stop_at, HostEvent::kStop);
    HostPorts ports{clock,
                    window,
                    input,
                    events,
                    library,
                    *out,
                    nullptr,
                    [this] {
                      searched_at.push_back(clock.now);
                      clock.now += search_ms;
                      return found;
                    },
                    [this](const Placement& p) { moved.push_back(p); }};
    loop = std::make_unique<HostLoop>(config, ports);
    return loop->Run();
  }
  bool Said(const std::string& text) const { return json.str().find(text) != std::string::npos; }
  std::unique_ptr<HostLoop> loop;
};

TEST(HostLoop, FeedsEveryReadingAtItsRateRepeatsIncludedAndAsksNothingWhilePaused) {
  Host h;
  h.config.rate = 25;
  EXPECT_EQ(h.Run(1000), HostLoop::End::kStopped);
  // 25 readings a second, each its 25 cells then -1, the same line each time.
  EXPECT_EQ(h.library.fed.size(), 25u);
  for (const auto& line : h.library.fed) {
    ASSERT_EQ(line.size(), 25u);
    EXPECT_EQ(std::vector<int32_t>(line.begin(), line.begin() + 22), StatusLine(1, 4081));
  }
  EXPECT_TRUE(h.library.ordre_at.empty());  // never started
  EXPECT_TRUE(h.input.sent.empty());
  EXPECT_EQ(h.loop->status().fresh, 1);
  EXPECT_EQ(h.loop->status().repeats, 24);
  // The player's line, read by the record layouts, goes with the orders' events.
  EXPECT_TRUE(h.Said("\"event\":\"summary\""));
}

TEST(HostLoop, AsksForTheNextOrderOnlyOnceTheLastIsCarriedOut) {
  Host h;
  h.events.at.emplace(100, HostEvent::kStartPause);
  h.library.orders = {"15C00e|C10aabcdef", "10C00kabcdef"};
  h.Run(2000);
  // The first order at the first cycle once started, the next only after its
  // last key (1030 ms later), at the first cycle after.
  ASSERT_GE(h.library.ordre_at.size(), 2u);
  EXPECT_EQ(h.library.ordre_at[0], 120);
  EXPECT_EQ(h.library.ordre_at[1], 1160);
  EXPECT_EQ(h.input.sent, (std::vector<std::string>{"120 down 69", "150 up 69", "1120 down 65", "1150 up 65",
                                                    "1160 down 75", "1190 up 75"}));
  EXPECT_TRUE(h.Said("\"framed\":\"15C00e|C10aabcdef\""));
  EXPECT_TRUE(h.Said("\"x\":4081,\"y\":4212,\"hp\":250"));
  EXPECT_TRUE(h.Said("\"combat\":true"));
}

TEST(HostLoop, AnotherWindowInFrontPausesReleasesHeldKeysAndSendsNothingMore) {
  Host h;
  h.events.at.emplace(0, HostEvent::kStartPause);
  h.library.orders = {"11C00{Z down}abcdef"};
  h.events.hooks.emplace(500, [&] { h.window.in_front = false; });
  // Started again while the game is not in front: refused.
  h.events.at.emplace(800, HostEvent::kStartPause);
  h.events.hooks.emplace(1000, [&] { h.window.in_front = true; });
  h.Run(1500);
  // Seen at the first turn of the loop after 500 (its cycles are 40 ms apart).
  EXPECT_EQ(h.input.sent, (std::vector<std::string>{"0 down 90", "520 up 90"}));
  EXPECT_TRUE(h.Said("paused: another window came to the front"));
  EXPECT_TRUE(h.Said("not started: the game window is not in front"));
  // Back in front, it stays paused until the user starts it: no more orders.
  ASSERT_FALSE(h.library.ordre_at.empty());
  EXPECT_LT(h.library.ordre_at.back(), 520);
  // Nothing is read while the window is not in front.
  EXPECT_LT(h.library.fed.size(), 30u);
}

TEST(HostLoop, F9PausesAndResumesAndTheStopReleasesEverything) {
  Host h;
  h.events.at.emplace(0, HostEvent::kStartPause);
  h.library.orders = {"11C00{Z down}abcdef"};
  h.events.at.emplace(200, HostEvent::kStartPause);  // pause: Z released
  h.events.at.emplace(400, HostEvent::kStartPause);  // go on: the click and Q
  h.events.hooks.emplace(400, [&] { h.library.orders = {"20S00L512-384|C00{Q down}abcdef"}; });
  h.Run(600);
  EXPECT_EQ(h.input.sent, (std::vector<std::string>{"0 down 90", "200 up 90", "400 move 512-384", "400 press L",
                                                    "430 lift L", "430 down 81", "600 up 81"}));
  EXPECT_TRUE(h.Said("\"event\":\"stopped\""));
  EXPECT_EQ(h.loop->status().orders, 2);
}

TEST(HostLoop, AReadingThatFailsItsChecksumIsTakenAgainOnce) {
  Host h;
  std::vector<int32_t> torn = StatusLine(1, 4081);
  torn[3] ^= 0x030000;  // half redrawn
  h.window.damaged = {torn};
  h.Run(30);
  ASSERT_EQ(h.library.fed.size(), 1u);
  EXPECT_EQ(std::vector<int32_t>(h.library.fed[0].begin(), h.library.fed[0].begin() + 22), StatusLine(1, 4081));
  EXPECT_EQ(h.window.reads, 2);
  // A misread that lasts is fed as it is, and counted as the library will.
  Host twice;
  twice.window.damaged = {torn, torn};
  twice.Run(30);
  EXPECT_EQ(twice.library.fed[0][3], torn[3]);
  EXPECT_EQ(twice.loop->status().damaged, 1);
}

TEST(HostLoop, ALineThatNoLongerReadsPausesTheHostUntilItIsFoundAgain) {
  Host h;
  h.config.lost_after_ms = 1000;
  h.events.at.emplace(0, HostEvent::kStartPause);
  h.events.hooks.emplace(200, [&] { h.window.placement = {300, 40, 3}; });  // the user moved the add-on
  h.events.hooks.emplace(2500, [&] { h.found = Placement{300, 40, 3}; });
  h.Run(4000);
  EXPECT_TRUE(h.Said("paused: the information line no longer reads at 10,20,2; looking for it"));
  EXPECT_TRUE(h.Said("the information line moved from 10,20,2 to 300,40,3"));
  EXPECT_EQ(h.moved, (std::vector<Placement>{{300, 40, 3}}));
  EXPECT_EQ(h.loop->placement(), (Placement{300, 40, 3}));
}

TEST(HostLoop, SearchesForALostLineLeaveTheLoopTimeBetweenThem) {
  Host h;
  h.config.lost_after_ms = 1000;
  h.search_ms = 1600;  // eight captures 200 ms apart
  h.events.hooks.emplace(200, [&] { h.window.placement = {300, 40, 3}; });
  h.Run(12000);
  ASSERT_GE(h.searched_at.size(), 2u);
  for (std::size_t i = 1; i < h.searched_at.size(); ++i) {
    EXPECT_GE(h.searched_at[i] - (h.searched_at[i - 1] + h.search_ms), 2000) << i;
  }
}

TEST(HostLoop, PathRecordingKeysCallTheExportsAndShowTheTooltipThatFollows) {
  Host h;
  h.events.at.emplace(100, HostEvent::kRegisterPathPoint);
  h.events.at.emplace(200, HostEvent::kSavePathTree);
  h.Run(300);
  EXPECT_EQ(h.library.registered, 1);
  EXPECT_EQ(h.library.saved, 1);
  // The keys are seen at the loop's next turn: 120 and 200.
  EXPECT_TRUE(
      h.Said("{\"event\":\"register\",\"t_ms\":120}\n{\"event\":\"tooltip\",\"t_ms\":120,\"text\":\"38 Add arete"));
  EXPECT_TRUE(
      h.Said("{\"event\":\"save\",\"t_ms\":200}\n{\"event\":\"tooltip\",\"t_ms\":200,\"text\":\"            \""));
}

TEST(HostLoop, ABoxOfTheLibraryReleasesTheKeysAtOnceAndPausesTheHost) {
  Host h;
  h.events.at.emplace(0, HostEvent::kStartPause);
  h.library.orders = {"11C00{Z down}abcdef"};
  // As the watcher does from its thread while the box blocks a call.
  h.events.hooks.emplace(300, [&] { h.loop->BoxShown("Mauvais checksum, perte info 99 %"); });
  h.Run(600);
  EXPECT_EQ(h.input.sent, (std::vector<std::string>{"0 down 90", "320 up 90"}));
  EXPECT_TRUE(h.Said("{\"event\":\"message_box\",\"t_ms\":320,\"text\":\"Mauvais checksum, perte info 99 %\"}"));
  EXPECT_TRUE(h.Said("paused: the library showed a message box"));
}

TEST(HostLoop, AnExceptionOutOfTheLoopLeavesNoKeyHeldOnceTheLoopGoes) {
  Host h;
  h.events.at.emplace(0, HostEvent::kStartPause);
  h.library.orders = {"11C00{Z down}abcdef"};
  // Seen at the first turn of the loop after 300.
  h.events.hooks.emplace(300, [] { throw std::runtime_error("out of memory"); });
  EXPECT_THROW(h.Run(600), std::runtime_error);
  EXPECT_EQ(h.input.sent, (std::vector<std::string>{"0 down 90"}));
  h.loop.reset();
  EXPECT_EQ(h.input.sent, (std::vector<std::string>{"0 down 90", "320 up 90"}));
}

TEST(HostLoop, TheGameWindowClosedEndsTheRun) {
  Host h;
  h.events.hooks.emplace(100, [&] { h.window.exists = false; });
  EXPECT_EQ(h.Run(1000), HostLoop::End::kWindowGone);
  EXPECT_TRUE(h.Said("stopped: the game window closed"));
}

TEST(StatusLine, SaysTheStateTheOrderTheTooltipTheRateAndTheCounts) {
  HostStatus s;
  s.state = "running";
  s.last_order = "tap e, tap a +10";
  s.tooltip = "Cast Appel/rez du familier";
  s.readings_per_second = 24.96;
  s.fresh = 12;
  s.repeats = 300;
  s.orders = 1;
  EXPECT_EQ(StatusLine(s), "running | tap e, tap a +10 | Cast Appel/rez du familier | 25.0 readings/s, lines 12 "
                           "new 300 repeated 0 damaged | 1 order");
}

// The tooltip is the library's text: its control bytes are shown, not sent
// to the console, as in every other output.
TEST(StatusLine, ShowsTheTooltipsControlBytesAsEscapes) {
  HostStatus s;
  s.state = "running";
  s.tooltip = "Cast \x1b[2J\a";
  EXPECT_EQ(StatusLine(s), "running | no order yet | Cast \\x1b[2J\\x07 | 0.0 readings/s, lines 0 new 0 repeated 0 "
                           "damaged | 0 orders");
}

}  // namespace
}  // namespace pellam::host
