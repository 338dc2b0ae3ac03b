// `pellam reference`: the library's tables printed from the library's own
// tables, and the pages of docs/reference, which must be their output.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "pellam/Columns.h"
#include "pellam/Command.h"
#include "pellam/Cp1252Text.h"
#include "pellam/Files.h"
#include "pellam/Json.h"
#include "reference/Tables.h"
#include "tools/ProgramRun.h"

namespace pellam::reference {
namespace {

using cli::Json;
using pellam::testing::RunPellam;

// The tests that loop over the tables take their names from here, so a new table is covered only
// once it is added. "readme" stays out: it prints the whole section, and the help is expected not
// to list it.
const std::vector<std::string> kTables = {"zones", "circuits", "classes", "rules", "keys"};

// A final newline makes no extra empty line: "a\nb\n" gives two lines, and empty text gives none.
// An empty line in the middle is kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every table has its page in docs/reference, whose generated part is the
// table as the program prints it, under the table's title.
TEST(Reference, EveryTableHasItsPage) {
  for (const Table& table : Tables()) {
    const std::string name(table.name);
    SCOPED_TRACE(name);
    const std::string path = std::string(PELLAM_SOURCE_DIR) + "/docs/reference/" + name + ".md";
    const std::string page = cli::ReadFileBytes(path).value_or("");
    ASSERT_FALSE(page.empty()) << path << ": every table has its page";
    EXPECT_TRUE(page.starts_with("# " + std::string(table.title) + ": `pellam reference " + name + "`\n"))
        << path << " starts with the table's title";
    const std::string begin =
        "<!-- reference: begin (written by scripts/update-docs.sh from pellam reference " + name + ") -->\n";
    const std::string end = "<!-- reference: end -->";
    const std::size_t from = page.find(begin);
    const std::size_t to = page.find(end);
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to)
        << path << " lacks the marks of its table";
    const std::string generated = page.substr(from + begin.size(), to - from - begin.size());

    const auto run = RunPellam({"reference", name});
    ASSERT_EQ(run.code, cli::kExitOk) << run.err;
    EXPECT_EQ(generated, "```text\n" + run.out + "```\n")
        << path << " differs from the library's tables: run scripts/update-docs.sh";
  }
}

// The library's texts are Windows-1252: a name shown without conversion is
// no UTF-8 (é alone is the byte E9), and JSON would turn it into U+FFFD.
TEST(Reference, EveryTableInTextAndJsonIsUtf8) {
  for (const std::string& table : kTables) {
    SCOPED_TRACE(table);
    const auto text = RunPellam({"reference", table});
    ASSERT_EQ(text.code, cli::kExitOk) << text.err;
    EXPECT_EQ(cli::FirstInvalidUtf8(text.out), std::nullopt);
    const auto json = RunPellam({"reference", table, "--json"});
    ASSERT_EQ(json.code, cli::kExitOk) << json.err;
    // These bytes are U+FFFD in UTF-8. A replaced character is still valid JSON, so the parse
    // below would not notice it.
    EXPECT_EQ(json.out.find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_TRUE(Json::accept(json.out));
  }
  // An accented name must really be present, or the loop could pass on plain ASCII alone.
  EXPECT_NE(RunPellam({"reference", "zones"}).out.find("Clairières de Tirisfal"), std::string::npos);
}

// Columns line up by characters, not bytes: é is two bytes in UTF-8.
TEST(Reference, ColumnsAlignAccentedNames) {
  const auto run = RunPellam({"reference", "zones"});
  std::size_t column = 0;
  for (const std::string& line : Lines(run.out)) {
    const std::size_t at = line.find(line.starts_with("id") ? "path file" : "PathFile");
    ASSERT_NE(at, std::string::npos) << line;
    const std::size_t characters = cli::Width(line.substr(0, at));
    if (column == 0) column = characters;
    EXPECT_EQ(characters, column) << line;
  }
}

TEST(Reference, WhatTheTablesHold) {
  const Json zones = Json::parse(RunPellam({"reference", "zones", "--json"}).out);
  ASSERT_EQ(zones.size(), 13u);
  EXPECT_EQ(zones[11], Json::parse(R"({"id":12,"name":"Nagrand","path_file":"PathFile12.txt"})"));

  // Tanaris has two bands, split at level 46.
  const Json circuits = Json::parse(RunPellam({"reference", "circuits", "--json"}).out);
  std::vector<Json> tanaris;
  // The copy keeps the table's order, so the checks below also fix that the upper band comes
  // before the lower one.
  std::copy_if(circuits.begin(), circuits.end(), std::back_inserter(tanaris),
               [](const Json& c) { return c["zone"] == "Tanaris"; });
  ASSERT_EQ(tanaris.size(), 2u);
  EXPECT_EQ(tanaris[0]["min_level"], 46);
  // Null stands for no upper limit. Level 45 falls in the second band and 46 in the first, with no
  // overlap.
  EXPECT_EQ(tanaris[0]["max_level"], nullptr);
  EXPECT_EQ(tanaris[0]["waypoints"].size(), 5u);
  EXPECT_EQ(tanaris[1]["max_level"], 45);

  const Json keys = Json::parse(RunPellam({"reference", "keys", "--json"}).out);
  EXPECT_EQ(keys.size(), 120u);
  auto plague = std::find_if(keys.begin(), keys.end(), [](const Json& k) { return k["spell"] == "Peste dévorante"; });
  ASSERT_NE(plague, keys.end());
  EXPECT_EQ((*plague)["race"], "Mort-vivant");
  EXPECT_EQ((*plague)["key2"], "=");
  // The second key comes at delay 9, which is the order C00)|C09= that the key order tests read
  // back as this spell.
  EXPECT_EQ((*plague)["at2"], 9);

  // Every class's rules end with the closing rules; a spell without a key is named.
  const Json rules = Json::parse(RunPellam({"reference", "rules", "--json"}).out);
  EXPECT_EQ(rules["cycle"][0]["label"], "loading");
  for (const Json& c : rules["classes"]) {
    EXPECT_EQ(c["rules"].back()["label"], "Macros") << c["name"];
  }
  const Json& warlock = rules["classes"][0]["rules"];
  auto d6 = std::find_if(warlock.begin(), warlock.end(), [](const Json& r) { return r["label"] == "D6"; });
  ASSERT_NE(d6, warlock.end());
  // The whole array is compared, so a second spell without a key would fail here too.
  EXPECT_EQ((*d6)["spells_without_key"], Json::parse(R"(["Création de Pierre de soins"])"));
  auto w9 = std::find_if(warlock.begin(), warlock.end(), [](const Json& r) { return r["label"] == "W9"; });
  ASSERT_NE(w9, warlock.end());
  EXPECT_EQ((*w9)["reason"], "the target lacks Malédiction d'agonie");
  EXPECT_EQ((*w9)["spells"], Json::parse(R"(["Malédiction d'agonie"])"));
}

TEST(Reference, ATableMustBeNamed) {
  const auto none = RunPellam({"reference"});
  EXPECT_EQ(none.code, cli::kExitUsage);
  const auto help = RunPellam({"reference", "--help"});
  EXPECT_EQ(help.code, cli::kExitOk);
  for (const std::string& table : kTables) EXPECT_NE(help.out.find("  " + table + " "), std::string::npos) << table;
}

}  // namespace
}  // namespace pellam::reference
