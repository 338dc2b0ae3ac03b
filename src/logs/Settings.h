#pragma once
// What Params.ini gives the library, and what is wrong with it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileNames.h"

namespace pellam {

class TIniManager;
class TMessenger;

struct Settings {
  std::string AddonSaveFile;    // [Path] AddonSaveFile: the add-on's save file
  int32_t BaseColorNumber = 0;  // [Graph] BaseColorNumber: radix of the line digits
  std::string TraceRep;         // [Path] TraceRep: prefix of every file the library writes
  // False when the text cannot name a file: then no file is read or written
  // through it in this run (never another file, never another directory).
  bool addon_save_file_usable = true;
  bool trace_rep_usable = true;
};

// The radixes an add-on can draw: a digit is a colour channel of 0 to 255 in
// steps of 3.
inline constexpr int32_t kMinRadix = 2;
inline constexpr int32_t kMaxRadix = 86;

// A path setting whose text cannot name a file.
struct UnusablePathSetting {
  std::string key;  // "AddonSaveFile" or "TraceRep" (section Path)
  NameFault fault;
};

// A key start-up reads, by its section.
struct SettingKey {
  std::string_view section;  // "Path"
  std::string_view key;      // "AddonSaveFile"
  // "[Path] AddonSaveFile", as reports name it.
  std::string Text() const;
};

// What reading the settings found, as data; start-up turns each into its report.
struct SettingsFindings {
  std::vector<SettingKey> missing_keys;           // in the order read
  std::optional<std::string> radix_not_a_number;  // BaseColorNumber's text when it is no number
  bool radix_out_of_range = false;                // a number outside 2..86, kept as it is
  std::vector<UnusablePathSetting> unusable_paths;
};

struct SettingsRead {
  Settings settings;
  SettingsFindings findings;
};

// The three settings as the INI reader gives them (a missing key reads as
// "-", a missing section as "", a radix that is no number as 0), and what is
// wrong with them. `rules`: the file names of the system the library runs on.
SettingsRead ReadSettings(const TIniManager& ini, TMessenger& messenger, NameRules rules = kNativeNameRules);

}  // namespace pellam
