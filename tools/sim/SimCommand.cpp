// `pellam sim`: the library in a closed loop with a small simulated game.
//
//   pellam sim examples/sim/warlock.sim
//   pellam sim examples/sim/death.sim --hours 2 --seed 7 --json
//   pellam sim examples/sim/warlock.sim --logs out/   (the library's Trace.txt, Trace2.txt, Mess.txt)
//   pellam sim examples/sim/druid.sim --timeline run.jsonl --svg run.svg
//   pellam sim examples/sim/druid.sim --hours 0.01 --library build/libpellam.so   (a built library, in real time)
//   pellam sim examples/sim/*.sim --seeds 1-20                (a sweep: SweepCommand.cpp)
#include "sim/SimCommand.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "pellam/Arguments.h"
#include "pellam/Files.h"
#include "pellam/Interrupt.h"
#include "pellam/ShownText.h"
#include "sim/HoursOption.h"
#include "sim/Report.h"
#include "sim/RunPicture.h"
#include "sim/ScenarioFile.h"
#include "sim/SeedList.h"
#include "sim/Simulator.h"
#include "sim/SweepCommand.h"
#include "sim/Timeline.h"
#include "sim/scenario/Scenario.h"
#include "sim/scenario/ScenarioError.h"

namespace pellam::sim {
namespace {

using namespace pellam::cli;

// The library as this system names it.
#ifdef _WIN32
constexpr const char* kLibraryFile = "Pellam.dll";
#else
constexpr const char* kLibraryFile = "libpellam.so";
#endif

struct SimArgs {
  std::vector<std::string> scenarios;  // as given; one run plays the one scenario
  std::string scenario;
  std::string hours;
  uint64_t seed = 0;
  bool seed_given = false;
  bool json = false;
  std::string logs;
  std::string timeline;
  std::string svg;
  std::string library;
};

int RunSim(const SimArgs& a) {
  Scenario scenario;
  if (const int code = LoadScenario(a.scenario, &scenario); code != kExitOk) return code;
  SimOptions options;
  options.seed = a.seed_given ? a.seed : scenario.seed;
  options.duration = scenario.duration;
  if (!a.hours.empty()) {
    const auto ms = ParseHoursOption(a.hours);
    if (!ms) {
      std::cerr << "pellam sim: " << HoursOptionFault(a.hours) << "\n";
      return kExitUsage;
    }
    options.duration = *ms;
  }
  if (!a.logs.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(PathOf(a.logs), ec);
    if (ec || !IsDirectory(a.logs)) {
      std::cerr << "pellam sim: --logs: cannot make the folder " << ShownText(ResolvedPath(a.logs))
                << (ec ? " (" + ReasonOf(ec) + ")" : "") << "\n";
      return kExitUsage;
    }
    options.logs_dir = a.logs;
  }
  std::ofstream timeline_file;
  std::unique_ptr<Timeline> timeline;
  if (!a.timeline.empty()) {
    timeline_file.open(PathOf(a.timeline), std::ios::binary | std::ios::trunc);
    if (!timeline_file) {
      std::cerr << "pellam sim: --timeline: cannot write " << ShownText(a.timeline) << "\n";
      return kExitUsage;
    }
    timeline = std::make_unique<Timeline>(timeline_file);
    options.listeners.push_back(timeline.get());
  }
  // The picture is drawn at the end; its file is opened now, so that a path
  // it cannot take stops the run before it starts.
  std::ofstream svg_file;
  RunPicture picture;
  if (!a.svg.empty()) {
    svg_file.open(PathOf(a.svg), std::ios::binary | std::ios::trunc);
    if (!svg_file) {
      std::cerr << "pellam sim: --svg: cannot write " << ShownText(a.svg) << "\n";
      return kExitUsage;
    }
    options.listeners.push_back(&picture);
  }
  options.library = a.library;
  // A built library runs in real time: Ctrl-C or a termination request ends
  // the run between two frames, and its scratch directory goes first.
  const std::optional<InterruptGuard> interrupts =
      a.library.empty() ? std::nullopt : std::make_optional<InterruptGuard>();
  try {
    Simulator simulator(scenario, options);
    const Summary summary = simulator.Run();
    if (timeline) {
      timeline_file.flush();
      if (!timeline_file) throw std::runtime_error("cannot write the timeline " + a.timeline);
    }
    if (!a.svg.empty()) {
      svg_file << picture.Svg(scenario, options.seed, summary, simulator.zone(), simulator.ZonePathFile());
      svg_file.flush();
      if (!svg_file) throw std::runtime_error("cannot write the picture " + a.svg);
    }
    std::cout << (a.json ? SummaryJson(options.seed, summary) : SummaryText(scenario, options.seed, summary));
  } catch (const Interrupted& e) {
    std::cout.flush();
    std::cerr << "\npellam sim: " << ShownText(a.scenario) << ": interrupted\n";
    EndAsInterrupted(e.signal());
  } catch (const ScenarioError& e) {
    std::cerr << ShownText(e.message()) << "\n";
    return kExitUsage;
  } catch (const std::exception& e) {
    std::cerr << "pellam sim: " << ShownText(a.scenario + ": " + e.what()) << "\n";
    return kExitLibrary;
  }
  return kExitOk;
}

}  // namespace

void AddSimCommand(CLI::App& program, int& exit_code) {
  auto* sim = program.add_subcommand("sim", "run the library in a simulated world and sum up what it did");
  auto a = std::make_shared<SimArgs>();
  auto sweep = std::make_shared<SweepArgs>();
  sim->add_option("scenario", a->scenarios, "the scenario file (examples/sim/*.sim); a sweep takes several")
      ->required()
      ->type_name("SCENARIO");
  sim->add_option("--hours", a->hours,
                  "simulated time in hours, at least one frame of 100 ms (default: the scenario's duration, else 1)")
      ->type_name("H");
  sim->add_option("--seed", a->seed, "seed of the world's random numbers (default: the scenario's seed, else 1)")
      ->type_name("N")
      ->check(CLI::Validator(
          [](const std::string& text) {
            // As --seeds and the scenario's own `seed` take it (CLI11 alone would take -1 as the largest number).
            std::string error;
            return ParseSeed(text, &error) ? std::string() : ShownText(error);
          },
          ""))
      ->each([a](const std::string&) { a->seed_given = true; });
  sim->add_flag("--json", a->json, "the summary as one JSON object");
  sim->add_option("--logs", a->logs, "write the library's Trace.txt, Trace2.txt and Mess.txt into DIR at the end")
      ->type_name("DIR");
  sim->add_option("--timeline", a->timeline,
                  "write every event of the run as JSON lines (pellam paths show --walk reads them)")
      ->type_name("FILE.jsonl");
  sim->add_option("--svg", a->svg,
                  "draw the run: the walk over the zone's path tree, fights, kills, deaths (and why) and stuck "
                  "recoveries, "
                  "health and power over time")
      ->type_name("FILE.svg");
  sim->add_option("--library", a->library,
                  std::string("play through this built ") + kLibraryFile +
                      "'s five exports instead, in real time (the figures on the world's clock)")
      ->type_name("PATH");
  AddSweepOptions(*sim, sweep);
  sim->footer("The library runs in this program on a virtual clock, in a closed loop with a small\n"
              "simulated game: the host's side carries out its orders, the add-on's side draws the\n"
              "world as information lines. The same scenario and seed give the same output.\n"
              "With --library a built library plays instead, through its exports, in real time.\n"
              "A sweep (--seeds) plays every scenario for every seed, several runs at a time, and\n"
              "prints one table: kills per hour, deaths and their causes, idle time, refusals.\n\n"
              "Exit status: 0 done, 2 a usage or scenario error (file, line and field),\n"
              "3 the simulation could not run.\n"
              "How to write a scenario: " +
              cli::DocPage("formats/scenarios") + ".");
  sim->callback([a, sweep, &exit_code] {
    if (!ExpandFileArguments("pellam sim", a->scenarios)) {
      exit_code = kExitUsage;
      return;
    }
    if (SweepAsked(*sweep, a->scenarios.size())) {
      std::vector<std::string> one_run;
      for (const auto& [given, option] : {std::pair{a->seed_given, "--seed"},
                                          {!a->logs.empty(), "--logs"},
                                          {!a->timeline.empty(), "--timeline"},
                                          {!a->svg.empty(), "--svg"},
                                          {!a->library.empty(), "--library"}}) {
        if (given) one_run.push_back(option);
      }
      exit_code = RunSweepCommand(*sweep, a->scenarios, a->hours, a->json, one_run);
      return;
    }
    a->scenario = a->scenarios.front();
    exit_code = RunSim(*a);
  });
}

}  // namespace pellam::sim
