// `pellam host` on Windows: the settings, the game window, the line's
// placement, the library and the Win32 edges wired to the loop.
#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>  // timeBeginPeriod

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "host/ConsoleStatus.h"
#include "host/HostCommand.h"
#include "host/HostLoop.h"
#include "host/HostSettings.h"
#include "host/SettingsFile.h"
#include "host/windows/BoxWatch.h"
#include "host/windows/WindowsInput.h"
#include "host/windows/WindowsKeys.h"
#include "host/windows/WindowsWindow.h"
#include "pellam/Files.h"
#include "pellam/Interrupt.h"
#include "pellam/Terminal.h"
#include "pellam/WideText.h"
#include "platform/Platform.h"
#include "play/Driver.h"
#include "play/Output.h"
#include "support/IniManager.h"
#include "support/Messenger.h"

namespace pellam::host {
namespace {

namespace fs = std::filesystem;
using namespace pellam::host::windows;

constexpr int kSearchCaptures = 8;
constexpr DWORD kSearchGapMs = 200;
constexpr int kConfirmReadings = 25;

int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Read from the box watcher's thread too.
class WindowsClock : public HostClock {
 public:
  WindowsClock() { timeBeginPeriod(1); }  // sleeps of a millisecond, for the key holds
  ~WindowsClock() override { timeEndPeriod(1); }
  int64_t NowMs() override { return SteadyMs(); }
  int64_t NowUs() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void SleepUntil(int64_t t_ms) override {
    const int64_t left = t_ms - NowMs();
    if (left > 0) Sleep(static_cast<DWORD>(left));
  }
};

// The user's keys as system-wide hot keys (the game does not see them), and
// Ctrl-C from the console.
class HotKeys : public EventSource {
 public:
  explicit HotKeys(const HostKeys& keys, std::vector<std::string>* notes) {
    const struct {
      const char* setting;
      const std::string* name;
      HostEvent event;
    } wanted[] = {{"StartPause", &keys.start_pause, HostEvent::kStartPause},
                  {"RegisterPathPoint", &keys.register_point, HostEvent::kRegisterPathPoint},
                  {"SavePathTree", &keys.save_tree, HostEvent::kSavePathTree},
                  {"Stop", &keys.stop, HostEvent::kStop}};
    for (const auto& [setting, name, event] : wanted) {
      const int id = static_cast<int>(events_.size()) + 1;
      const auto n = FunctionKeyNumber(*name).value_or(0);
      // MOD_NOREPEAT: a key held down counts once.
      if (n == 0 || !RegisterHotKey(nullptr, id, 0x4000, static_cast<UINT>(VK_F1 + n - 1))) {
        std::string note = *name + " cannot be a hot key (another program holds it?)";
        if (n == 12) {
          note += "; Windows reserves F12 for debuggers: give " + std::string(setting) + " another key in " +
                  kSettingsFile + " ([Keys] " + setting + "=F8, say)";
        }
        notes->push_back(note);
      }
      events_.push_back(event);
    }
  }
  ~HotKeys() override {
    for (std::size_t i = 0; i < events_.size(); ++i) UnregisterHotKey(nullptr, static_cast<int>(i) + 1);
  }

  std::vector<HostEvent> Poll() override {
    std::vector<HostEvent> out;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_HOTKEY, WM_HOTKEY, PM_REMOVE)) {
      const auto id = static_cast<std::size_t>(msg.wParam);
      if (id >= 1 && id <= events_.size()) out.push_back(events_[id - 1]);
    }
    try {
      cli::ThrowIfInterrupted();
    } catch (const cli::Interrupted& e) {
      signal_ = e.signal();
      cli::ClearInterrupt();
      out.push_back(HostEvent::kInterrupt);
    }
    return out;
  }
  int signal() const { return signal_; }

 private:
  std::vector<HostEvent> events_;
  int signal_ = 0;
};

class Settings {
 public:
  explicit Settings(SettingsFile file) : file_(std::move(file)) {
    std::vector<std::string> problems;
    values_ = ParseHostSettings(file_.lines(), &problems);
    for (const auto& p : problems) std::cerr << "pellam host: warning: " << p << "\n";
  }
  HostSettings& values() { return values_; }
  // Sets a key and writes the file at once.
  bool Set(std::string_view section, std::string_view key, const std::string& value) {
    std::string error;
    if (file_.Set(section, key, value, &error)) return true;
    std::cerr << "pellam host: " << error << "\n";
    return false;
  }

 private:
  SettingsFile file_;
  HostSettings values_;
};

