#pragma once
#include <stdexcept>
#include <string>

namespace pellam::cli {

// A fault in a file a user writes (a session, a scenario): which file, which
// line (1-based; 0 for the file as a whole, which the message then leaves
// out) and which field, step or directive (`field()` names it whatever it
// is; `what` says which it is in the message, and an empty `what` leaves the
// name to the message).
class FileFault : public std::runtime_error {
 public:
  FileFault(std::string file, int line, std::string field, const std::string& message,
            const std::string& what = "field")
      : std::runtime_error(Format(file, line, field, message, what)),
        message_(Format(file, line, field, message, what)),
        file_(std::move(file)),
        line_(line),
        field_(std::move(field)) {}

  // The whole message, as `what()` gives it up to a NUL that a file's text
  // may hold: show this one (through ShownText).
  const std::string& message() const { return message_; }
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& field() const { return field_; }

 private:
  static std::string Format(const std::string& file, int line, const std::string& field, const std::string& message,
                            const std::string& what) {
    std::string out = file + (line > 0 ? ":" + std::to_string(line) : "") + ": ";
    if (!field.empty() && !what.empty()) out += what + " '" + field + "': ";
    return out + message;
  }
  std::string message_;
  std::string file_;
  int line_;
  std::string field_;
};

}  // namespace pellam::cli
