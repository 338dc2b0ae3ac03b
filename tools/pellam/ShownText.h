#pragma once
// Text from outside (a file's line, a name, an argument) shown on a terminal
// or in a text output: every byte that could steer the terminal or break the
// output's lines becomes a visible escape, so that a crafted file can neither
// rewrite what is shown above it nor split one line of output into two. The
// output is UTF-8; JSON outputs escape on their own and do not use this.
#include <streambuf>
#include <string>
#include <string_view>

namespace pellam::cli {

// The bytes with every control byte (0 to 31 but the tab, and 127) and every
// byte that is no part of a valid UTF-8 character shown as \xHH (lower-case
// hex: ESC is \x1b), and the C1 control characters U+0080 to U+009F, which
// some terminals obey as well, as \uHHHH, and so the noncharacters U+FFFE
// and U+FFFF, which no terminal shows and XML forbids: what this leaves is
// text every XML document may hold. A line break is escaped too: the text
// stays on one line.
std::string ShownText(std::string_view bytes);

// The same for a text of whole lines: each line shown as above, its line
// break (\n) kept.
std::string ShownLines(std::string_view text);

// A stream buffer that passes what is written to it on to another, line by
// line through ShownText, each line break kept; what follows the last line
// break waits for the next one (or the buffer's end). For a text output
// written with <<: `ShownLinesBuffer shown(out.rdbuf()); std::ostream o(&shown);`.
class ShownLinesBuffer : public std::streambuf {
 public:
  explicit ShownLinesBuffer(std::streambuf* sink) : sink_(sink) {}
  ~ShownLinesBuffer() override;
  ShownLinesBuffer(const ShownLinesBuffer&) = delete;
  ShownLinesBuffer& operator=(const ShownLinesBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  void EndLine();
  std::streambuf* sink_;
  std::string line_;
};

}  // namespace pellam::cli
