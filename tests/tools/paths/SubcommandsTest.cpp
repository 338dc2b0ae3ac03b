// Every subcommand on the three kinds of file a user brings: the bundled
// file, a tree recorded in two runs, and a damaged file.
#include <gtest/gtest.h>

#include "PathsFixture.h"
#include "pellam/Files.h"
#include "platform/Platform.h"

namespace pellam::paths::testing {
namespace {

struct Files : PathsTest {
  void SetUp() override {
    bundled = Write("bundled/PathFile1.txt", *cli::ReadFileBytes(Bundled("PathFile1.txt")));
    two_runs = Write("two-runs/PathFile1.txt", TwoRunTree());
    std::vector<std::string> lines = SplitLines(*cli::ReadFileBytes(Bundled("PathFile1.txt")));
    lines[21] = "";  // slot 6's Y1: the bot keeps slots 1 to 5
    damaged = Write("damaged/PathFile1.txt", JoinCrLf(lines));
  }
  std::string bundled, two_runs, damaged;
};

TEST_F(Files, EverySubcommandOnEveryKindOfFile) {
  struct Case {
    std::vector<std::string> args;  // FILE and OUT stand for the file and an output beside it
    int bundled, two_runs, damaged;
  };
  const Case cases[] = {
      {{"check", "FILE"}, 0, 1, 1},
      {{"check", "--salvage", "FILE"}, 0, 1, 1},
      {{"route", "FILE", "4081,4212", "4070,3873"}, 0, 0, 0},
      {{"route", "FILE", "4070,3873", "4217,3948"}, 0, 1, 0},
      {{"show", "FILE", "-o", "OUT"}, 0, 0, 0},
      {{"merge", "FILE", "FILE", "-o", "OUT"}, 0, 0, 0},
      {{"merge", "--salvage", "FILE", "-o", "OUT"}, 0, 0, 0},
      {{"join", "FILE", "-o", "OUT"}, 0, 0, 0},
      {{"join", "--salvage", "FILE", "-o", "OUT"}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    for (const auto& [file, code] : {std::pair{bundled, c.bundled}, {two_runs, c.two_runs}, {damaged, c.damaged}}) {
      std::vector<std::string> args = {"paths"};
      std::string shown;
      for (const std::string& a : c.args) {
        args.push_back(a == "FILE" ? file : a == "OUT" ? file + ".out" : a);
        shown += a + " ";
      }
      const std::string before = dir.Read(file.substr(dir.path().size()));
      const Outcome run = RunWith(args);
      EXPECT_EQ(run.code, code) << shown << file << "\n" << run.out << run.err;
      EXPECT_EQ(dir.Read(file.substr(dir.path().size())), before) << "the input is left alone: " << shown;
    }
  }
}

TEST_F(Files, RewritingAGoodFileGivesItsBytesBack) {
  const std::string out = bundled + ".out";
  EXPECT_EQ(RunWith({"paths", "merge", bundled, bundled, "-o", out}).code, 0);
  EXPECT_EQ(dir.Read("bundled/PathFile1.txt.out"), dir.Read("bundled/PathFile1.txt"));
  const Outcome join = RunWith({"paths", "join", bundled, "-o", out});
  EXPECT_TRUE(Has(join.out, "0 edges added; the tree is one piece")) << join.out;
  EXPECT_EQ(dir.Read("bundled/PathFile1.txt.out"), dir.Read("bundled/PathFile1.txt"));
}

TEST_F(Files, ADamagedFileIsMendedBySalvage) {
  const Outcome check = RunWith({"paths", "check", damaged});
  EXPECT_TRUE(Has(check.out, damaged + ":22: error: line 22 is not a number (\"\"): the bot keeps the 5 edges"))
      << check.out;
  EXPECT_TRUE(Has(check.out, damaged + ":25: error: 6 edges in slots 7 to 12 lie behind the unreadable slot 6"))
      << check.out;
  // The six edges behind come back; slot 6 itself is lost, which leaves a
  // dead end where it began.
  const std::string mended = damaged + ".mended";
  EXPECT_EQ(RunWith({"paths", "merge", "--salvage", damaged, "-o", mended}).code, 0);
  const Outcome after = RunWith({"paths", "check", "--zone", "Durotar", mended});
  EXPECT_EQ(after.code, 0) << after.out;
  EXPECT_TRUE(Has(after.out, "the tree is one piece of 11 edges")) << after.out;
  EXPECT_TRUE(Has(after.out, "warning: dead end at (4080, 4040)")) << after.out;
  EXPECT_FALSE(Has(after.out, "error:")) << after.out;
}

}  // namespace
}  // namespace pellam::paths::testing
