// Path files read as the bot loads them: the edges it uses, and with
// --salvage the ones it would not see, each finding at its line.
#include <gtest/gtest.h>

#include "PathsFixture.h"
#include "platform/Platform.h"

namespace pellam::paths::testing {
namespace {

std::vector<std::string> Lines(const std::vector<TArete>& edges) { return SplitLines(PathFileText(edges)); }

const findings::Finding* FindingOf(const PathFileInput& input, const std::string& code) {
  for (const auto& f : input.findings) {
    if (f.code == code) return &f;
  }
  return nullptr;
}

std::vector<int32_t> Slots(const PathFileInput& input, bool seen) {
  std::vector<int32_t> slots;
  for (const FileEdge& e : input.edges) {
    if (e.seen == seen) slots.push_back(e.slot);
  }
  return slots;
}

TEST(PathFileInput, TheZoneComesFromTheFileName) {
  const std::pair<std::string, int32_t> cases[] = {
      {"PathFile1.txt", 1}, {"/home/u/traces/PathFile13.txt", 13},
      {"pathfile3.TXT", 3}, {"PathFile14.txt", 0},
      {"PathFile0.txt", 0}, {"PathFile01.txt", 0},
      {"PathFile.txt", 0},  {"PathFile1.txt.bak", 0},
      {"Durotar.txt", 0},   {"PathFile1x.txt", 0},
  };
  for (const auto& [name, zone] : cases) EXPECT_EQ(ZoneOfFileName(name), zone) << name;
}

TEST(PathFileInput, ReadsUpToTheTerminatingSlotAsTheBotDoes) {
  const std::vector<TArete> edges = {{100, 200, 110, 210, 0}, {110, 210, 120, 220, 0}, {}};
  const PathFileInput input = ParsePathFile("PathFile1.txt", Lines(edges), false);
  EXPECT_EQ(input.zone_of_name, 1);
  EXPECT_EQ(Slots(input, true), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(input.edges[1].edge.Length, 14);
  EXPECT_TRUE(input.findings.empty());

  // A start with only Y = 0 ends the load but, its X being set, is used: the
  // bot's usable run stops at the first start whose X is 0.
  const PathFileInput odd =
      ParsePathFile("f", Lines({{100, 200, 110, 210, 0}, {110, 0, 120, 220, 0}, {120, 220, 130, 230, 0}}), false);
  EXPECT_EQ(Slots(odd, true), (std::vector<int32_t>{1, 2}));
  ASSERT_NE(FindingOf(odd, "hidden-edges"), nullptr);
  EXPECT_EQ(FindingOf(odd, "hidden-edges")->line, 9);
}

TEST(PathFileInput, DamagedFilesAreFoundAtTheirLine) {
  const std::vector<std::string> good =
      Lines({{100, 200, 110, 210, 0}, {110, 210, 120, 220, 0}, {120, 220, 130, 230, 0}});
  std::vector<std::string> bad = good;
  bad[5] = "21O";  // slot 2's Y1, line 6
  const PathFileInput input = ParsePathFile("f", bad, false);
  EXPECT_EQ(Slots(input, true), (std::vector<int32_t>{1}));
  const auto* partial = FindingOf(input, "partial-load");
  ASSERT_NE(partial, nullptr);
  EXPECT_EQ(partial->severity, findings::Severity::kError);
  EXPECT_EQ(partial->line, 6);
  EXPECT_TRUE(Has(partial->message, "\"21O\"")) << partial->message;
  EXPECT_TRUE(Has(partial->message, "keeps the 1 edge before it")) << partial->message;
  // Slot 3, behind the bad slot, is never seen by the bot.
  const auto* hidden = FindingOf(input, "hidden-edges");
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->line, 9);

  // A file cut short in slot 2.
  const std::vector<std::string> cut(good.begin(), good.begin() + 6);
  const PathFileInput short_file = ParsePathFile("f", cut, false);
  ASSERT_NE(FindingOf(short_file, "partial-load"), nullptr);
  EXPECT_EQ(FindingOf(short_file, "partial-load")->line, 7);
  EXPECT_TRUE(Has(FindingOf(short_file, "partial-load")->message, "ends before line 7"));
  EXPECT_EQ(FindingOf(short_file, "hidden-edges"), nullptr);
}

TEST(PathFileInput, SalvageReadsPastTheEndAndMarksWhatTheBotWouldNotSee) {
  std::vector<TArete> edges = {{100, 200, 110, 210, 0}, {},
                               {120, 220, 130, 230, 0}, {},
                               {0, 5, 6, 7, 0},         {140, 240, 150, 250, 0},
                               {160, 260, 170, 270, 0}};
  std::vector<std::string> lines = Lines(edges);
  lines[24] = "x";  // slot 7's X1: unreadable
  const PathFileInput plain = ParsePathFile("f", lines, false);
  EXPECT_EQ(Slots(plain, true), (std::vector<int32_t>{1}));
  EXPECT_TRUE(Slots(plain, false).empty());
  ASSERT_NE(FindingOf(plain, "hidden-edges"), nullptr);
  EXPECT_TRUE(Has(FindingOf(plain, "hidden-edges")->message, "3 edges in slots 3 to 6"))
      << FindingOf(plain, "hidden-edges")->message;
  EXPECT_TRUE(Has(FindingOf(plain, "hidden-edges")->message, "terminating slot 2 (line 5)"));

  const PathFileInput salvaged = ParsePathFile("f", lines, true);
  EXPECT_EQ(Slots(salvaged, true), (std::vector<int32_t>{1}));
  EXPECT_EQ(Slots(salvaged, false), (std::vector<int32_t>{3, 6}));
  std::vector<int32_t> skipped;
  for (const auto& f : salvaged.findings) {
    if (f.code == "salvage-skipped") skipped.push_back(f.line);
  }
  EXPECT_EQ(skipped, (std::vector<int32_t>{17, 25}));  // the zero start of slot 5, the bad line of slot 7
  ASSERT_NE(FindingOf(salvaged, "salvage-recovered"), nullptr);
  EXPECT_TRUE(Has(FindingOf(salvaged, "salvage-recovered")->message, "2 edges"));
  EXPECT_NE(FindingOf(salvaged, "hidden-edges"), nullptr);  // the file is still damaged
}

TEST(PathFileInput, OneEdgeBehindTheEndIsSaidInTheSingular) {
  const PathFileInput input = ParsePathFile("f", Lines({{100, 200, 110, 210, 0}, {}, {120, 220, 130, 230, 0}}), false);
  ASSERT_NE(FindingOf(input, "hidden-edges"), nullptr);
  EXPECT_TRUE(Has(FindingOf(input, "hidden-edges")->message,
                  "1 edge in slot 3 lies behind the terminating slot 2 (line 5), where the bot stops reading: it "
                  "never sees it"))
      << FindingOf(input, "hidden-edges")->message;
}

TEST(PathFileInput, AFileThatIsNoTextIsSaidSoOnce) {
  // The bundled file saved as UTF-16 (both byte orders, with and without the
  // byte order mark), and a binary file: one error at line 1, even with
  // --salvage, which would otherwise report every slot it cannot read.
  const std::string text = PathFileText({{4000, 4100, 4010, 4110, 0}, {4010, 4110, 4020, 4120, 0}});
  auto utf16 = [&](bool big_endian, bool mark) {
    std::string out = mark ? (big_endian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (const char c : text) out += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
  };
  std::string binary = "\x89PNG\r\n\x1A\n";
  for (int i = 0; i < 4000; ++i) binary += static_cast<char>(i * 7 % 256);
  const std::pair<std::string, std::string> cases[] = {
      {utf16(false, true), "looks like UTF-16"},  {utf16(true, true), "looks like UTF-16"},
      {utf16(false, false), "looks like UTF-16"}, {utf16(true, false), "looks like UTF-16"},
      {binary, "looks like a binary file"},
  };
  for (const auto& [bytes, kind] : cases) {
    for (const bool salvage : {false, true}) {
      const PathFileInput input = ParsePathFile("f", SplitLines(bytes), salvage);
      ASSERT_EQ(input.findings.size(), 1u) << kind << " " << salvage << ": " << input.findings.back().message;
      const findings::Finding& f = input.findings.front();
      EXPECT_EQ(f.code, "partial-load");
      EXPECT_EQ(f.line, 1);
      EXPECT_TRUE(Has(f.message, "not a path file: " + kind)) << f.message;
      EXPECT_TRUE(input.edges.empty());
    }
  }
}

}  // namespace
}  // namespace pellam::paths::testing
