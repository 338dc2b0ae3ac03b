/*
 * Keeps the library's files as strings in a map from path to bytes, beside a set of paths whose
 * writes report success but store nothing. Moving or copying onto a dropped path succeeds the same
 * way, so the library carries on as if the bytes were kept.
 */
#include "sim/SimPlatform.h"

namespace pellam::sim {
namespace {

FileError Missing() { return FileError{"No such file or directory"}; }

}  // namespace

FileResult<std::string> SimPlatform::ReadFile(const std::string& path) {
  const auto it = files.find(path);
  if (it == files.end()) return Missing();
  return it->second;
}

FileResult<> SimPlatform::WriteFile(const std::string& path, std::string_view bytes) {
  if (dropped.count(path) == 0) files[path].assign(bytes);
  return Done{};
}

FileResult<> SimPlatform::MoveFileOver(const std::string& from, const std::string& to) {
  const auto it = files.find(from);
  // A dropped source may be absent because its writes were discarded, so that counts as success.
  if (it == files.end()) return dropped.count(from) != 0 ? FileResult<>(Done{}) : FileResult<>(Missing());
  if (from == to) return Done{};
  // The bytes are moved out first, as erase destroys the entry.
  std::string bytes = std::move(it->second);
  files.erase(it);
  if (dropped.count(to) == 0) files[to] = std::move(bytes);
  return Done{};
}

FileResult<> SimPlatform::RemoveFile(const std::string& path) {
  if (files.erase(path) == 0) return Missing();
  return Done{};
}

FileResult<> SimPlatform::CopyToNewFile(const std::string& from, const std::string& to) {
  const auto it = files.find(from);
  if (it == files.end()) return Missing();
  if (files.count(to) != 0) {
    FileError exists{"File exists"};
    exists.already_exists = true;
    return exists;
  }
  if (dropped.count(to) == 0) files[to] = it->second;
  return Done{};
}

bool SimPlatform::FileExists(const std::string& path) { return files.count(path) != 0; }

}  // namespace pellam::sim
