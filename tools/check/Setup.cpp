#include "check/Setup.h"

#include <filesystem>

#include "pellam/Files.h"

namespace pellam::check {
namespace {

const FileError kNoWrites{"the checker writes no file"};

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

// "./" (on Windows also ".\") in front of a relative name says nothing once
// it is joined to a directory.
std::string_view WithoutCurrentDirectory(std::string_view name) {
  while (name.size() >= 2 && name[0] == '.' && EndsWithSeparator(name.substr(0, 2))) name.remove_prefix(2);
  // "././a.txt" has become "a.txt" by now, while "../a.txt" is untouched because its second
  // character is no separator.
  return name;
}

}  // namespace

FileResult<> ReadOnlyPlatform::WriteFile(const std::string&, std::string_view) { return kNoWrites; }
FileResult<> ReadOnlyPlatform::MoveFileOver(const std::string&, const std::string&) { return kNoWrites; }
FileResult<> ReadOnlyPlatform::RemoveFile(const std::string&) { return kNoWrites; }
FileResult<> ReadOnlyPlatform::CopyToNewFile(const std::string&, const std::string&) { return kNoWrites; }

// The empty prefix is answered first, since back() on an empty view is undefined.
bool EndsWithSeparator(std::string_view prefix) {
  if (prefix.empty()) return false;
  const char last = prefix.back();
#ifdef _WIN32
  return last == '/' || last == '\\';
#else
  return last == '/';
#endif
}

std::string FromDir(const std::string& dir, const std::string& name) {
  const std::filesystem::path as_written = cli::PathOf(name);
  if (as_written.has_root_directory() || as_written.has_root_name()) return name;
  if (dir.empty() || dir == ".") return name;
  std::string joined = dir;
  if (!EndsWithSeparator(joined)) joined += kSeparator;
  return joined + std::string(WithoutCurrentDirectory(name));
}

// The engine is built on platform_, so platform_ must stay declared before engine_ in the class:
// members are initialised in that order.
Setup::Setup(std::string dir) : dir_(std::move(dir)), engine_(platform_) {}

int32_t Setup::LineOf(const SettingKey& setting) const {
  const TIniKey* key = ini_.FindKey(setting.section, setting.key);
  return key ? static_cast<int32_t>(key->line) : 0;
}

std::unique_ptr<Setup> Setup::Read(const std::string& dir, std::string* error) {
  if (!cli::IsDirectory(dir)) {
    *error = cli::CannotRead(dir, cli::Exists(dir) ? "not a directory" : "no such directory");
    return nullptr;
  }
  std::unique_ptr<Setup> setup(new Setup(dir));
  Setup& s = *setup;
  s.params_file_ = FromDir(dir, "Params.ini");
  auto lines = ReadLines(s.platform_, s.params_file_);
  if (!lines) {
    *error = cli::CannotRead(s.params_file_, lines.error());
    return nullptr;
  }
  s.params_lines_ = std::move(*lines);
  s.NoteRead(s.params_file_);
  s.ini_ = TIniManager(s.params_lines_);
  s.read_ = ReadSettings(s.ini_, s.messenger_);
  // The engine reads every other file where the library would open it.
  Settings settings = s.read_.settings;
  if (settings.addon_save_file_usable)
    settings.AddonSaveFile = FromDir(dir, cli::NameFromLibrary(settings.AddonSaveFile));
  if (settings.trace_rep_usable) settings.TraceRep = FromDir(dir, cli::NameFromLibrary(settings.TraceRep));
  s.engine_.UseSettings(settings);
  return setup;
}

}  // namespace pellam::check
