// `pellam paths show FILE -o OUT.html`: the editor page holds everything it
// needs and fetches nothing, carries the tree for its script, and keeps any
// file name inside the text it belongs to. What the page does in a browser
// is tested in tests/browser.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PathsFixture.h"
#include "editor/EditorAssets.h"
#include "pellam/Files.h"

namespace pellam::paths::testing {
namespace {

// The JSON the page gives its script.
nlohmann::json TreeData(const std::string& page) {
  const std::string open = "<script type=\"application/json\" id=\"tree-data\">";
  const std::size_t from = page.find(open);
  if (from == std::string::npos) return nullptr;
  const std::size_t start = from + open.size();
  return nlohmann::json::parse(page.substr(start, page.find("</script>", start) - start));
}

std::string Source(const std::string& name) {
  const auto bytes = cli::ReadFileBytes(std::string(PELLAM_SOURCE_DIR) + "/tools/editor/" + name);
  return bytes ? *bytes : std::string("(missing)");
}

TEST_F(PathsTest, TheEditorPageHoldsEverythingItNeeds) {
  const std::string out = dir.File("PathFile1.html");
  const Outcome run = RunWith({"paths", "show", Bundled("PathFile1.txt"), "-o", out});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string page = dir.Read("PathFile1.html");
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);

  // The editor's files are embedded as they are in the sources.
  EXPECT_EQ(std::string(editor::EditorScript()), Source("editor.js"));
  EXPECT_EQ(std::string(editor::EditorStyle()), Source("editor.css"));
  EXPECT_EQ(std::string(editor::PageTemplate()), Source("page.html"));
  EXPECT_TRUE(Has(page, std::string(editor::EditorScript())));
  EXPECT_TRUE(Has(page, std::string(editor::EditorStyle())));
  EXPECT_FALSE(Has(page, "{{"));

  // Nothing to fetch: the one address is the SVG namespace, no element
  // loads a file, and the page forbids any fetch.
  EXPECT_EQ(Count(page, "http"), Count(page, "http://www.w3.org/2000/svg") + 1);  // + http-equiv
  EXPECT_TRUE(Has(page, "http-equiv=\"Content-Security-Policy\" content=\"default-src 'none';"));
  for (const char* load : {" src=", "<link", "@import", "url(http", "url(\"", "url('", "href="}) {
    EXPECT_FALSE(Has(page, load)) << load;
  }
  EXPECT_EQ(Count(page, "<svg"), 1u);

  // Every edge has its element, the zero-length ones of slots 1 and 12 too,
  // and the script gets the same edges in slot order.
  EXPECT_EQ(Count(page, "data-edge=\""), 12u);
  EXPECT_TRUE(Has(page, "data-edge=\"11\""));
  const nlohmann::json data = TreeData(page);
  ASSERT_TRUE(data.is_object());
  EXPECT_EQ(data["file"], "PathFile1.txt");
  EXPECT_EQ(data["slots"], 500);
  ASSERT_EQ(data["edges"].size(), 12u);
  EXPECT_EQ(data["edges"][0], nlohmann::json({4082, 3890, 4082, 3890}));
  EXPECT_EQ(data["edges"][1], nlohmann::json({4082, 3890, 4205, 3960}));
  EXPECT_EQ(data["colours"][0], "#1f77b4");
}

TEST_F(PathsTest, AFileNameStaysInsideTheTextItBelongsTo) {
  // A name that would open a comment and a script inside the data's script
  // element, which hides the end of that element from the browser.
  const std::string name = "a<!--<script>&amp;\"x'.txt";
  const std::string file = Write(name, std::vector<TArete>{{4000, 4000, 4100, 4000, 0}});
  const Outcome run = RunWith({"paths", "show", file, "-o", dir.File("page.html")});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string page = dir.Read("page.html");
  EXPECT_EQ(Count(page, "<script"), 2u);  // the data's and the editor's own
  EXPECT_EQ(Count(page, "<!--"), 1u);     // the page's own comment
  EXPECT_EQ(TreeData(page)["file"], name);
  EXPECT_TRUE(Has(page, "<h1>a&lt;!--&lt;script&gt;&amp;amp;&quot;x'.txt</h1>"));
}

TEST_F(PathsTest, TheOutputNameChoosesPageOrPicture) {
  const struct {
    const char* out;
    bool page;
  } cases[] = {{"map.html", true}, {"map.HTM", true}, {"map.svg", false}, {"map.html.svg", false}, {"map", false}};
  for (const auto& c : cases) {
    const Outcome run = RunWith({"paths", "show", Bundled("PathFile1.txt"), "-o", dir.File(c.out)});
    ASSERT_EQ(run.code, 0) << c.out << ": " << run.err;
    const std::string text = dir.Read(c.out);
    EXPECT_EQ(text.rfind(c.page ? "<!DOCTYPE html>" : "<svg", 0), 0u) << c.out;
  }
}

}  // namespace
}  // namespace pellam::paths::testing
