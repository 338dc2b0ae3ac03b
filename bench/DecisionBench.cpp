// One decision through the Ordre export: a combat decision, and an
// out-of-combat decision that walks the farming circuit looking for a target.
// Each runs with the library's log policy (files written once per export
// call) and with the trace rewritten after every line, as a plain reading of
// the logging rules would do; the ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BenchReport.h"
#include "common/TestEngine.h"
#include "encoder/Encoder.h"
#include "engine/Engine.h"
#include "host/Exports.h"
#include "support/Cp1252.h"

namespace {

using namespace pellam;

// Spells the two scenes cast, each cheap and ready again after 1000 ms.
std::string SpellFile() {
  std::string out;
  const std::string_view names[] = {"Trait de feu", "Boule de feu", "Tir",       "Attaque Mage",
                                    "Brûlure"_w,    "Macros diverses", "Boire eau", "Manger nourriture"};
  for (std::string_view name : names) {
    out += std::string(name) + "\r\n10\r\n1\r\n1000\r\n";
  }
  return out;
}

// A started library in a temporary directory, with a mage in Durotar.
class Rig {
 public:
  explicit Rig(bool write_through) {
    t_.dir.Write("ManaCooldowns.txt", SpellFile());
    t_.Start();

    auto text = [&](int32_t index, const std::string& bytes) {
      for (const auto& chunk : encoder::ChunksOf(index, bytes)) feed_.Send(t_.e(), chunk);
    };
    text(10, "Moi");
    text(11, "Sanglier");
    text(13, "PasDeCible");
    text(20, "Mage");
    text(21, "Troll");
    text(22, "Durotar");
    for (int32_t i = 0; i < 5; ++i) text(30 + i, std::string("Aura ") + char('A' + i));
    text(40, "Intelligence des arcanes");
    text(41, "Armure du mage");
    text(42, std::string("Atténuation de la magie"_w));
    text(43, "Combustion");

    encoder::PlayerProfile p;
    p.id = 10;
    p.class_text = 20;
    p.race_text = 21;
    p.level = 60;
    p.max_hp = 1000;
    p.max_power = 1000;
    p.zone_text = 22;
    feed_.Send(t_.e(), p);
    encoder::Auras auras;
    auras.id = 10;
    for (int32_t a : {40, 41, 42, 43}) auras.buffs.push_back({a, 0});
    feed_.Send(t_.e(), auras);
    encoder::Inventory bag;
    bag.mana_gems = 1;
    bag.ranged_equipped = 1;
    feed_.Send(t_.e(), bag);
    t_.e().logs.set_write_through(write_through);
  }

  // The player fighting a boar at full health.
  void Fight() {
    encoder::TargetStatus t;
    t.id = 11;
    t.hp = 80;
    t.max_hp = 80;
    t.in_combat = 1;
    feed_.Send(t_.e(), t);
    Status(1, 11);
  }
  // The player out of combat, no target: it walks and looks for one.
  void Walk() {
    encoder::TargetStatus t;
    t.id = 13;
    feed_.Send(t_.e(), t);
    Status(0, 13);
  }
  void Status(int32_t in_combat, int32_t target) {
    encoder::PlayerStatus s;
    s.id = 10;
    s.hp = 1000;
    s.power = 1000;
    s.in_combat = in_combat;
    s.x = 4000;
    s.y = 4000;
    s.target_id = target;
    feed_.Send(t_.e(), s);
  }

  // One decision 1100 ms after the last; the player has moved on a little.
  const char* Decide(int32_t step) {
    t_.platform.AdvanceMs(1100);
    if (TCreature* me = t_.e().world.Player()) {
      me->X = 4000 + (step % 20) * 7;
      me->Y = 4000 + (step % 20) * 9;
    }
    return boundary::Ordre(t_.e());
  }

 private:
  testing::TestEngine t_;
  encoder::LineFeeder feed_{86};
};

void Run(benchmark::State& state, bool combat, bool write_through) {
  Rig rig(write_through);
  if (combat) {
    rig.Fight();
  } else {
    rig.Walk();
  }
  int32_t step = 0;
  std::string last;
  for (auto _ : state) {
    const char* order = rig.Decide(step++);
    benchmark::DoNotOptimize(order);
    last = order;
  }
  state.SetLabel(last);  // the framed order of the last decision, to see what was measured
}

void BM_OrdreCombat(benchmark::State& s) { Run(s, true, false); }
void BM_OrdreCombatWriteThrough(benchmark::State& s) { Run(s, true, true); }
void BM_OrdreWalk(benchmark::State& s) { Run(s, false, false); }
void BM_OrdreWalkWriteThrough(benchmark::State& s) { Run(s, false, true); }

BENCHMARK(BM_OrdreCombat);
BENCHMARK(BM_OrdreCombatWriteThrough);
BENCHMARK(BM_OrdreWalk);
BENCHMARK(BM_OrdreWalkWriteThrough);

}  // namespace

int main(int argc, char** argv) {
  pellam::bench::TimesReporter reporter;
  if (!pellam::bench::RunBenchmarks(&argc, argv, reporter)) return 1;
  for (const std::string name : {"BM_OrdreCombat", "BM_OrdreWalk"}) {
    pellam::bench::PrintWriteThroughRatio(reporter, name, std::nullopt, /*with_cpu=*/true);
  }
  benchmark::Shutdown();
  return 0;
}
