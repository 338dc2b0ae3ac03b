#pragma once
// Small worlds for the simulator's tests: a scenario text with what every
// scenario needs (a zone, a character, the spell costs), which a test extends
// with its own sections, and a world with its host built from it.
#include <memory>
#include <string>
#include <vector>

#include "host/Exports.h"
#include "pellam/Cp1252Text.h"
#include "sim/bridge/Addon.h"
#include "sim/bridge/GameTexts.h"
#include "sim/bridge/Host.h"
#include "sim/bridge/KeyOrders.h"
#include "sim/scenario/Scenario.h"
#include "sim/world/Events.h"
#include "sim/world/Random.h"
#include "sim/world/World.h"

namespace pellam::sim::testing {

// The folder of the bundled scenarios, where relative file names are read.
inline std::string ExamplesDir() { return std::string(PELLAM_SOURCE_DIR) + "/examples/sim"; }

// A warlock standing at (1000, 1000), facing increasing x (heading 0), in
// Durotar, with no global cooldown (the game's is 1.5 s): her spells go off as
// fast as a test sends them.
inline std::string BaseScenario() {
  return R"([files]
ManaCooldowns.txt = ../ManaCooldowns.txt
[world]
zone = Durotar
graveyard = 2000 1000
tab_range = 100
melee_range = 5
approach_range = 30
loot_range = 40
loot_delay = 500ms
rez_range = 40
rez_fraction = 0.5
[character]
name = Grokmar
class = Démoniste
race = Orc
level = 20
position = 1000 1000
heading = 0
health = 400
power = mana 500
speed = 10
global_cooldown = 0s
)";
}

inline Scenario ParseText(const std::string& text) { return ParseScenarioText(text, "test.sim", ExamplesDir()); }


// Every event, kept.
struct EventLog : EventSink {
  void OnEvent(const Event& e) override { events.push_back(e); }
  int Count(EventKind kind) const {
    int n = 0;
    for (const Event& e : events) n += e.kind == kind;
    return n;
  }
  std::vector<Event> events;
};

// A world of its own with the host's side on it; every spell costs 10 and has
// no cooldown. `combat`: what her class's combat rules hold (for the causes of
// her deaths).
struct WorldRig {
  explicit WorldRig(const std::string& text, ClassCombat combat = {})
      : scenario(ParseText(text)), texts(5000), random(1) {
    std::map<std::string, Price> prices;
    for (const Spell& s : scenario.spells) prices[s.name] = Price{true, 10, 0};
    Addon::NameFixedTexts(scenario, texts);
    texts.Seal();
    world = std::make_unique<World>(scenario, prices, texts, random, log, std::move(combat));
    world->Start();
    keys = std::make_unique<KeyOrders>(scenario, movement);
    host = std::make_unique<Host>(*keys, movement, log);
  }

  // Runs the world (and the host's commands) for `ms`, in frames of 100 ms.
  void Run(Ms ms) {
    for (Ms end = now + ms; now < end; now += 100) {
      host->CarryOut(now, *world);
      world->Step(now, 100);
    }
  }
  // Sends an order (written in UTF-8) as the library frames it, in Windows-1252.
  void Order(const std::string& utf8) {
    host->Receive(boundary::FrameOrder(cli::Utf8ToCp1252(utf8).value()), now, *world);
  }

  MovementKeys movement{"Q", "D", "Z", "S"};
  Scenario scenario;
  GameTexts texts;
  Random random;
  EventLog log;
  std::unique_ptr<World> world;
  std::unique_ptr<KeyOrders> keys;
  std::unique_ptr<Host> host;
  Ms now = 0;
};

}  // namespace pellam::sim::testing