// The line searched for in a few captures of the window, its own pixels
// first, then the screen's where it stands.
std::optional<FoundLine> Search(HWND hwnd, int32_t radix, bool* from_screen, std::vector<FoundLine>* others) {
  for (const bool screen : {*from_screen, !*from_screen}) {
    WindowsWindow window(hwnd, screen);
    std::vector<Image> captures;
    for (int i = 0; i < kSearchCaptures; ++i) {
      if (auto img = window.CaptureClient()) captures.push_back(std::move(*img));
      if (i + 1 < kSearchCaptures) Sleep(kSearchGapMs);
    }
    std::vector<FoundLine> found = FindLines(captures, radix);
    if (found.empty()) continue;
    *from_screen = screen;
    for (std::size_t i = 1; i < found.size(); ++i) {
      if (found[i].distinct_ids > 1) others->push_back(found[i]);
    }
    return found.front();
  }
  return std::nullopt;
}

std::string Describe(const FoundLine& f) {
  return FormatPlacement(f.placement) + " (x " + std::to_string(f.placement.x) + ", y " +
         std::to_string(f.placement.y) + ", cells of " + std::to_string(f.placement.cell) + " x " +
         std::to_string(f.placement.cell) + " pixels; " + std::to_string(f.distinct_ids) + " line ids in " +
         std::to_string(f.frames) + " captures" + (f.exact ? "" : "; colours off by one") + ")";
}

bool ReadsSomeLine(WindowsWindow& window, const Placement& p, int32_t radix) {
  for (int i = 0; i < kConfirmReadings; ++i) {
    if (const auto cells = window.ReadCells(p); cells && ReadLine(*cells, radix).IsLine()) return true;
    Sleep(40);
  }
  return false;
}

std::string LibraryPath(const std::string& given) {
  if (!given.empty()) return given;
  if (cli::Exists("Pellam.dll")) return "Pellam.dll";
  wchar_t exe[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  return cli::NameOf(fs::path(exe).parent_path() / "Pellam.dll");
}

int Fail(int code, const std::string& message) {
  std::cerr << "pellam host: " << message << "\n";
  return code;
}

}  // namespace

