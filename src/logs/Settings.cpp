#include "logs/Settings.h"

#include <string_view>

#include "support/IniManager.h"
#include "support/Messenger.h"
#include "support/Text.h"

namespace pellam {

std::string SettingKey::Text() const { return Cat("[", section, "] ", key); }

SettingsRead ReadSettings(const TIniManager& ini, TMessenger& messenger, NameRules rules) {
  SettingsRead read;
  Settings& s = read.settings;
  SettingsFindings& found = read.findings;
  // Notes a key the file lacks (its section too, maybe); true when it does.
  auto note_missing = [&](std::string_view section, std::string_view key) {
    const bool missing = !ini.HasSection(section) || ini.GetString(section, key) == "-";
    if (missing) found.missing_keys.push_back({section, key});
    return missing;
  };
  auto check_path = [&](std::string_view key, const std::string& value, bool& usable) {
    const auto fault = FindNameFault(value, rules);
    usable = !fault;
    if (fault) found.unusable_paths.push_back({std::string(key), *fault});
  };

  s.AddonSaveFile = ini.GetString("Path", "AddonSaveFile");
  note_missing("Path", "AddonSaveFile");
  check_path("AddonSaveFile", s.AddonSaveFile, s.addon_save_file_usable);

  const bool radix_missing = note_missing("Graph", "BaseColorNumber");
  const auto radix = ini.GetInt("Graph", "BaseColorNumber", messenger);
  if (!radix && ini.HasSection("Graph")) found.radix_not_a_number = ini.GetString("Graph", "BaseColorNumber");
  // A missing key reads as 0 and is reported as missing, not as out of range.
  const bool radix_read = radix && !radix_missing;
  s.BaseColorNumber = radix.value_or(0);
  found.radix_out_of_range = radix_read && (s.BaseColorNumber < kMinRadix || s.BaseColorNumber > kMaxRadix);

  s.TraceRep = ini.GetString("Path", "TraceRep");
  note_missing("Path", "TraceRep");
  check_path("TraceRep", s.TraceRep, s.trace_rep_usable);
  return read;
}

}  // namespace pellam
