#include "sim/Simulator.h"

#include <algorithm>

#include "decision/RuleCatalogue.h"
#include "model/Zones.h"
#include "pellam/Files.h"
#include "play/Texts.h"
#include "sim/scenario/ScenarioError.h"

namespace pellam::sim {
namespace {

constexpr const char* kParams = "Params.ini";
constexpr const char* kSaveFile = "SavedVariables.lua";
constexpr const char* kLogFiles[] = {"Trace.txt", "Trace2.txt", "Mess.txt"};

// What the game charges at the character's level: the highest rank reached
// before the first rank of a higher level (or none), as the game's spell book
// offers it; the cooldown from the same file.
std::map<std::string, Price> PricesOf(const Scenario& s, const ToolEngine& e) {
  std::map<std::string, Price> prices;
  for (const Spell& spell : s.spells) {
    const SpellPrice price = e.PriceOf(spell.name, s.character.level);
    prices[spell.name] = Price{price.learned(), price.cost, price.cooldown_ms};
  }
  return prices;
}

// What her class's combat rules hold, from the library's class table: a
// class it does not play, or plays without combat rules, has none.
ClassCombat CombatOf(const CharacterSheet& c) {
  ClassCombat combat;
  const ClassEntry* rules = FindClass(c.class_name);
  combat.has_rules = rules != nullptr && rules->HasCombatRules();
  if (!combat.has_rules) return combat;
  for (const RuleListEntry& list : rules->combat) {
    for (const RuleEntry& rule : list.rows) {
      if (!rule.IsForRace(c.race)) continue;
      for (const std::string_view spell : rule.spells) {
        // Once each, though several rules cast it.
        if (std::find(combat.spells.begin(), combat.spells.end(), spell) == combat.spells.end()) {
          combat.spells.emplace_back(spell);
        }
      }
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
    throw ScenarioError(scenario_.file, 1, "radix",
                        "the table of game texts has no room left for creature names in this radix");
  }
  CheckRoomForCreatures();
  // The zone must be one the library knows.
  zone_ = ZoneIdOf(scenario_.world.zone);
  if (zone_ == 0) {
    throw ScenarioError(scenario_.file, scenario_.world.line, "zone",
                        cli::Cp1252ToUtf8Text(scenario_.world.zone) + " is not in the library's zone table");
  }
  LayOutFiles();

  // What the library makes of the scenario's files (its movement keys, what
  // each spell costs her), asked of an engine of our own started over the
  // same files: the same whatever library is under simulation.
  SimPlatform tables_platform;
  tables_platform.files = files_;
  for (const char* name : kLogFiles) tables_platform.dropped.insert(name);
  ToolEngine tables(tables_platform);
  tables.Start(kParams);
  const MovementKeys keys = tables.Keys();
  path_file_ = tables.PathFileName(zone_);
  key_orders_ = std::make_unique<KeyOrders>(scenario_, keys);
  world_ = std::make_unique<World>(scenario_, PricesOf(scenario_, tables), texts_, random_, events_,
                                   CombatOf(scenario_.character));
  host_ = std::make_unique<Host>(*key_orders_, keys, events_);
  addon_ = std::make_unique<Addon>(scenario_, texts_);

  StartLibrary();
  CollectMessageBoxes();
  world_->Start();
  events_.Flush(0);  // the start: the library's message boxes, the creatures appearing
}

// A built library stays loaded, as under its host; its directory goes (the
// current directory first goes back), also when the start failed.
Simulator::~Simulator() = default;

void Simulator::LayOutFiles() {
  files_[kParams] = std::string("[Path]\r\nAddonSaveFile=") + kSaveFile +
                    "\r\nTraceRep=\r\n[Graph]\r\nBaseColorNumber=" + std::to_string(scenario_.radix) + "\r\n";
  files_[kSaveFile] = play::SaveFileFromEntries(texts_.fixed());
  for (const auto& [name, bytes] : scenario_.files) files_[name] = bytes;
  if (!options_.logs_dir.empty()) {
    // Named whole now: the run may make its own directory current.
    options_.logs_dir = cli::ResolvedPath(options_.logs_dir);
    // The journal runs on across runs, as the library's own does.
    if (auto journal = cli::ReadFileBytes(cli::NameOf(cli::PathOf(options_.logs_dir) / "Trace2.txt"))) {
      files_["Trace2.txt"] = *journal;
    }
  }
}

void Simulator::StartLibrary() {
  if (options_.library.empty()) {
    platform_.files = files_;
    if (options_.logs_dir.empty()) {
      // Nobody reads them: the library's own lists hold them, and copying each
      // write would cost more than the rest of the run.
      for (const char* name : kLogFiles) platform_.dropped.insert(name);
    }
    library_ = play::MakeInProcessDriver(platform_, kParams);
    library_->Start();
    return;
  }
  library_ = play::MakeSharedLibraryDriver(options_.library);  // its path named whole before the directory changes
  scratch_ = std::make_unique<cli::ScratchDirectory>("pellam-sim-");
  for (const auto& [name, bytes] : files_) {
    const std::string path = cli::NameOf(scratch_->path() / cli::PathOf(name));
    std::string reason;
    if (!cli::WriteFileBytes(path, bytes, &reason)) throw std::runtime_error(cli::CannotWrite(path, reason));
  }
  current_ = std::make_unique<cli::CurrentDirectory>(scratch_->path());
  library_->Start();
  pace_.emplace();
}

// Every creature of the scenario stands at the start, each named by an index
// of its own (a corpse gives its index back before the creature comes
// again), so the spawns together must fit in what the table has left.
void Simulator::CheckRoomForCreatures() const {
  const int64_t room = texts_.FreeCount();
  int64_t creatures = 0;
  for (const CreatureKind& kind : scenario_.creatures) {
    for (const SpawnArea& area : kind.spawns) {
      creatures += area.count;
      if (creatures <= room) continue;
      throw ScenarioError(scenario_.file, area.line, "spawn",
                          "this spawn makes " + std::to_string(creatures) + " creatures, more than the " +
                              std::to_string(room) + " names the table of game texts has room for in radix " +
                              std::to_string(scenario_.radix) + " (two digits: at most " +
                              std::to_string(std::min<int64_t>(scenario_.MaxOf(2), GameTexts::kMostTexts)) +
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
  for (std::string& text : library_->TakeMessageBoxes()) {
    Event e;
    e.t = now_;
    e.kind = EventKind::kMessageBox;
    e.what = std::move(text);
    events_.OnEvent(e);
  }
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
  host_->CarryOut(t, *world_);
  const std::vector<std::vector<int32_t>> lines = addon_->Frame(*world_);
  if (pace_) pace_->BeforeLines(t, lines.size());
  for (const std::vector<int32_t>& line : lines) library_->SaisieLine(line);
  if (pace_) pace_->BeforeOrdre(t);
  if (!host_->Busy(t)) {
    const std::string framed = library_->Ordre();
    host_->Receive(framed, t, *world_);
    library_->Tooltip();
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
    if (world_->TargetCreature() != nullptr) e.target = world_->NameOf(me.target);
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
  // In process the library's clock is the world's.
  if (!pace_) library_->Wait(kFrameMs);
  now_ = t + kFrameMs;
}

std::string Simulator::ZonePathFile() const {
  const auto it = files_.find(path_file_);
  return it == files_.end() ? std::string() : it->second;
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
    std::optional<std::string> bytes;
    if (scratch_) {
      bytes = cli::ReadFileBytes(cli::NameOf(scratch_->path() / name));
    } else if (const auto it = platform_.files.find(name); it != platform_.files.end()) {
      bytes = it->second;
    }
    if (!bytes) continue;
    const std::string path = cli::NameOf(cli::PathOf(options_.logs_dir) / name);
    std::string reason;
    if (!cli::WriteFileBytes(path, *bytes, &reason)) throw std::runtime_error(cli::CannotWrite(path, reason));
  }
}

}  // namespace pellam::sim
