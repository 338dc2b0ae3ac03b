#include "sim/ScenarioFile.h"

#include <exception>
#include <iostream>

#include "pellam/Command.h"
#include "pellam/ShownText.h"
#include "sim/scenario/ScenarioError.h"

namespace pellam::sim {

int LoadScenario(const std::string& path, Scenario* scenario) {
  try {
    *scenario = ParseScenarioFile(path);
    return cli::kExitOk;
  } catch (const ScenarioError& e) {
    std::cerr << cli::ShownText(e.message()) << "\n";
  } catch (const std::exception& e) {
    std::cerr << "pellam sim: " << cli::ShownText(e.what()) << "\n";
  }
  return cli::kExitUsage;
}

}  // namespace pellam::sim
