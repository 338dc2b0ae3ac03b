#pragma once
// A setup directory read the way the library's start-up reads it when the
// host runs from there: Params.ini through the library's INI reader and
// settings reader, every file the settings name found where the library
// would open it. The readers run on an engine of the checker's own, over a
// platform that refuses every write, so a check leaves no log, no journal
// line and no path file behind.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "logs/Settings.h"
#include "pellam/ToolPlatform.h"
#include "support/IniManager.h"

namespace pellam::check {

// The tools' platform without a single write: every write, move, removal or
// copy fails and touches nothing.
class ReadOnlyPlatform : public cli::ToolPlatform {
 public:
  FileResult<> WriteFile(const std::string& path, std::string_view bytes) override;
  FileResult<> MoveFileOver(const std::string& from, const std::string& to) override;
  FileResult<> RemoveFile(const std::string& path) override;
  FileResult<> CopyToNewFile(const std::string& from, const std::string& to) override;
};

// The three settings start-up reads from Params.ini.
inline constexpr SettingKey kSaveFileKey{"Path", "AddonSaveFile"};
inline constexpr SettingKey kRadixKey{"Graph", "BaseColorNumber"};
inline constexpr SettingKey kTraceRepKey{"Path", "TraceRep"};

// Where the library, run from `dir`, finds a file that a setting names: a
// relative name starts at `dir`, a rooted one is taken as written. For
// TraceRep, a prefix, the same holds: `dir` joined to it unchanged. Both are
// names as the tools hold them (the setting's bytes read as the library's
// calls read them: cli::NameFromLibrary).
std::string FromDir(const std::string& dir, const std::string& name);

// Whether TraceRep ends a directory: '/' anywhere, '\' too on Windows.
bool EndsWithSeparator(std::string_view prefix);

class Setup {
 public:
  // The setup in `dir`; nullptr, with `error` said, when `dir` or its
  // Params.ini cannot be read.
  static std::unique_ptr<Setup> Read(const std::string& dir, std::string* error);

  Setup(const Setup&) = delete;
  Setup& operator=(const Setup&) = delete;

  const std::string& dir() const { return dir_; }
  const std::string& params_file() const { return params_file_; }  // as findings name it
  const std::vector<std::string>& params_lines() const { return params_lines_; }
  const TIniManager& ini() const { return ini_; }
  // The settings as Params.ini writes them, and what the settings reader found.
  const SettingsRead& read() const { return read_; }
  // The line (from 1) of a setting in Params.ini; 0 when the file lacks it.
  int32_t LineOf(const SettingKey& setting) const;

  // AddonSaveFile from the setup's directory; the setup's TraceRep prefix
  // from there. The engine's settings hold these two.
  const std::string& save_file() const { return engine_.settings.AddonSaveFile; }
  const std::string& trace_prefix() const { return engine_.settings.TraceRep; }
  // A file the library names by TraceRep: the prefix joined to the name unchanged.
  std::string TraceRepFile(std::string_view name) const { return trace_prefix() + std::string(name); }

  // The files read so far, in order: Params.ini first.
  const std::vector<std::string>& files_read() const { return files_read_; }
  void NoteRead(const std::string& path) { files_read_.push_back(path); }

  Platform& platform() { return platform_; }
  Engine& engine() { return engine_; }

 private:
  explicit Setup(std::string dir);

  std::string dir_;
  std::string params_file_;
  std::vector<std::string> params_lines_;
  TIniManager ini_;
  SettingsRead read_;
  std::vector<std::string> files_read_;
  ReadOnlyPlatform platform_;
  Engine engine_;
};

}  // namespace pellam::check
