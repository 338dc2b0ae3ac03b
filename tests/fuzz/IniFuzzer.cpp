// libFuzzer target: any bytes as Params.ini, read as the start-up reads it
// (the INI reader, the settings and their reports), on either system's
// file-name rules, and looked up by every section and key name it spells.
//
// One engine serves every input (making one costs more than the reading).
#include <cstddef>
#include <cstdint>

#include "engine/Engine.h"
#include "fuzz/InputFiles.h"
#include "host/Startup.h"
#include "logs/Settings.h"
#include "support/IniManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static pellam::fuzz::InputFiles files("Params.ini");
  static pellam::Engine e(files);
  static const bool reports_released = (e.logs.ReleaseReports(), true);
  (void)reports_released;
  files.SetInput(data, size);
  e.ParamsIni = pellam::TIniManager();
  e.settings = pellam::Settings();

  pellam::ReadParams(e, files.path());
  const pellam::TIniManager& ini = e.ParamsIni;
  for (const pellam::NameRules rules : {pellam::NameRules::kPosix, pellam::NameRules::kWindows}) {
    (void)pellam::ReadSettings(ini, e.Messenger, rules);
  }
  for (const auto& section : ini.sections()) {
    for (const auto& key : section.keys) {
      (void)ini.GetString(section.name, key.name);
      (void)ini.GetInt(section.name, key.name, e.Messenger);
    }
  }
  e.logs.Flush();
  return 0;
}
