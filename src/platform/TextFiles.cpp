#include "platform/Platform.h"

namespace pellam {

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string current;
  bool open = false;  // a line has started that no break has ended yet
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(current));
      current.clear();
      open = false;
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      current.push_back(c);
      open = true;
    }
  }
  if (open) lines.push_back(std::move(current));
  return lines;
}

FileResult<std::vector<std::string>> ReadLines(Platform& platform, const std::string& path) {
  const FileResult<std::string> bytes = platform.ReadFile(path);
  if (!bytes) return bytes.failure();
  return SplitLines(*bytes);
}

FileResult<> WriteFileAtomically(Platform& platform, const std::string& path, std::string_view bytes) {
  const std::string temp = path + ".tmp";
  // A temporary left by an earlier run goes first, so the write makes a
  // fresh file of its own rather than writing through whatever is there.
  (void)platform.RemoveFile(temp);
  FileResult<> result = platform.WriteFile(temp, bytes);
  if (result) result = platform.MoveFileOver(temp, path);
  if (!result) (void)platform.RemoveFile(temp);
  return result;
}

}  // namespace pellam
