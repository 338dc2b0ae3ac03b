// `pellam play` under session names and texts nobody on the team would
// write: the text output stays one event a line, the JSON output stays JSON.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "common/TempDir.h"
#include "tools/HostileNames.h"
#include "tools/ProgramRun.h"

namespace pellam::play {
namespace {

using pellam::testing::Has;
using pellam::testing::HostileNames;
using pellam::testing::RunPellam;
using pellam::testing::SafeForATerminal;
using pellam::testing::TempDir;

// Texts that would retitle the terminal, clear it and ring, and end a script element.
const char kSession[] = "title \x1b]0;owned\a</script>\n"
                        "file Notes.txt <<END\n"
                        "clear\x1b[2J\x1b[H\n"
                        "END\n"
                        "say \x1b[31mred\x1b[0m\x07\n"
                        "show Notes.txt\n";

TEST(PlayCommand, HostileNamesAndTextsThroughEveryOutput) {
  for (const auto& hostile : HostileNames()) {
    SCOPED_TRACE(hostile.what);
    TempDir dir;
    const std::string in = std::string(pellam::testing::kScriptEndFolder) + "/";
    std::filesystem::create_directories(dir.File(in));
    dir.Write(in + hostile.name, kSession);
    const std::string session = dir.File(in + hostile.name);
    std::string why;

    const auto text = RunPellam({"play", session});
    EXPECT_EQ(text.code, 0) << text.err;
    EXPECT_TRUE(SafeForATerminal(text.out, &why)) << why << "\n" << text.out;
    EXPECT_TRUE(Has(text.out, "== \\x1b]0;owned\\x07</script> ==\n")) << text.out;
    EXPECT_TRUE(Has(text.out, "say     \\x1b[31mred\\x1b[0m\\x07\n")) << text.out;
    EXPECT_TRUE(Has(text.out, "| clear\\x1b[2J\\x1b[H\n")) << text.out;

    const auto json = RunPellam({"play", "--json", session});
    EXPECT_EQ(json.code, 0) << json.err;
    std::istringstream lines(json.out);
    int events = 0;
    for (std::string line; std::getline(lines, line); ++events) {
      const auto event = nlohmann::json::parse(line, nullptr, false);
      ASSERT_FALSE(event.is_discarded()) << line;
      if (event["event"] == "say") {
        EXPECT_EQ(event["text"], "\x1b[31mred\x1b[0m\x07");
      }
    }
    EXPECT_GT(events, 3);

    // A fault names the session as a text output shows it.
    dir.Write(in + hostile.name, "dance\n");
    const auto fault = RunPellam({"play", "--keep", session});
    EXPECT_EQ(fault.code, 2);
    EXPECT_TRUE(SafeForATerminal(fault.err, &why)) << why << "\n" << fault.err;
    EXPECT_TRUE(Has(fault.err, dir.File(in + hostile.shown) + ":1: unknown step 'dance'")) << fault.err;

    // A step holding a NUL is quoted whole, with the list of steps after it.
    dir.Write(in + hostile.name, pellam::testing::kNulWord + " z\n");
    const auto nul = RunPellam({"play", session});
    EXPECT_EQ(nul.code, 2);
    EXPECT_TRUE(SafeForATerminal(nul.err, &why)) << why << "\n" << nul.err;
    EXPECT_TRUE(Has(nul.err, ":1: unknown step '" + pellam::testing::kNulWordShown + "'")) << nul.err;
    EXPECT_TRUE(Has(nul.err, "(records: ")) << nul.err;
  }
}

}  // namespace
}  // namespace pellam::play
