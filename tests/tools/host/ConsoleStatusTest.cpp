// The status line on a console: fitted by characters, and cleared around
// the lines written on the same console so that none glues onto it.
#include <gtest/gtest.h>

#include <sstream>

#include "host/ConsoleStatus.h"
#include "pellam/Columns.h"
#include "pellam/Cp1252Text.h"

namespace pellam::host {
namespace {

TEST(FittedStatus, CutsAndPadsByCharactersNeverInsideOne) {
  struct Case {
    std::string text, want;
  };
  const std::string e = "\xC3\xA9";  // é, two bytes
  const Case cases[] = {
      {"running", "running   "},
      {"paused " + e, "paused " + e + "  "},
      {"0123456789", "0123456789"},
      {"0123456789A", "0123456..."},
      // Cut by bytes, the seventh character would be split.
      {"abcdef" + e + e + e + e + e, "abcdef" + e + "..."},
      {e + e + e + e + e + e + e + e + e + e + e, e + e + e + e + e + e + e + "..."},
  };
  for (const Case& c : cases) {
    const std::string fitted = FittedStatus(c.text, 10);
    EXPECT_EQ(fitted, c.want) << c.text;
    EXPECT_EQ(cli::Width(fitted), 10u) << c.text;
    EXPECT_FALSE(cli::FirstInvalidUtf8(fitted)) << c.text;
  }
}

TEST(ConsoleStatus, ClearsTheStatusBeforeEachLineAndDrawsItAgainAfter) {
  // Standard output and standard error on one console.
  std::stringbuf console;
  std::ostream out(&console), err(&console);
  const std::string blank = "\r" + std::string(ConsoleStatus::kWidth, ' ') + "\r";
  const auto drawn = [](const std::string& line) { return "\r" + FittedStatus(line, ConsoleStatus::kWidth); };
  {
    ConsoleStatus status(out, err);
    out << "before any status\n";
    status.Show("paused");
    status.Show("running");
    out << "00:00:01.234  ordre " << 1 << "\n";
    err << "pellam host: warning\n";
    out << "half";
    out << " a line\n";
    status.End();
    out << "after\n";
  }
  EXPECT_EQ(console.str(), "before any status\n" + drawn("paused") + drawn("running") + blank +
                               "00:00:01.234  ordre 1\n" + drawn("running") + blank + "pellam host: warning\n" +
                               drawn("running") + blank + "half a line\n" + drawn("running") + "\nafter\n");
  EXPECT_EQ(out.rdbuf(), &console);  // given back
}

}  // namespace
}  // namespace pellam::host
