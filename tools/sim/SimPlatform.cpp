#include "sim/SimPlatform.h"

namespace pellam::sim {

std::optional<std::string> SimPlatform::ReadFile(const std::string& path, std::string* error) {
  const auto it = files.find(path);
  if (it == files.end()) {
    if (error) *error = "No such file or directory";
    return std::nullopt;
  }
  return it->second;
}

FileResult SimPlatform::WriteFile(const std::string& path, const std::string& bytes) {
  files[path] = bytes;
  return {true, ""};
}

FileResult SimPlatform::ReplaceFile(const std::string& from, const std::string& to) {
  const auto it = files.find(from);
  if (it == files.end()) return {false, "No such file or directory"};
  if (from == to) return {true, ""};
  files[to] = std::move(it->second);
  files.erase(from);
  return {true, ""};
}

bool SimPlatform::FileExists(const std::string& path) { return files.count(path) != 0; }

void SimPlatform::RemoveFile(const std::string& path) { files.erase(path); }

}  // namespace pellam::sim
