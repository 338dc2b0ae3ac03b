#include "play/Runner.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "encoder/Encoder.h"
#include "navigation/PathStore.h"
#include "pellam/Interrupt.h"
#include "pellam/Scratch.h"
#include "platform/Platform.h"
#include "play/Tally.h"
#include "play/Texts.h"

namespace pellam::play {
namespace {

namespace fs = std::filesystem;

fs::path MakeScratch(const RunOptions& options) {
  if (!options.scratch_dir.empty()) {
    const std::string name = cli::ResolvedPath(options.scratch_dir);
    const fs::path dir = cli::PathOf(name);
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
      throw InputError("the scratch directory " + name + " is a file");
    }
    // A directory holding anything is never used: its files could be lost.
    if (fs::exists(dir, ec) && !fs::is_empty(dir, ec)) {
      throw InputError("the scratch directory " + name + " is not empty");
    }
    if (fs::create_directories(dir, ec); ec) {
      throw InputError("cannot make the scratch directory " + name + " (" + cli::ReasonOf(ec) + ")");
    }
    return dir;
  }
  return cli::MakeFreshScratch("pellam-play-");
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  const std::string name = cli::NameOf(path);
  std::string reason;
  if (!cli::WriteFileBytes(name, bytes, &reason)) throw std::runtime_error(cli::CannotWrite(name, reason));
}

// The box as one line: the library on Linux shows it so, and every mode and
// system must print the same.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

class Player {
 public:
  Player(const Session& s, Driver& d, Output& o, const fs::path& dir, const RunOptions& options)
      : session_(s), driver_(d), out_(o), dir_(dir), options_(options), feeder_(s.radix), length_(SessionLength(s)) {
    if (!s.auto_tooltip) tally_.TooltipsOff();
  }

  int64_t Play() {
    out_.Title(session_.title);
    driver_.Start();
    Boxes();
    for (const Step& step : session_.steps) {
      cli::ThrowIfInterrupted();
      Do(step);
    }
    Boxes();
    const SessionSummary summary = tally_.Finish(t_);
    out_.Summary(t_, summary);
    return summary.boxes;
  }

 private:
  void Boxes() {
    for (const auto& box : driver_.TakeMessageBoxes()) {
      out_.MessageBox(t_, OneLine(box));
      tally_.Box();
    }
  }

  std::string FetchTooltip() {
    const std::string text = driver_.Tooltip();
    tally_.Tooltip(text);
    return text;
  }

  // One Ordre call; with `summary`, a non-empty order is counted there
  // instead of shown, with the tooltip that followed it.
  void Ordre(int line, bool quiet_when_empty, std::vector<QuietOrder>* summary = nullptr) {
    const orders::DecodedOrder order = orders::DecodeFramed(driver_.Ordre());
    const std::optional<Why> why = options_.why ? driver_.LastWhy() : std::nullopt;
    tally_.Ordre(order);
    Boxes();
    if (quiet_when_empty && order.commands.empty() && order.framing_ok) return;
    if (summary) {
      auto it = std::find_if(summary->begin(), summary->end(),
                             [&](const QuietOrder& entry) { return entry.order.framed == order.framed; });
      if (it == summary->end()) it = summary->insert(summary->end(), QuietOrder{order, 0, {}, {}});
      ++it->count;
      if (why) {
        auto rule = std::find_if(it->rules.begin(), it->rules.end(),
                                 [&](const RuleCount& entry) { return entry.rule == why->rule; });
        if (rule == it->rules.end()) rule = it->rules.insert(it->rules.end(), RuleCount{why->rule, why->reason, 0});
        ++rule->count;
      }
      if (session_.auto_tooltip) {
        const std::string text = FetchTooltip();
        Boxes();
        if (!TooltipMessage(text).empty()) {
          auto tip = std::find_if(it->tooltips.begin(), it->tooltips.end(),
                                  [&](const auto& entry) { return entry.first == text; });
          if (tip == it->tooltips.end()) it->tooltips.emplace_back(text, 1);
          else ++tip->second;
        }
      }
      return;
    }
    out_.Order(t_, line, order, state_.get(), why ? &*why : nullptr);
    if (session_.auto_tooltip) {
      out_.Tooltip(t_, line, FetchTooltip(), false);
      Boxes();
    }
  }

