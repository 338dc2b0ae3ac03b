#pragma once
// One engine object owns all of the library's state. The exports drive the one
// instance made at load; every test builds its own on a ManualPlatform.
//
// Only the decision layer and the host take the whole engine. Every layer
// below takes a view holding references to what it may touch; the engine
// converts to each, so `LoadPathTree(engine)` or `BuildPath(engine, ...)`
// compile as they are.
#include <string>

#include "abilities/AbilitiesState.h"
#include "abilities/AbilitiesView.h"
#include "engine/DecisionState.h"
#include "intake/IntakeState.h"
#include "intake/IntakeView.h"
#include "logs/Logs.h"
#include "logs/Settings.h"
#include "model/ModelView.h"
#include "model/World.h"
#include "navigation/NavView.h"
#include "navigation/NavigationState.h"
#include "platform/Platform.h"
#include "support/IniManager.h"
#include "support/Messenger.h"

namespace pellam {

struct Engine {
  explicit Engine(Platform& p) : platform(p), logs(p) {}
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  double Now() { return platform.Now(); }

  operator ModelView() { return {platform, logs, settings, world}; }
  operator NavView() { return {ModelView(*this), nav}; }
  operator AbilitiesView() { return {NavView(*this), abilities, Messenger}; }
  operator IntakeView() { return {NavView(*this), intake}; }

  // `Messenger` and `ParamsIni` are the system's own globals and keep their
  // names; the other members are ours.
  Platform& platform;        // clock, files, message boxes (owned by whoever made the engine)
  Logs logs;                 // trace, journal, status messages and the tooltip text
  TMessenger Messenger;      // sink of the support units' diagnostics
  TIniManager ParamsIni;     // Params.ini as read at start-up
  Settings settings;         // the three values start-up takes from Params.ini
  IntakeState intake;        // the information-line protocol
  World world;               // creatures, global slots, loot point, game texts
  AbilitiesState abilities;  // spell costs, cooldowns, the shape-change time
  NavigationState nav;       // path trees, finder, movement memory, circuit, keys
  DecisionState decision;    // decision throttle, loot sequence, last rule

  // Each text-returning export keeps its own result buffer, valid until its next call.
  std::string ordre_result;
  std::string tooltip_result;
};

}  // namespace pellam
