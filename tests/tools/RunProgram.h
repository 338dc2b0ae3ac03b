#pragma once
// The `pellam` program run in this process, as a user runs it: its exit code
// and what it wrote to the standard output and error streams.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "pellam/Program.h"

namespace pellam::cli::testing {

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

// `args` without the program's name.
inline Outcome RunWith(std::vector<std::string> args) {
  args.insert(args.begin(), "pellam");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  auto* old_out = std::cout.rdbuf(out.rdbuf());
  auto* old_err = std::cerr.rdbuf(err.rdbuf());
  Outcome run;
  run.code = RunProgram(static_cast<int>(argv.size()), argv.data());
  std::cout.rdbuf(old_out);
  std::cerr.rdbuf(old_err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace pellam::cli::testing
