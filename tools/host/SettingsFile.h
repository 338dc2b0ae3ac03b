#pragma once
// PellamHost.ini as a file: read whole when the host starts and written back
// whole at each change, its lines ending in CR LF as Windows' editors keep
// them. A file that is not there holds nothing yet; one that is there but
// cannot be read is an error, so that the user's settings are never taken
// for defaults and then written over. A byte order mark at its start (as
// Notepad may save UTF-8) is no text of its first line, and stays at its
// start when it is written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellam::host {

class SettingsFile {
 public:
  // The file `name`; nullopt, with `error` saying which file and why, when it
  // is there but cannot be read.
  static std::optional<SettingsFile> Read(const std::string& name, std::string* error);

  const std::vector<std::string>& lines() const { return lines_; }
  // Sets `key` of `section` (as SetIniValue does) and writes the file at
  // once; false, with `error`, when it cannot be written.
  bool Set(std::string_view section, std::string_view key, std::string_view value, std::string* error);

 private:
  explicit SettingsFile(std::string name) : name_(std::move(name)) {}

  std::string name_;
  bool byte_order_mark_ = false;
  std::vector<std::string> lines_;
};

}  // namespace pellam::host