  // The lines of a file of the scratch directory; nullopt when there is no
  // such file.
  std::optional<std::vector<std::string>> ScratchFileLines(const std::string& name) const {
    const fs::path file = dir_ / cli::PathOf(name);
    if (!fs::exists(file)) return std::nullopt;
    return SplitLines(ReadFileBytes(cli::NameOf(file)).value_or(std::string()));
  }

  void Wait(int64_t ms) {
    if (!driver_.RealTime()) {
      driver_.Wait(ms);
      t_ += ms;
      return;
    }
    // Real time: short slices towards one deadline (no drift), looking for a
    // stop request and showing progress between them.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    while (true) {
      cli::ThrowIfInterrupted();
      const int64_t left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (options_.progress) options_.progress(t_ + ms - std::max<int64_t>(left, 0), length_, false);
      if (left <= 0) break;
      driver_.Wait(std::min<int64_t>(left, 100));
    }
    if (options_.progress) options_.progress(t_ + ms, length_, true);
    t_ += ms;
  }

  // The player's combat flag as the session sends it: fights and time in combat.
  void Sent(std::shared_ptr<const SentState> state) {
    tally_.Combat(state && state->player && state->player->combat, t_);
    state_ = std::move(state);
  }

  // The edges of a path file of the scratch directory, read by the library's
  // own loader: the slots before the one that ends the load. A line that is
  // no number makes the file no path file; a last slot cut short is left out.
  EdgeList Edges(const std::string& name) const {
    EdgeList list;
    const auto lines = ScratchFileLines(name);
    list.missing = !lines;
    if (!lines) return list;
    const PathFileRead read = ReadPathFile(*lines);
    if (read.failure && !read.failure->line_missing) {
      const int32_t line = read.failure->failed_line;
      list.warning = "not a path file: line " + std::to_string(line) + " is \"" +
                     Cp1252ToUtf8Text((*lines)[static_cast<std::size_t>(line - 1)]) + "\", not a whole number";
      return list;
    }
    for (std::size_t slot = 0; slot < read.slots.size(); ++slot) {
      const TArete& e = read.slots[slot];
      if (EndsPathFileLoad(e)) break;
      list.edges.push_back({static_cast<int32_t>(slot + 1), e.X1, e.Y1, e.X2, e.Y2});
    }
    return list;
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
        driver_.SaisieLine(colours);
        if (step.state) Sent(step.state);
        Boxes();
        break;
      }
      case Step::kOrdre: Ordre(step.line, false); break;
      case Step::kRun: {
        std::vector<QuietOrder> summary;
        int64_t calls = 0;
        for (int64_t done = step.every_ms; done <= step.ms; done += step.every_ms) {
          Wait(step.every_ms);
          Ordre(step.line, true, step.quiet ? &summary : nullptr);
          ++calls;
          cli::ThrowIfInterrupted();
        }
        Wait(step.ms % step.every_ms);
        if (step.quiet) out_.RunSummary(t_, step.line, calls, summary);
        break;
      }
      case Step::kTooltip:
        out_.Tooltip(t_, step.line, FetchTooltip(), true);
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
        // The library loaded afresh has been sent nothing yet.
        Sent(nullptr);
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
      case Step::kEdges: out_.Edges(t_, step.line, step.text, Edges(step.text)); break;
    }
  }

  const Session& session_;
  Driver& driver_;
  Output& out_;
  fs::path dir_;
  const RunOptions& options_;
  encoder::LineFeeder feeder_;
  int64_t length_;
  int64_t t_ = 0;
  std::shared_ptr<const SentState> state_;
  SummaryTally tally_;
};

}  // namespace

RunResult RunSession(const Session& session, Driver& driver, Output& output, const RunOptions& options) {
  if (!options.allow_outside_scratch) CheckInsideScratch(session);
  const fs::path dir = MakeScratch(options);
  const auto tidy = [&] {
    std::error_code ec;
    if (!options.keep_scratch) fs::remove_all(dir, ec);
  };
  RunResult result;
  result.scratch_dir = cli::NameOf(dir);
  try {
    for (const auto& f : session.files) WriteFile(dir / cli::PathOf(f.name), f.bytes);
    cli::CurrentDirectory here(dir);
    result.boxes = Player(session, driver, output, dir, options).Play();
  } catch (...) {
    tidy();
    throw;
  }
  tidy();
  return result;
}

int64_t SessionLength(const Session& session) {
  int64_t total = 0;
  for (const Step& step : session.steps) {
    if (step.kind == Step::kWait || step.kind == Step::kRun) total += step.ms;
  }
  return total;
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
