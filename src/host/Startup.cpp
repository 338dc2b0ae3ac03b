#include "host/Startup.h"

#include <exception>
#include <string_view>
#include <vector>

#include "abilities/SpellTable.h"
#include "engine/Engine.h"
#include "intake/LineProtocol.h"
#include "model/CreatureTable.h"
#include "model/GameStrings.h"
#include "navigation/PathStore.h"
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

// Keys the file lacks, reported together by name once the three are read.
struct MissingKeys {
  std::vector<std::string> names;
  void Check(const TIniManager& ini, std::string_view section, std::string_view key) {
    if (!ini.HasSection(section) || ini.GetString(section, key) == "-") names.push_back(Cat("[", section, "] ", key));
  }
};

void ReadParams(Engine& e, const std::string& params_path) {
  bool file_read = false;
  MissingKeys missing;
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
  // 2. The add-on's save file.
  RunStep(e, 2, [&] {
    e.settings.AddonSaveFile = e.ParamsIni.GetString("Path", "AddonSaveFile");
    missing.Check(e.ParamsIni, "Path", "AddonSaveFile");
  });
  // 3. The radix of the line digits; a value that cannot be read stays 0.
  RunStep(e, 3, [&] {
    missing.Check(e.ParamsIni, "Graph", "BaseColorNumber");
    const auto value = e.ParamsIni.GetInt("Graph", "BaseColorNumber", e.Messenger);
    if (!value && e.ParamsIni.HasSection("Graph")) {
      e.logs.Report(Cat("BaseColorNumber n'est pas un nombre dans ", params_path, " : \"",
                        e.ParamsIni.GetString("Graph", "BaseColorNumber"), "\""),
                    true);
    }
    e.settings.BaseColorNumber = value.value_or(0);
  });
  // 4. The directory prefix of every file the library writes.
  RunStep(e, 4, [&] {
    e.settings.TraceRep = e.ParamsIni.GetString("Path", "TraceRep");
    missing.Check(e.ParamsIni, "Path", "TraceRep");
    e.logs.SetDirectory(e.settings.TraceRep);
  });
  // A file that could not be read was reported as such; its keys are not.
  if (file_read && !missing.names.empty()) {
    e.logs.Report(Cat(missing.names.size() > 1 ? "Clés absentes de "_w : "Clé absente de "_w, params_path, " : ",
                      Join(missing.names, ", ")),
                  true);
  }
  // 5. The messenger exists with the engine.
}

}  // namespace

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