int RunHost(const HostOptions& o) {
  std::optional<Placement> given;
  if (!o.lines.empty()) {
    std::string error;
    given = ParsePlacement(o.lines, &error);
    if (!given) return Fail(cli::kExitUsage, "--lines " + error);
  }
  if (!cli::Exists("Params.ini")) {
    return Fail(cli::kExitUsage, "no Params.ini in " + cli::ResolvedPath(".") +
                                     ": run the host from the directory that holds it (the library reads it there)");
  }
  std::string reason;
  const std::optional<std::string> params_bytes = cli::ReadFileBytes("Params.ini", &reason);
  if (!params_bytes) return Fail(cli::kExitUsage, cli::CannotRead("Params.ini", reason));
  TMessenger messenger;
  const TIniManager params(SplitLines(*params_bytes));
  const std::optional<int32_t> radix = params.GetInt("Graph", "BaseColorNumber", messenger);
  if (!radix || *radix < 2 || *radix > 86) {
    return Fail(cli::kExitUsage, "Params.ini has no [Graph] BaseColorNumber of 2 to 86: the host reads the lines "
                                 "in the add-on's radix (pellam check says more)");
  }

  std::string error;
  std::optional<SettingsFile> settings_file = SettingsFile::Read(kSettingsFile, &error);
  if (!settings_file) {
    return Fail(cli::kExitUsage, error + "; the host reads its settings there and leaves it untouched");
  }
  Settings settings(std::move(*settings_file));
  HostSettings& s = settings.values();
  if (!o.window.empty() && o.window != s.title) {
    s.title = o.window;
    settings.Set("Window", "Title", s.title);
  }
  if (s.title.empty()) {
    return Fail(cli::kExitUsage, "which window is the game's? Name it once: pellam host --window \"TITLE\" (it is "
                                 "kept in " +
                                     std::string(kSettingsFile) + ")");
  }
  const std::vector<TitledWindow> windows = WindowsTitled(cli::WideFromUtf8(s.title));
  if (windows.empty()) return Fail(cli::kExitFailed, "no window is titled \"" + s.title + "\": is the game running?");
  if (windows.size() > 1) {
    std::string titles;
    for (const auto& w : windows) titles += "\n  \"" + cli::Utf8FromWide(w.title) + "\"";
    return Fail(cli::kExitFailed, "several windows have \"" + s.title +
                                      "\" in their title; name one whole with "
                                      "--window:" +
                                      titles);
  }
  const HWND hwnd = windows.front().hwnd;
  if (const int bits = DisplayBitsPerPixel(); bits < 24) {
    return Fail(cli::kExitFailed, "the display shows " + std::to_string(bits) +
                                      " bits per pixel: at that depth "
                                      "colours are altered as they are read and no information line decodes; set "
                                      "the display to 24 or 32 bits (true colour)");
  }

  bool from_screen = s.capture_screen;
  Placement placement;
  if (given) {
    placement = *given;
    settings.Set("Lines", "Placement", FormatPlacement(placement));
  } else {
    bool search = o.find_lines || !s.placement;
    if (!search) {
      WindowsWindow window(hwnd, from_screen);
      if (ReadsSomeLine(window, *s.placement, *radix)) {
        placement = *s.placement;
      } else {
        std::cerr << "pellam host: the saved place of the line, " << FormatPlacement(*s.placement)
                  << ", reads no line: looking for it again\n";
        search = true;
      }
    }
    if (search) {
      if (GetForegroundWindow() != hwnd) {
        std::cerr << "pellam host: note: the game window is not in front; a covered window reads wrong\n";
      }
      std::vector<FoundLine> others;
      const std::optional<FoundLine> found = Search(hwnd, *radix, &from_screen, &others);
      if (!found) {
        return Fail(cli::kExitFailed, "no information line in radix " + std::to_string(*radix) + " in the window \"" +
                                          s.title +
                                          "\": is the add-on running, the game window in front and "
                                          "uncovered, and BaseColorNumber the add-on's? Or give its place: "
                                          "--lines X,Y[,CELL]");
      }
      placement = found->placement;
      std::cout << "information line found at " << Describe(*found) << (from_screen ? ", read from the screen" : "")
                << "\n";
      for (const FoundLine& other : others) std::cout << "  another at " << Describe(other) << "\n";
      settings.Set("Lines", "Placement", FormatPlacement(placement));
      settings.Set("Lines", "Capture", from_screen ? "screen" : "window");
      std::cout << "saved in " << kSettingsFile << "\n";
      if (o.find_lines) return cli::kExitOk;
    }
  }

  std::unique_ptr<play::Driver> library;
  try {
    library = play::MakeSharedLibraryDriver(LibraryPath(o.library), play::LibraryBoxes::kShow);
    library->Start();
  } catch (const std::exception& e) {
    return Fail(cli::kExitLibrary, e.what());
  }

  std::vector<std::string> notes;
  HostConfig config;
  config.placement = placement;
  config.radix = *radix;
  config.rate = s.rate;
  config.dry_run = o.dry_run;
  config.keys = s.keys;
  config.key_map = SystemFrenchKeys(&notes);
  const cli::InterruptGuard interrupts;
  HotKeys hotkeys(s.keys, &notes);
  for (const auto& n : notes) std::cerr << "pellam host: note: " << n << "\n";

  WindowsClock clock;
  WindowsWindow window(hwnd, from_screen);
  WindowsInput real_input(hwnd);
  NoInput no_input;
  // Before the output, which writes through std::cout's buffer as it finds it.
  std::optional<ConsoleStatus> console;
  if (cli::IsTerminal(stderr)) console.emplace(std::cout, std::cerr);
  auto out = o.json ? play::MakeJsonOutput(std::cout, false) : play::MakeTextOutput(std::cout, false);
  HostPorts ports{clock,   window,   o.dry_run ? static_cast<InputPort&>(no_input) : real_input,
                  hotkeys, *library, *out,
                  nullptr, nullptr,  nullptr};
  if (console) ports.status = [&](const HostStatus& st) { console->Show(StatusLine(st)); };
  ports.find_again = [&]() -> std::optional<Placement> {
    std::vector<FoundLine> others;
    bool screen = from_screen;
    const auto found = Search(hwnd, *radix, &screen, &others);
    if (!found) return std::nullopt;
    from_screen = screen;
    return found->placement;
  };
  ports.placement_moved = [&](const Placement& p) { settings.Set("Lines", "Placement", FormatPlacement(p)); };

  HostLoop loop(config, ports);
  HostLoop::End end;
  {
    BoxWatch watch(loop, clock);
    end = loop.Run();
  }
  const HostStatus& st = loop.status();
  char figures[256];
  std::snprintf(figures, sizeof figures,
                "%lld readings, %.1f a second: lines %lld new, %lld repeated, %lld damaged; a reading took %.0f us "
                "to capture and %.0f us to feed",
                static_cast<long long>(st.readings), st.readings_per_second, static_cast<long long>(st.fresh),
                static_cast<long long>(st.repeats), static_cast<long long>(st.damaged), loop.capture_us(),
                loop.feed_us());
  out->Say(loop.status().readings ? static_cast<int64_t>(clock.NowMs()) - loop.started_ms() : 0, 0, figures);
  if (console) console->End();
  std::cout.flush();
  switch (end) {
    case HostLoop::End::kStopped: return cli::kExitOk;
    case HostLoop::End::kWindowGone: return cli::kExitFailed;
    case HostLoop::End::kInterrupted: cli::EndAsInterrupted(hotkeys.signal());
  }
  return cli::kExitOk;
}

}  // namespace pellam::host
