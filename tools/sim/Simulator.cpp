#include "sim/Simulator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "abilities/SpellTable.h"
#include "decision/Classes.h"
#include "engine/Engine.h"
#include "host/Exports.h"
#include "host/Startup.h"
#include "model/Zones.h"
#include "navigation/PathStore.h"
#include "play/Session.h"
#include "play/Texts.h"

namespace pellam::sim {
namespace {

namespace fs = std::filesystem;

constexpr const char* kParams = "Params.ini";
constexpr const char* kSaveFile = "SavedVariables.lua";
constexpr const char* kLogFiles[] = {"Trace.txt", "Trace2.txt", "Mess.txt"};

// What the game charges at the character's level: the highest rank reached
// before the first rank of a higher level (or none), as the game's spell book
// offers it; the cooldown from the same file.
std::map<std::string, Price> PricesOf(const Scenario& s, const Engine& e) {
  std::map<std::string, Price> prices;
  for (const Spell& spell : s.spells) {
    Price p;
    if (const int32_t place = FindManaCost(e.abilities, spell.name); place != 0) {
      const TManaCost& cost = e.abilities.ManaCosts[static_cast<std::size_t>(place)];
      for (int r = 1; r <= TManaCost::kRanks; ++r) {
        const ManaRank& rank = cost.Ranks[static_cast<std::size_t>(r)];
        if (rank.MinLevel == 0 || rank.MinLevel > s.character.level) break;
        p.learned = true;
        p.cost = rank.Cost;
      }
    }
    if (const int32_t place = FindCooldown(e.abilities, spell.name); place != 0) {
      p.cooldown = e.abilities.Cooldowns[static_cast<std::size_t>(place)].Duration;
    }
    prices[spell.name] = p;
  }
  return prices;
}

// What her class's combat rules hold, from the library's class table: a
// class it does not play, or plays without combat rules, has none.
ClassCombat CombatOf(const CharacterSheet& c) {
  ClassCombat combat;
  TCreature player;
  player.ClassName = c.class_name;
  const ClassRules* rules = ClassOf(player);
  combat.has_rules = rules != nullptr && (!rules->combat.empty() || rules->rotation != nullptr);
  if (!combat.has_rules) return combat;
  for (const RuleList& list : rules->combat) {
    for (const Rule& rule : list.rows) {
      if (!RuleIsForRace(rule.race, c.race)) continue;
      for (const std::string_view spell : rule.spells) combat.spells.emplace_back(spell);
    }
  }
  return combat;
}

}  // namespace

Simulator::Simulator(const Scenario& scenario, SimOptions options)
    : scenario_(scenario),
      options_(std::move(options)),
      random_(options_.seed),
      texts_(static_cast<int32_t>(scenario.MaxOf(2))) {  // text fields have 2 digits
  events_.sinks.push_back(&stats_);
  for (EventSink* s : options_.listeners) events_.sinks.push_back(s);

  Addon::NameFixedTexts(scenario_, texts_);
  if (!texts_.Seal()) {
    throw play::ScriptError(scenario_.file, 1, "radix",
                            "the table of game texts has no room left for creature names in this radix");
  }
  CheckRoomForCreatures();

  // The library's files, in memory.
  platform_.files[kParams] = std::string("[Path]\r\nAddonSaveFile=") + kSaveFile +
                             "\r\nTraceRep=\r\n[Graph]\r\nBaseColorNumber=" + std::to_string(scenario_.radix) +
                             "\r\n";
  platform_.files[kSaveFile] = play::SaveFileFromEntries(texts_.fixed());
  for (const auto& [name, bytes] : scenario_.files) platform_.files[name] = bytes;
  if (!options_.logs_dir.empty()) {
    // The journal runs on across runs, as the library's own does.
    if (auto journal = cli::ReadFileBytes(cli::NameOf(cli::PathOf(options_.logs_dir) / "Trace2.txt"))) {
      platform_.files["Trace2.txt"] = *journal;
    }
  } else {
    // Nobody reads them: the library's own lists hold them, and copying each
    // write would cost more than the rest of the run.
    for (const char* name : kLogFiles) platform_.dropped.insert(name);
  }
  platform_.SetNow(ManualPlatform::kDefaultStart);
  engine_ = std::make_unique<Engine>(platform_);
  RunStartup(*engine_, kParams);
  CollectMessageBoxes();

  {
    // The zone must be one the library knows; asked of an engine of our own.
    SimPlatform scratch_platform;
    Engine scratch(scratch_platform);
    zone_ = FindZoneID(scratch, scenario_.world.zone);
    if (zone_ == 0) {
      throw play::ScriptError(scenario_.file, scenario_.world.line, "zone",
                              cli::Cp1252ToUtf8Text(scenario_.world.zone) + " is not in the library's zone table");
    }
  }

  const MovementKeys keys{engine_->nav.KeyTurnLeft, engine_->nav.KeyTurnRight, engine_->nav.KeyForward,
                          engine_->nav.KeyBackward};
  key_orders_ = std::make_unique<KeyOrders>(scenario_, keys);
  world_ = std::make_unique<World>(scenario_, PricesOf(scenario_, *engine_), texts_, random_, events_,
                                   CombatOf(scenario_.character));
  world_->Start();
  host_ = std::make_unique<Host>(*key_orders_, keys, events_);
  addon_ = std::make_unique<Addon>(scenario_, texts_);
  events_.Flush(0);  // the start: the library's message boxes, the creatures appearing
}

Simulator::~Simulator() = default;

// Every creature of the scenario stands at the start, each named by an index
// of its own (a corpse gives its index back before the creature comes
// again), so the spawns together must fit in what the table has left.
void Simulator::CheckRoomForCreatures() const {
  const int64_t room = texts_.free_count();
  int64_t creatures = 0;
  for (const CreatureKind& kind : scenario_.creatures) {
    for (const SpawnArea& area : kind.spawns) {
      creatures += area.count;
      if (creatures <= room) continue;
      throw play::ScriptError(
          scenario_.file, area.line, "spawn",
          "this spawn makes " + std::to_string(creatures) + " creatures, more than the " + std::to_string(room) +
              " names the table of game texts has room for in radix " + std::to_string(scenario_.radix) +
              " (two digits: at most " + std::to_string(std::min<int64_t>(scenario_.MaxOf(2), 5000)) +
              " texts, " + std::to_string(texts_.fixed().size()) + " of them the scenario's own)");
    }
  }
}

void Simulator::Fanout::Flush(Ms t) {
  std::stable_sort(waiting_.begin(), waiting_.end(), [](const Event& a, const Event& b) { return a.t < b.t; });
  std::size_t n = 0;
  while (n < waiting_.size() && (t < 0 || waiting_[n].t <= t)) ++n;
  for (std::size_t i = 0; i < n; ++i) {
    for (EventSink* s : sinks) s->OnEvent(waiting_[i]);
  }
  waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(n));
}

