// `pellam sim` under scenario names and titles nobody on the team would
// write: the summary stays its lines, the JSON stays JSON, the picture stays
// well-formed XML.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "SimFixture.h"
#include "common/TempDir.h"
#include "tools/HostileNames.h"
#include "tools/ProgramRun.h"

namespace pellam::sim {
namespace {

using pellam::testing::HostileNames;
using pellam::testing::RunPellam;
using pellam::testing::SafeForATerminal;
using pellam::testing::WellFormedXml;

TEST(SimCommand, HostileNamesAndTitlesThroughEveryOutput) {
  for (const auto& hostile : HostileNames()) {
    SCOPED_TRACE(hostile.what);
    pellam::testing::TempDir dir;
    const std::string in = std::string(pellam::testing::kScriptEndFolder) + "/";
    std::filesystem::create_directories(dir.File(in));
    std::string text = testing::BaseScenario();
    text.replace(text.find("../"), 3, testing::ExamplesDir() + "/../");
    // A title that would retitle the terminal and ring, and end a script element.
    text += "[bindings]\np = Captation de vie\n[scenario]\ntitle = \x1b]0;owned\a</script> & <b>\n";
    dir.Write(in + hostile.name, text);
    const std::string scenario = dir.File(in + hostile.name);
    std::string why;

    const auto summary = RunPellam(
        {"sim", scenario, "--hours", "0.002", "--svg", dir.File("run.svg"), "--timeline", dir.File("run.jsonl")});
    ASSERT_EQ(summary.code, 0) << summary.err;
    EXPECT_TRUE(SafeForATerminal(summary.out, &why)) << why << "\n" << summary.out;
    EXPECT_EQ(summary.out.rfind("\\x1b]0;owned\\x07</script> & <b>\n  " + hostile.shown + ", seed 1", 0), 0u)
        << summary.out;
    EXPECT_TRUE(WellFormedXml(dir.Read("run.svg"), &why)) << why;
    std::istringstream lines(dir.Read("run.jsonl"));
    for (std::string line; std::getline(lines, line);) {
      EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
    }

    const auto json = RunPellam({"sim", scenario, "--hours", "0.002", "--json"});
    EXPECT_FALSE(nlohmann::json::parse(json.out, nullptr, false).is_discarded()) << json.out;

    // A sweep's table names the scenario as a text output shows it; its document stays JSON.
    const auto table = RunPellam({"sim", scenario, "--seeds", "1-2", "--hours", "0.002"});
    ASSERT_EQ(table.code, 0) << table.err;
    EXPECT_TRUE(SafeForATerminal(table.out, &why)) << why << "\n" << table.out;
    EXPECT_NE(table.out.find("\n" + hostile.shown + "  "), std::string::npos) << table.out;
    const auto document = RunPellam({"sim", scenario, "--seeds", "1-2", "--hours", "0.002", "--json"});
    EXPECT_FALSE(nlohmann::json::parse(document.out, nullptr, false).is_discarded()) << document.out;

    // A fault names the scenario as a text output shows it.
    dir.Write(in + hostile.name, "[weather]\n");
    const auto fault = RunPellam({"sim", scenario});
    EXPECT_EQ(fault.code, 2);
    EXPECT_TRUE(SafeForATerminal(fault.err, &why)) << why << "\n" << fault.err;
    EXPECT_EQ(fault.err.rfind(dir.File(in + hostile.shown) + ":1: unknown section [weather]", 0), 0u) << fault.err;
    const auto sweep_fault = RunPellam({"sim", scenario, "--seeds", "1"});
    EXPECT_EQ(sweep_fault.code, 2);
    EXPECT_EQ(sweep_fault.err, fault.err);
  }
}

}  // namespace
}  // namespace pellam::sim
