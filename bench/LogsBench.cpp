// One export call that writes 100 trace lines into a full trace (1501 lines):
// with the library's log policy (Trace.txt written once when the call ends)
// and with Trace.txt rewritten after every line, as a plain reading of the
// logging rules would do. The ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "BenchReport.h"
#include "host/Engine.h"
#include "host/Startup.h"
#include "platform/ManualPlatform.h"
#include "support/Text.h"

namespace {

using namespace pellam;
namespace fs = std::filesystem;

// A started library in a temporary directory, its trace already full.
class Rig {
 public:
  explicit Rig(bool write_through) {
    static int counter = 0;
    dir_ = fs::temp_directory_path() / ("pellam-logs-bench-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter++));
    fs::create_directories(dir_);
    const std::string d = dir_.string() + "/";
    if (std::FILE* f = std::fopen((d + "Params.ini").c_str(), "wb")) {
      const std::string params = "[Path]\r\nTraceRep=" + d + "\r\n[Graph]\r\nBaseColorNumber=86\r\n";
      std::fwrite(params.data(), 1, params.size(), f);
      std::fclose(f);
    }
    engine_ = std::make_unique<Engine>(platform_);
    RunStartup(*engine_, d + "Params.ini");
    for (int i = 0; i < 1501; ++i) engine_->logs.Trace(Cat("CurInfoPos : ", i % 75));
    engine_->logs.Flush();
    engine_->logs.set_write_through(write_through);
  }
  ~Rig() {
    engine_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // What one export does to the logs: its lines, then the flush at return.
  void Call() {
    Logs& logs = engine_->logs;
    for (int i = 0; i < 25; ++i) {
      logs.Trace("Decode");
      logs.Trace(Cat("CurInfoPos : ", 4 + i * 3));
      logs.Trace("Size : 3");
      logs.Trace(Cat("Sum : ", 1000 + i));
    }
    logs.Flush();
  }

  std::size_t Lines() const { return engine_->logs.lines().size(); }

 private:
  fs::path dir_;
  ManualPlatform platform_;
  std::unique_ptr<Engine> engine_;
};

void Run(benchmark::State& state, bool write_through) {
  Rig rig(write_through);
  for (auto _ : state) rig.Call();
  state.counters["trace_lines"] = static_cast<double>(rig.Lines());
}

void BM_Trace100IntoFullTrace(benchmark::State& s) { Run(s, false); }
void BM_Trace100IntoFullTraceWriteThrough(benchmark::State& s) { Run(s, true); }

BENCHMARK(BM_Trace100IntoFullTrace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Trace100IntoFullTraceWriteThrough)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  pellam::bench::TimesReporter reporter;
  if (!pellam::bench::RunBenchmarks(&argc, argv, reporter)) return 1;
  pellam::bench::PrintWriteThroughRatio(reporter, "BM_Trace100IntoFullTrace", 20.0);
  benchmark::Shutdown();
  return 0;
}
