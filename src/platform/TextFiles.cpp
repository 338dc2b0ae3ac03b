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

std::optional<std::vector<std::string>> ReadLines(Platform& platform, const std::string& path,
                                                  std::string* error) {
  auto bytes = platform.ReadFile(path, error);
  if (!bytes) return std::nullopt;
  return SplitLines(*bytes);
}

}  // namespace pellam