void Simulator::CollectMessageBoxes() {
  for (const std::string& text : platform_.message_boxes) {
    Event e;
    e.t = now_;
    e.kind = EventKind::kMessageBox;
    e.what = text;
    events_.OnEvent(e);
  }
  platform_.message_boxes.clear();
}

Activity Simulator::Observe(bool combat) const {
  const Character& me = world_->character();
  Activity a;
  a.at = me.pos;
  if (me.dead) {
    a.kind = Activity::kDead;
  } else if (combat) {
    a.kind = Activity::kFighting;
  } else if (host_->Looting(now_)) {
    a.kind = Activity::kLooting;
  } else {
    const Pet& pet = world_->pet();
    a.regenerating = world_->Resting() || me.health < me.max_health || me.power < me.max_power ||
                     (pet.present && pet.health < pet.max_health);
  }
  return a;
}

void Simulator::StepFrame() {
  const Ms t = now_;
  // Whole milliseconds since the start each time, so that hours of frames do not pile up rounding.
  platform_.SetNow(ManualPlatform::kDefaultStart + static_cast<double>(t) / kMsPerDay);
  host_->CarryOut(t, *world_);
  for (const std::vector<int32_t>& line : addon_->Frame(*world_)) encoder::FeedColours(*engine_, line);
  if (!host_->Busy(t)) {
    const std::string framed = boundary::Ordre(*engine_);
    host_->Receive(framed, t, *world_);
    boundary::Tooltip(*engine_);
  }
  CollectMessageBoxes();
  world_->Step(t, kFrameMs);
  const bool combat = world_->InCombat();
  stats_.Sample(kFrameMs, Observe(combat));
  const Character& me = world_->character();
  if (combat && !fighting_) {
    Event e;
    e.t = t;
    e.kind = EventKind::kFight;
    if (const Creature* c = world_->TargetCreature()) e.what = c->name;
    if (!e.what.empty()) e.target = world_->NameOf(me.target);
    e.at = me.pos;
    events_.OnEvent(e);
  }
  fighting_ = combat;
  if (t % kPositionEveryMs == 0) {
    Event e;
    e.t = t;
    e.kind = EventKind::kPosition;
    e.at = me.pos;
    e.vitals = {me.health, me.max_health, me.power, me.max_power, me.power_kind, combat, me.dead, me.ghost};
    e.target = world_->NameOf(me.target);
    events_.OnEvent(e);
  }
  // The next frame's events all come after this frame's start: its commands
  // were due after it, and the world's parts have moved to its end.
  events_.Flush(t);
  now_ += kFrameMs;
}

std::string Simulator::ZonePathFile() const {
  const auto it = platform_.files.find(PathFileName(*engine_, zone_));
  return it == platform_.files.end() ? std::string() : it->second;
}

Summary Simulator::Run() {
  while (now_ < options_.duration) StepFrame();
  events_.Flush(-1);
  if (!finished_) {
    stats_.Finish();
    WriteLogs();
    finished_ = true;
  }
  return stats_.summary();
}

void Simulator::WriteLogs() const {
  if (options_.logs_dir.empty()) return;
  for (const char* name : kLogFiles) {
    const auto it = platform_.files.find(name);
    if (it == platform_.files.end()) continue;
    const std::string path = cli::NameOf(cli::PathOf(options_.logs_dir) / name);
    std::string reason;
    if (!cli::WriteFileBytes(path, it->second, &reason)) throw std::runtime_error(cli::CannotWrite(path, reason));
  }
}

}  // namespace pellam::sim
