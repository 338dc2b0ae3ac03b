// Lines per second through the SaisieInfo export for a realistic mix of
// records (player status, target status, auras, a string chunk), encoded as
// the add-on draws them: with the log files written in place and, in the
// same run, emptied and written anew. Prints both rates and the share.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "Rigs.h"
#include "encoder/Encoder.h"

namespace {

using namespace pellam;
using namespace pellam::encoder;

constexpr int32_t kRadix = 86;
constexpr int kMixRounds = 20;  // 4 records a round: 80 lines, ids 1..80, so the cycle never repeats an id

// One round of what the add-on draws while fighting: the player, its target,
// the target's auras, a piece of a text.
std::vector<std::vector<int32_t>> Mix() {
  LineFeeder feeder(kRadix);
  std::vector<std::vector<int32_t>> lines;
  for (int round = 0; round < kMixRounds; ++round) {
    PlayerStatus player;
    player.id = 7;
    player.hp = 1000 + round;
    player.power = 800;
    player.flag_a = 1;
    player.in_combat = 1;
    player.cast.cast_spell = 30;
    player.cast.cast_rank = 31;
    player.cast.cast_value1 = 123456;
    player.cast.cast_value2 = 125000;
    player.x = 40000 + round;
    player.y = 52000;
    player.target_id = 55;
    lines.push_back(feeder.NextLine(player));

    TargetStatus target;
    target.id = 55;
    target.hp = 70 - round;
    target.max_hp = 100;
    target.power = 40;
    target.target_id = 7;
    target.in_combat = 1;
    target.cast.channel_spell = 32;
    target.cast.channel_rank = 33;
    lines.push_back(feeder.NextLine(target));

    Auras auras;
    auras.id = 55;
    auras.buffs = {{40, 41}, {42, 0}, {43, 44}, {45, 0}};
    auras.debuffs = {{50, 2}, {51, 1}};
    lines.push_back(feeder.NextLine(auras));

    StringChunk chunk;
    chunk.index = 200 + round;
    chunk.bytes = "Marque du chasseur (rang " + std::to_string(round) + ")";
    lines.push_back(feeder.NextLine(chunk));
  }
  return lines;
}

class Rig {
 public:
  explicit Rig(bool truncating) : lines_(Mix()) {
    t_.platform.truncating_writes = truncating;
    std::string strings = "-- game texts\r\nchainesWOW = {\r\n";
    for (int i = 1; i <= 300; ++i) strings += "\"Texte " + std::to_string(i) + "\",\r\n";
    strings += "}\r\n";
    t_.dir.Write("SavedVariables.lua", strings);
    t_.Start();
    for (std::size_t i = 0; i < lines_.size(); ++i) Line();  // the trace near its full length
  }

  void Line() {
    FeedColours(t_.engine, lines_[next_]);
    next_ = (next_ + 1) % lines_.size();
  }
  int32_t Good() const { return t_.engine.Lines().good; }

 private:
  bench::BenchLibrary t_;
  std::vector<std::vector<int32_t>> lines_;
  std::size_t next_ = 0;
};

void Run(benchmark::State& state, bool truncating) {
  Rig rig(truncating);
  const int32_t good_before = rig.Good();
  for (auto _ : state) rig.Line();
  state.SetItemsProcessed(state.iterations());
  // Every line passed the checksum test and reached the record interpreter.
  state.counters["good_lines"] = static_cast<double>(rig.Good() - good_before);
}

void BM_RecordMix(benchmark::State& s) { Run(s, false); }
void BM_RecordMixTruncating(benchmark::State& s) { Run(s, true); }

BENCHMARK(BM_RecordMix)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordMixTruncating)->Unit(benchmark::kMicrosecond);

// Lines per second of the named run, or nothing when it did not run.
std::optional<double> LinesPerSecond(const pellam::bench::TimesReporter& reporter, const std::string& name) {
  const pellam::bench::RunTimes* times = reporter.Find(name);
  if (times == nullptr || !(times->real_ns > 0)) return std::nullopt;
  return 1e9 / times->real_ns;
}

}  // namespace

int main(int argc, char** argv) {
  pellam::bench::PrintLogFileSystem();
  pellam::bench::TimesReporter reporter;
  if (!pellam::bench::RunBenchmarks(&argc, argv, reporter)) return 1;
  if (const auto in_place = LinesPerSecond(reporter, "BM_RecordMix")) {
    std::printf("record mix, in place:          %10.0f lines/s\n", *in_place);
  }
  if (const auto truncating = LinesPerSecond(reporter, "BM_RecordMixTruncating")) {
    std::printf("record mix, truncating:        %10.0f lines/s\n", *truncating);
  }
  // The time per line in place against truncating: the ratio of the two rates above.
  pellam::bench::PrintShareOfTruncating(reporter, "BM_RecordMix", std::nullopt, "record mix");
  benchmark::Shutdown();
  return 0;
}
