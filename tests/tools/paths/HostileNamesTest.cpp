// `pellam paths` under file names and lines nobody on the team would write:
// every output kind keeps its shape (text lines, JSON, SVG, the editor page).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PathsFixture.h"
#include "pellam/Cp1252Text.h"
#include "tools/HostileNames.h"

namespace pellam::paths::testing {
namespace {

using pellam::testing::HostileNames;
using pellam::testing::SafeForATerminal;
using pellam::testing::WellFormedXml;

TEST_F(PathsTest, HostileFileNamesThroughEveryOutput) {
  for (const auto& hostile : HostileNames()) {
    SCOPED_TRACE(hostile.what);
    // A tree in two pieces whose ninth line is no number: findings quote the
    // line and name the file; the line itself would clear the screen.
    std::vector<std::string> lines = SplitLines(
        PathFileText({{4000, 4100, 4010, 4110, 0}, {4010, 4110, 4020, 4120, 0}, {}, {5000, 5000, 5100, 5000, 0}}));
    lines[8] = "7\x1b[2J\x1b[H\a";
    const std::string in = std::string(pellam::testing::kScriptEndFolder) + "/";
    const std::string file = Write(in + hostile.name, JoinCrLf(lines));
    std::string why;

    const Outcome text = RunWith({"paths", "check", "--salvage", file});
    EXPECT_EQ(text.code, 1) << text.err;
    EXPECT_TRUE(SafeForATerminal(text.out, &why)) << why << "\n" << text.out;
    EXPECT_TRUE(
        Has(text.out, dir.File(in + hostile.shown) + ":9: error: line 9 is not a number (\"7\\x1b[2J\\x1b[H\\x07\")"))
        << text.out;
    // One finding a line, as many lines as findings.
    const Outcome json = RunWith({"paths", "check", "--salvage", "--json", file});
    const auto parsed = nlohmann::json::parse(json.out, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << json.out;
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.out.begin(), text.out.end(), '\n')), parsed["findings"].size());
    EXPECT_NE(parsed["findings"][0]["message"].get<std::string>().find("\x1b[2J"), std::string::npos);

    const std::string svg = dir.File("map.svg");
    ASSERT_EQ(RunWith({"paths", "show", file, "-o", svg}).code, 0);
    EXPECT_TRUE(WellFormedXml(dir.Read("map.svg"), &why)) << why;

    ASSERT_EQ(RunWith({"paths", "show", file, "-o", dir.File("page.html")}).code, 0);
    const std::string page = dir.Read("page.html");
    EXPECT_EQ(Count(page, "<script"), 2u);             // the data's and the editor's own
    EXPECT_TRUE(SafeForATerminal(page, &why)) << why;  // UTF-8, no control byte
    const std::size_t data = page.find("id=\"tree-data\">") + 15;
    const auto tree = nlohmann::json::parse(page.substr(data, page.find("</script>", data) - data), nullptr, false);
    ASSERT_FALSE(tree.is_discarded());
    EXPECT_EQ(tree["file"], cli::AsUtf8Text(hostile.name));  // exported under the name, as UTF-8

    const std::string out = Write("out/" + hostile.name, "");
    const Outcome merge = RunWith({"paths", "merge", "--salvage", file, "-o", out});
    EXPECT_EQ(merge.code, 0) << merge.err;
    EXPECT_TRUE(SafeForATerminal(merge.out + merge.err, &why)) << why << "\n" << merge.err;
    EXPECT_TRUE(Has(merge.out, "wrote " + dir.File("out/" + hostile.shown) + ": ")) << merge.out;
  }
}

TEST_F(PathsTest, APictureConvertsANameOfTheBotsCodePage) {
  // A Windows-1252 été.txt is drawn as été.txt, in UTF-8.
  const std::string file = Write("\xE9t\xE9.txt", std::vector<TArete>{{4000, 4000, 4100, 4000, 0}});
  ASSERT_EQ(RunWith({"paths", "show", file, "-o", dir.File("map.svg")}).code, 0);
  EXPECT_TRUE(Has(dir.Read("map.svg"), "<title>\xC3\xA9t\xC3\xA9.txt</title>"));
}

}  // namespace
}  // namespace pellam::paths::testing
