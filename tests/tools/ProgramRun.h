#pragma once
// Runs the pellam program in the test's process, as `pellam ARGS...` would
// run, and keeps what it wrote and its exit code. For the tests of the
// program and of every subcommand.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "pellam/Program.h"

namespace pellam::testing {

struct ProgramRun {
  int code = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Whether the program's output holds `part`.
inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

inline ProgramRun RunPellam(std::vector<std::string> args) {
  args.insert(args.begin(), "pellam");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  auto* old_out = std::cout.rdbuf(out.rdbuf());
  auto* old_err = std::cerr.rdbuf(err.rdbuf());
  ProgramRun run;
  run.code = cli::RunProgram(static_cast<int>(argv.size()), argv.data());
  std::cout.rdbuf(old_out);
  std::cerr.rdbuf(old_err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace pellam::testing
