// The program's parser: the exit code of every way a run can end, short
// messages for faults, help and version where a user looks for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pellam/Command.h"
#include "pellam/Nearest.h"
#include "pellam/Program.h"
#include "tools/ProgramRun.h"

namespace pellam::cli {
namespace {

using pellam::testing::ProgramRun;

ProgramRun RunWith(std::vector<std::string> args) { return pellam::testing::RunPellam(std::move(args)); }

using pellam::testing::Has;

TEST(Program, HelpAndVersionGoToStandardOutput) {
  const ProgramRun help = RunWith({"--help"});
  EXPECT_EQ(help.code, kExitOk);
  EXPECT_TRUE(Has(help.out, "play")) << help.out;
  EXPECT_TRUE(Has(help.out, "'pellam paths check'")) << help.out;
  EXPECT_EQ(help.err, "");

  // `pellam help play` and `pellam play --help` show the same text.
  const ProgramRun help_play = RunWith({"help", "play"});
  const ProgramRun play_help = RunWith({"play", "--help"});
  EXPECT_EQ(help_play.code, kExitOk);
  EXPECT_EQ(play_help.code, kExitOk);
  EXPECT_EQ(help_play.out, play_help.out);
  EXPECT_TRUE(Has(play_help.out, "Usage: pellam play")) << play_help.out;
  EXPECT_TRUE(Has(play_help.out, "--update-expected")) << play_help.out;
  EXPECT_TRUE(Has(play_help.out, "'pellam check'")) << play_help.out;

  // `pellam help` alone is the program's help, not the help of `help`.
  const ProgramRun help_alone = RunWith({"help"});
  EXPECT_EQ(help_alone.code, kExitOk);
  EXPECT_EQ(help_alone.out, help.out);

  // A nested command's help the same both ways, under its full name.
  const ProgramRun help_paths_check = RunWith({"help", "paths", "check"});
  const ProgramRun paths_check_help = RunWith({"paths", "check", "--help"});
  EXPECT_EQ(help_paths_check.code, kExitOk);
  EXPECT_EQ(paths_check_help.code, kExitOk);
  EXPECT_EQ(help_paths_check.out, paths_check_help.out);
  EXPECT_TRUE(Has(help_paths_check.out, "Usage: pellam paths check")) << help_paths_check.out;

  const ProgramRun version = RunWith({"--version"});
  EXPECT_EQ(version.code, kExitOk);
  EXPECT_EQ(version.out, std::string("pellam ") + Version() + "\n");
}

TEST(Program, EveryParseFaultIsAUsageErrorWithAShortMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string message_part;
  };
  const Case cases[] = {
      {{}, "Usage: pellam"},  // no command: the list of commands, on the error stream
      {{"plya"}, "'plya' is not a pellam command. Did you mean 'play'?"},
      {{"help", "dance"}, "'dance' is not a pellam command."},
      {{"help", "paths", "chek"}, "pellam paths: 'chek' is not a pellam paths command. Did you mean 'check'?"},
      {{"paths", "chek", "a.txt"}, "pellam paths: 'chek' is not a pellam paths command. Did you mean 'check'?"},
      {{"reference", "bogus"},
       "pellam reference: 'bogus' is not a pellam reference command. See 'pellam reference --help'."},
      {{"paths"}, "pellam paths: A subcommand is required"},
      {{"play"}, "pellam play: SESSION is required"},
      {{"play", "--no-such-option", "a.session"}, "--no-such-option"},
      {{"play", "--library"}, "--library"},
      {{"--no-such-option"}, "--no-such-option"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunWith(c.args);
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    EXPECT_EQ(run.code, kExitUsage) << shown;
    EXPECT_TRUE(Has(run.err, c.message_part)) << shown << "\n" << run.err;
    EXPECT_EQ(run.out, "") << shown;
    // A fault names its help instead of printing all of it.
    if (!c.args.empty()) {
      EXPECT_FALSE(Has(run.err, "Options:")) << shown << "\n" << run.err;
    }
  }
}

TEST(Program, OptionValuesAndSessionsParseTheUsualWays) {
  // --opt=value, and "--" before a name that looks like an option: both reach
  // the command (here as a session that does not exist, a usage error naming it).
  const ProgramRun equals = RunWith({"play", "--scratch=/nonexistent/dir", "--", "--odd.session"});
  EXPECT_EQ(equals.code, kExitUsage);
  EXPECT_TRUE(Has(equals.err, "--odd.session")) << equals.err;
}

TEST(Nearest, SuggestsOnlyLikelySlips) {
  const std::vector<std::string_view> names = {"ordre", "run", "tooltip", "wait", "register", "save", "restart"};
  EXPECT_EQ(NearestName("ordr", names), "ordre");
  EXPECT_EQ(NearestName("odre", names), "ordre");  // a swap of neighbours
  EXPECT_EQ(NearestName("toltip", names), "tooltip");
  EXPECT_EQ(NearestName("restrat", names), "restart");
  EXPECT_EQ(NearestName("dance", names), "");
  EXPECT_EQ(NearestName("x", names), "");
}

}  // namespace
}  // namespace pellam::cli
