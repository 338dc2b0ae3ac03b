#pragma once
// What writing a file must leave, whatever the file held before: exactly the
// new bytes. Shared by the platform tests of both builds (the Windows one
// runs under Wine), so both answer the same cases.
#include <optional>
#include <string>
#include <vector>

namespace pellam::testing {

struct RewriteCase {
  const char* what;
  std::optional<std::string> before;  // nothing: the file does not exist yet
  std::string after;
};

// `count` numbered lines, each ended by CR LF.
inline std::string NumberedLines(int from, int count) {
  std::string text;
  for (int i = from; i < from + count; ++i) text += "CurInfoPos : " + std::to_string(i) + "\r\n";
  return text;
}

inline std::vector<RewriteCase> RewriteCases() {
  std::string every_byte;
  for (int b = 0; b < 256; ++b) every_byte.push_back(static_cast<char>(b));
  return {
      {"first write of a run", std::nullopt, "Startup\r\n"},
      {"growing by a line", "a\r\n", "a\r\nb\r\n"},
      {"shrinking", "a much longer old line\r\nand another\r\n", "short\r\n"},
      {"to empty", "x\r\n", ""},
      {"empty to empty", "", ""},
      {"same length, other bytes", "abc\r\n", "xyz\r\n"},
      {"a full trace cut to a third, as after a message", NumberedLines(1, 1501), NumberedLines(1000, 502)},
      {"a window slid by one line", NumberedLines(1, 1501), "Startup\r\n" + NumberedLines(3, 1500)},
      {"bytes of every value, none translated", "old\r\n", every_byte + every_byte},
  };
}

}  // namespace pellam::testing
