// `pellam check` under folder names and lines nobody on the team would
// write: its text output stays one finding a line, its JSON stays JSON.
#include <gtest/gtest.h>

#include <filesystem>

#include "CheckFixture.h"
#include "tools/HostileNames.h"

namespace pellam::check::testing {
namespace {

using pellam::testing::HostileNames;
using pellam::testing::SafeForATerminal;

TEST(CheckCommand, HostileNamesAndLinesThroughEveryOutput) {
  for (const auto& hostile : HostileNames()) {
    SCOPED_TRACE(hostile.what);
    TempDir dir;
    const std::string in = std::string(pellam::testing::kScriptEndFolder) + "/" + hostile.name;
    std::filesystem::create_directories(dir.File(in));
    dir.Write(in + "/Params.ini", kParams);
    for (const char* name : {"SavedVariables.lua", "PathFile1.txt"}) dir.Write(in + "/" + name, Bundled(name));
    // A cost that would clear the screen and ring, where a number belongs.
    std::vector<std::string> spells = SplitLines(Bundled("ManaCooldowns.txt"));
    spells[1] = "0\x1b[2J\x1b[H\a";
    dir.Write(in + "/ManaCooldowns.txt", JoinCrLf(spells));
    std::string why;

    const ProgramRun text = RunCheck({"check", dir.File(in)});
    EXPECT_EQ(text.code, 1) << text.err;
    EXPECT_TRUE(SafeForATerminal(text.out + text.err, &why)) << why << "\n" << text.out;
    const std::string shown = dir.File(std::string(pellam::testing::kScriptEndFolder) + "/" + hostile.shown);
    EXPECT_NE(text.out.find(shown + "/ManaCooldowns.txt:2: error: "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("0\\x1b[2J\\x1b[H\\x07"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\nread " + shown + "/Params.ini, "), std::string::npos) << text.out;

    const ProgramRun json = RunCheck({"check", dir.File(in), "--json"});
    const auto parsed = nlohmann::json::parse(json.out, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << json.out;
    // One line of text for each finding, and the closing line.
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.out.begin(), text.out.end(), '\n')),
              parsed["findings"].size() + 1);
  }
}

}  // namespace
}  // namespace pellam::check::testing
