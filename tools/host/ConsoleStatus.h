#pragma once
// The host's status line on a console: the last line of standard error,
// drawn over itself a few times a second and never ended. A line the host
// writes meanwhile (an order, a tooltip, a warning) would start where the
// status text ends, so the status is cleared before any such text and drawn
// again once the text has ended its line.
#include <cstddef>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace pellam::host {

// A status text fitted to `width` characters (at least 3): cut with "..."
// when longer, padded with blanks when shorter; a UTF-8 character is never
// cut in two.
std::string FittedStatus(std::string_view utf8, std::size_t width);

class ConsoleStatus {
 public:
  static constexpr std::size_t kWidth = 118;  // within a console of 120 columns

  // What `output` and `status` are given goes on to their own buffers,
  // around the status line drawn on `status`'s; both get their buffers back
  // when this goes.
  ConsoleStatus(std::ostream& output, std::ostream& status);
  ~ConsoleStatus();
  ConsoleStatus(const ConsoleStatus&) = delete;
  ConsoleStatus& operator=(const ConsoleStatus&) = delete;

  // Draws the status line over the last one.
  void Show(std::string_view line);
  // Ends the status line where it stands: what follows goes below it.
  void End();

 private:
  class Passing;
  void Clear();
  void Redraw();
  void Draw(const std::string& text);

  std::ostream& output_;
  std::ostream& status_;
  std::streambuf* const output_sink_;
  std::streambuf* const status_sink_;
  std::unique_ptr<Passing> output_buffer_, status_buffer_;
  std::string line_;    // the status line, fitted; empty once ended
  bool shown_ = false;  // it stands on the console now
};

}  // namespace pellam::host
