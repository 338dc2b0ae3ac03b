#pragma once
// One engine object owns all of the library's state. The exports drive the one
// instance made at load; every test builds its own on a ManualPlatform.
#include <string>

#include "abilities/AbilitiesState.h"
#include "engine/DecisionState.h"
#include "logs/Logs.h"
#include "logs/Settings.h"
#include "intake/IntakeState.h"
#include "model/World.h"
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

  Platform& platform;
  Logs logs;
  TMessenger Messenger;
  TIniManager ParamsIni;
  Settings settings;
  IntakeState intake;
  World world;
  AbilitiesState abilities;
  NavigationState nav;
  DecisionState decision;

  // Each text-returning export keeps its own result buffer, valid until its next call.
  std::string ordre_result;
  std::string tooltip_result;
};

}  // namespace pellam
