#include "play/Runner.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>

#include "encoder/Encoder.h"
#include "play/Texts.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace pellam::play {
namespace {

namespace fs = std::filesystem;

// Where fresh scratch directories go. The library rewrites its logs at the end
// of every call; on a disk file system each rewrite can wait for the disk, so
// a memory-backed directory is taken when the system has one: an hour of
// session then plays in well under a second.
fs::path ScratchBase() {
  if (const char* chosen = std::getenv("PELLAM_HOST_TMPDIR"); chosen && *chosen) return chosen;
#ifndef _WIN32
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
#endif
  return fs::temp_directory_path();
}

fs::path MakeScratch(const RunOptions& options) {
  if (!options.scratch_dir.empty()) {
    const fs::path dir = fs::absolute(options.scratch_dir);
    if (fs::exists(dir) && !fs::is_empty(dir)) {
      throw std::runtime_error("the scratch directory " + dir.string() + " is not empty");
    }
    fs::create_directories(dir);
    return dir;
  }
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  const fs::path base = ScratchBase();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path dir = base /
                         ("pellam-play-" + std::to_string(random()) + "-" + std::to_string(counter++));
    std::error_code ec;
    if (fs::create_directory(dir, ec)) return dir;
  }
  throw std::runtime_error("cannot make a scratch directory under " + base.string());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Makes a directory current for the run and goes back whatever happens.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
  ~CurrentDirectory() {
    std::error_code ec;
    fs::current_path(previous_, ec);
  }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  fs::path previous_;
};

class Player {
 public:
  Player(const Session& s, Driver& d, Output& o, const fs::path& dir)
      : session_(s), driver_(d), out_(o), dir_(dir), feeder_(s.radix) {}

  void Play() {
    out_.Title(session_.title);
    driver_.Start();
    Boxes();
    for (const Step& step : session_.steps) Do(step);
    Boxes();
  }

 private:
  void Boxes() {
    for (const auto& box : driver_.TakeMessageBoxes()) out_.MessageBox(t_, box);
  }

  // One Ordre call; with `summary`, a non-empty order is counted there
  // instead of shown.
  void Ordre(int line, bool quiet_when_empty, std::vector<std::pair<DecodedOrder, int64_t>>* summary = nullptr) {
    const DecodedOrder order = DecodeFramed(driver_.Ordre());
    Boxes();
    if (quiet_when_empty && order.commands.empty() && order.framing_ok) return;
    if (summary) {
      auto it = std::find_if(summary->begin(), summary->end(),
                             [&](const auto& entry) { return entry.first.framed == order.framed; });
      if (it == summary->end()) summary->emplace_back(order, 1);
      else ++it->second;
      if (session_.auto_tooltip) driver_.Tooltip();  // the host shows it; the summary does not
      return;
    }
    out_.Order(t_, line, order);
    if (session_.auto_tooltip) {
      out_.Tooltip(t_, line, driver_.Tooltip(), false);
      Boxes();
    }
  }

  // The lines of a file of the scratch directory; nullopt when there is no
  // such file.
  std::optional<std::vector<std::string>> ScratchFileLines(const std::string& name) const {
    const fs::path file = dir_ / name;
    if (!fs::exists(file)) return std::nullopt;
    return SplitTextLines(ReadFileBytes(file).value_or(std::string()));
  }

  void Wait(int64_t ms) {
    driver_.Wait(ms);
    t_ += ms;
  }

  void Do(const Step& step) {
    switch (step.kind) {
      case Step::kLine: {
        std::vector<int32_t> colours = step.colours;
        if (!step.raw) {
          if (step.line_id) feeder_.set_next_id(*step.line_id);
          colours = feeder_.NextLine(step.type, step.payload);
        } else if (!colours.empty()) {
          // The next record must not carry the id this raw line drew, or the
          // library would drop it as a repeat.
          const int32_t id = (((colours[0] >> 16) & 0xFF) + 1) / 3;
          if (feeder_.next_id() == id) feeder_.SkipId();
        }
        out_.Line(t_, step.line, step.label, colours);
        for (const int32_t c : colours) driver_.SaisieInfo(c);
        driver_.SaisieInfo(-1);
        Boxes();
        break;
      }
      case Step::kOrdre: Ordre(step.line, false); break;
      case Step::kRun: {
        std::vector<std::pair<DecodedOrder, int64_t>> summary;
        int64_t calls = 0;
        for (int64_t done = step.every_ms; done <= step.ms; done += step.every_ms) {
          Wait(step.every_ms);
          Ordre(step.line, true, step.quiet ? &summary : nullptr);
          ++calls;
        }
        Wait(step.ms % step.every_ms);
        if (step.quiet) out_.RunSummary(t_, step.line, calls, summary);
        break;
      }
      case Step::kTooltip:
        out_.Tooltip(t_, step.line, driver_.Tooltip(), true);
        Boxes();
        break;
      case Step::kWait: Wait(step.ms); break;
      case Step::kRegister:
        out_.Event(t_, step.line, "register");
        driver_.RegisterPathPoint();
        Boxes();
        break;
      case Step::kSave:
        out_.Event(t_, step.line, "save");
        driver_.SavePathTree();
        Boxes();
        break;
      case Step::kRestart:
        out_.Event(t_, step.line, "restart");
        driver_.Restart();
        Boxes();
        break;
      case Step::kSay: out_.Say(t_, step.line, step.text); break;
      case Step::kShow: {
        const auto lines = ScratchFileLines(step.text);
        std::vector<std::string> shown = lines.value_or(std::vector<std::string>{});
        if (step.count > 0 && shown.size() > static_cast<std::size_t>(step.count)) {
          shown.resize(static_cast<std::size_t>(step.count));
        }
        out_.Show(t_, step.line, step.text, shown, !lines);
        break;
      }
      case Step::kEdges: {
        // Four lines a slot (X1, Y1, X2, Y2); the slots in use run up to the
        // first whose start has a 0, as the library reads them.
        const auto lines = ScratchFileLines(step.text);
        std::vector<std::string> shown;
        for (std::size_t slot = 0; lines && slot * 4 + 3 < lines->size(); ++slot) {
          const std::string* v = &(*lines)[slot * 4];
          if (v[0] == "0" || v[1] == "0") break;
          shown.push_back(std::to_string(slot + 1) + ": " + v[0] + ", " + v[1] + " -> " + v[2] + ", " + v[3]);
        }
        out_.Show(t_, step.line, step.text, shown, !lines);
        break;
      }
    }
  }

  const Session& session_;
  Driver& driver_;
  Output& out_;
  fs::path dir_;
  encoder::LineFeeder feeder_;
  int64_t t_ = 0;
};

}  // namespace

std::string RunSession(const Session& session, Driver& driver, Output& output, const RunOptions& options) {
  const fs::path dir = MakeScratch(options);
  try {
    for (const auto& f : session.files) WriteFile(dir / f.name, f.bytes);
    {
      CurrentDirectory here(dir);
      Player(session, driver, output, dir).Play();
    }
  } catch (...) {
    if (!options.keep_scratch) {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
    throw;
  }
  if (!options.keep_scratch) {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  return dir.string();
}

std::string RunSessionToText(const std::string& session_path) {
  const Session session = ParseSessionFile(session_path);
  std::ostringstream text;
  auto output = MakeTextOutput(text, false);
  auto driver = MakeInProcessDriver();
  RunSession(session, *driver, *output, RunOptions{});
  return text.str();
}

}  // namespace pellam::play
