#include "host/Startup.h"

#include <exception>
#include <string_view>
#include <vector>

#include "abilities/SpellTable.h"
#include "engine/Engine.h"
#include "intake/LineProtocol.h"
#include "logs/Settings.h"
#include "model/CreatureTable.h"
#include "model/GameStrings.h"
#include "navigation/PathStore.h"
#include "platform/FileNames.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
namespace {

// Runs one start-up step; an unexpected failure is reported and start-up goes on.
template <class Step>
void RunStep(Engine& e, int number, Step&& step) {
  try {
    step();
  } catch (const std::exception& ex) {
    e.logs.Report(Cat("Erreur au démarrage, étape "_w, number, " : ", ex.what()), true);
  } catch (...) {
    e.logs.Report(Cat("Erreur au démarrage, étape "_w, number), true);
  }
}

// What a path setting's fault is, for its report.
std::string NameFaultText(const NameFault& fault) {
  const auto code = static_cast<unsigned char>(fault.byte);
  const std::string where = Cat(" (caractère "_w, fault.position + 1, ")");
  if (code == 0) return Cat("octet nul", where);
  if (code < 32) return Cat("caractère de contrôle "_w, static_cast<int>(code), where);
  if (fault.byte == ':') return Cat("\":\" ailleurs qu'après la lettre d'un lecteur"_w, where);
  return Cat("caractère \""_w, fault.byte, "\" interdit", where);
}

// What no file read or written through the setting means in this run.
std::string_view ConsequenceOf(std::string_view key) {
  if (key == "TraceRep") {
    return "aucun fichier n'est lu ni écrit par ce chemin : journaux en mémoire seulement, ni "
           "ManaCooldowns.txt ni fichiers de path"_w;
  }
  return "le fichier de chaines n'est pas lu";
}

// Start-up's reports of what reading the settings found, in this order.
void ReportSettingsFindings(Engine& e, const SettingsFindings& found, const std::string& params_path, bool file_read) {
  if (found.radix_not_a_number) {
    e.logs.Report(Cat("BaseColorNumber n'est pas un nombre dans ", params_path, " : \"",
                      QuoteLine(*found.radix_not_a_number), "\""),
                  true);
  }
  if (found.radix_out_of_range) {
    e.logs.Report(Cat("BaseColorNumber hors de ", kMinRadix, " à "_w, kMaxRadix, " dans ", params_path, " : ",
                      e.settings.BaseColorNumber, ", utilisé tel quel"_w),
                  true);
  }
  // A file that could not be read was reported as such; its keys are not.
  if (file_read && !found.missing_keys.empty()) {
    std::vector<std::string> keys;
    for (const SettingKey& missing : found.missing_keys) keys.push_back(missing.Text());
    e.logs.Report(Cat(keys.size() > 1 ? "Clés absentes de "_w : "Clé absente de "_w, params_path, " : ",
                      Join(keys, ", ")),
                  true);
  }
  for (const UnusablePathSetting& bad : found.unusable_paths) {
    e.logs.Report(Cat("Réglage [Path] "_w, bad.key, " inutilisable dans "_w, params_path, " : ",
                      NameFaultText(bad.fault), " ; ", ConsequenceOf(bad.key)),
                  true);
  }
}

}  // namespace

void ReadParams(Engine& e, const std::string& params_path) {
  bool file_read = false;
  // 1. The configuration file.
  RunStep(e, 1, [&] {
    auto lines = ReadLines(e.platform, params_path);
    if (!lines) {
      e.logs.Report(Cat("Impossible de lire ", params_path, " : ", lines.error()), true);
      return;
    }
    e.ParamsIni = TIniManager(*lines);
    file_read = true;
  });
  // 2. The add-on's save file, 3. the radix of the line digits (a value that
  // cannot be read stays 0), 4. the directory prefix of every file the
  // library writes; then what is wrong with them. 5. The messenger exists
  // with the engine.
  RunStep(e, 2, [&] {
    const SettingsRead read = ReadSettings(e.ParamsIni, e.Messenger);
    e.settings = read.settings;
    if (e.settings.trace_rep_usable) {
      e.logs.SetDirectory(e.settings.TraceRep);
    } else {
      e.logs.KeepInMemory();
    }
    ReportSettingsFindings(e, read.findings, params_path, file_read);
  });
}

std::string DefaultParamsPath() {
#ifdef _WIN32
  return ".\\Params.ini";
#else
  return "./Params.ini";
#endif
}

void RunStartup(Engine& e, const std::string& params_path) {
  ReadParams(e, params_path);
  // 6. The journal, then 7. this run's separator; reports from the steps
  // before wait until here.
  RunStep(e, 6, [&] { e.logs.LoadJournal(); });
  RunStep(e, 7, [&] { e.logs.Trace2(std::string(59, '-')); });
  e.logs.ReleaseReports();
  // The state starts at its structs' defaults; the steps below keep only
  // what start-up itself does: its trace lines, the loads, the clocks and the
  // movement keys.
  // 8. The intake buffer.
  RunStep(e, 8, [&] { reinitLigneInfoCourante(e); });
  // 9. The 50 creatures.
  RunStep(e, 9, [&] { CreateCreatures(e); });
  // 10. The farm-circuit points and 11. the path-recording point.
  RunStep(e, 10, [&] {
    for (int i = 1; i <= NavigationState::kCircuitPoints; ++i) e.logs.Trace("Tpoint.create");
  });
  RunStep(e, 11, [&] { e.logs.Trace("Tpoint.create"); });
  // 12. The current zone's path tree (no player yet: its message for that case).
  RunStep(e, 12, [&] { LoadPathTree(e); });
  // 13. The decision clock.
  RunStep(e, 13, [&] { e.decision.LastDecisionTime = e.Now(); });
  // 14. The movement keys.
  RunStep(e, 14, [&] {
    e.nav.KeyTurnLeft = "Q";
    e.nav.KeyTurnRight = "D";
    e.nav.KeyForward = "Z";
    e.nav.KeyBackward = "S";
  });
  // 15. The loot point and state and the movement controller's memory start
  // at their defaults. 16. The movement target.
  RunStep(e, 16, [&] { e.logs.Trace("Tpoint.create"); });
  // 17. The game strings.
  RunStep(e, 17, [&] { LoadChainesDeCaracteres(e); });
  // 18. The spell cost and cooldown table.
  RunStep(e, 18, [&] { LoadManaCooldowns(e); });
  // 19. The shape-change and target clocks.
  RunStep(e, 19, [&] {
    e.abilities.FormChangeTime = e.Now();
    e.world.TargetAcquiredTime = e.Now();
  });
  e.logs.Flush();
}

}  // namespace pellam
