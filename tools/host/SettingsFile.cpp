#include "host/SettingsFile.h"

#include "host/HostSettings.h"
#include "pellam/Cp1252Text.h"
#include "pellam/Files.h"
#include "platform/Platform.h"

namespace pellam::host {

std::optional<SettingsFile> SettingsFile::Read(const std::string& name, std::string* error) {
  SettingsFile file(name);
  std::string reason;
  const std::optional<std::string> bytes = cli::ReadFileBytes(name, &reason);
  if (!bytes) {
    if (!cli::Exists(name)) return file;
    *error = cli::CannotRead(name, reason);
    return std::nullopt;
  }
  const std::string_view text = cli::WithoutByteOrderMark(*bytes);
  file.byte_order_mark_ = text.size() != bytes->size();
  file.lines_ = SplitLines(std::string(text));
  return file;
}

bool SettingsFile::Set(std::string_view section, std::string_view key, std::string_view value, std::string* error) {
  lines_ = SetIniValue(lines_, section, key, value);
  std::string text(byte_order_mark_ ? cli::kByteOrderMark : "");
  for (const std::string& line : lines_) text += line + "\r\n";
  std::string reason;
  if (cli::WriteFileBytes(name_, text, &reason)) return true;
  *error = cli::CannotWrite(name_, reason);
  return false;
}

}  // namespace pellam::host
