#include "host/Tooling.h"

#include <algorithm>

#include "abilities/KeyTable.h"
#include "engine/Engine.h"
#include "host/Exports.h"
#include "host/Startup.h"
#include "model/Zones.h"
#include "navigation/FarmCircuit.h"
#include "navigation/Geometry.h"
#include "navigation/PathFinder.h"
#include "navigation/PathStore.h"

namespace pellam {
namespace {

constexpr int32_t kStagedPlayerSlot = 1;

}  // namespace

ToolEngine::ToolEngine(Platform& platform) : engine_(std::make_unique<Engine>(platform)) {}

ToolEngine::~ToolEngine() = default;

std::string ToolEngine::DefaultParamsPath() { return pellam::DefaultParamsPath(); }

void ToolEngine::Start(const std::string& params_path) { RunStartup(*engine_, params_path); }

void ToolEngine::SaisieInfo(int32_t value) { boundary::SaisieInfo(*engine_, value); }
const char* ToolEngine::Ordre() { return boundary::Ordre(*engine_); }
const char* ToolEngine::Tooltip() { return boundary::Tooltip(*engine_); }
void ToolEngine::RegisterPathPoint() { boundary::RegisterPathPoint(*engine_); }
void ToolEngine::SavePathTree() { boundary::SavePathTree(*engine_); }

ModelSnapshot ToolEngine::Model() const {
  const World& world = engine_->world;
  ModelSnapshot model;
  model.player = world.Player();
  if (model.player != nullptr) {
    model.target = world.At(model.player->TargetSlot);
    model.pet = world.At(model.player->PetSlot);
    model.zone = model.player->Zone;
    model.zone_id = ZoneIdOf(model.zone);
  }
  for (int32_t slot = 1; slot <= World::kSlots; ++slot) {
    const TCreature& c = *world.At(slot);
    if (!c.Name.empty() && c.PartyIndex != 0) model.party.push_back(&c);
  }
  std::stable_sort(model.party.begin(), model.party.end(),
                   [](const TCreature* a, const TCreature* b) { return a->PartyIndex < b->PartyIndex; });
  model.loot_x = world.LootClickX;
  model.loot_y = world.LootClickY;
  model.loot_ready = world.LootClickReady;
  return model;
}

LastDecision ToolEngine::Decided() const { return {engine_->decision.last_rule, engine_->decision.last_reason}; }

LineCounts ToolEngine::Lines() const {
  const IntakeState& intake = engine_->intake;
  return {intake.GoodChecksumCount, intake.BadChecksumCount, intake.LineIDChangedCount, intake.LineIDRepeatCount};
}

MovementKeys ToolEngine::Keys() const {
  const NavigationState& nav = engine_->nav;
  return {nav.KeyTurnLeft, nav.KeyTurnRight, nav.KeyForward, nav.KeyBackward};
}

const Settings& ToolEngine::settings() const { return engine_->settings; }

SpellPrice ToolEngine::PriceOf(std::string_view spell, int32_t level) const {
  const AbilitiesState& tables = engine_->abilities;
  SpellPrice price;
  if (const int32_t place = FindManaCost(tables, spell); place != 0) {
    const TManaCost& cost = tables.ManaCosts[static_cast<std::size_t>(place)];
    price.in_table = true;
    price.rank = UsableRank(cost, level);
    if (price.rank > 0) price.cost = cost.Ranks[static_cast<std::size_t>(price.rank)].Cost;
    price.first_rank_level = cost.Ranks[1].MinLevel;
  }
  if (const int32_t place = FindCooldown(tables, spell); place != 0) {
    price.cooldown_ms = tables.Cooldowns[static_cast<std::size_t>(place)].Duration;
  }
  return price;
}

std::string ToolEngine::PathFileName(int32_t zone) const { return pellam::PathFileName(*engine_, zone); }

std::string ToolEngine::PathFileText(int32_t zone) const {
  static const PathTreeStore::ZoneEdges kNone{};
  const PathTreeStore::ZoneEdges* slots = engine_->nav.PathTree.Edges(zone);
  return FormatPathFile(slots != nullptr ? *slots : kNone);
}

std::string ToolEngine::KeyOrder(const KeyRow& row, int32_t delay) { return BuildKeyOrder(*engine_, row, delay); }

void ToolEngine::UseSettings(const Settings& settings) { engine_->settings = settings; }

void ToolEngine::UseMovementKeys(const MovementKeys& keys) {
  NavigationState& nav = engine_->nav;
  nav.KeyTurnLeft = keys.left;
  nav.KeyTurnRight = keys.right;
  nav.KeyForward = keys.forward;
  nav.KeyBackward = keys.backward;
}

SpellFileRead ToolEngine::ReadSpellFile(const std::vector<std::string>& lines) {
  return pellam::ReadSpellFile(lines, engine_->abilities, engine_->Messenger);
}

void ToolEngine::StagePlayer(std::string_view zone) {
  World& world = engine_->world;
  world.PlayerSlot = kStagedPlayerSlot;
  TCreature& player = *world.Player();
  player.Id = kStagedPlayerSlot;
  player.Zone = std::string(zone);
}

void ToolEngine::PlacePlayer(int32_t x, int32_t y) {
  if (TCreature* player = engine_->world.Player()) {
    player->X = x;
    player->Y = y;
  }
}

void ToolEngine::SetPlayerLevel(int32_t level) {
  if (TCreature* player = engine_->world.Player()) player->Level = level;
}

void ToolEngine::SetZoneEdges(int32_t zone, const std::vector<TArete>& edges) {
  engine_->nav.PathTree.Modify(zone, [&](PathTreeStore::ZoneEdges& slots) {
    for (auto& slot : slots) slot.reset();
    for (std::size_t i = 0; i < edges.size() && i < static_cast<std::size_t>(PathTreeStore::kEdgeSlots); ++i) {
      TArete edge = edges[i];
      edge.Length = WholeDistance(edge.X1, edge.Y1, edge.X2, edge.Y2);
      slots[i + 1] = edge;
    }
  });
}

std::vector<TPoint> ToolEngine::BuildPath(TPoint from, TPoint to, int32_t zone) {
  return pellam::BuildPath(*engine_, from.X, from.Y, to.X, to.Y, zone);
}

std::vector<TPoint> ToolEngine::LoadCircuit() {
  LoadCycleFarm(*engine_);
  std::vector<TPoint> points;
  for (int32_t i = 1; i <= NavigationState::kCircuitPoints; ++i) {
    const TPoint& p = engine_->nav.CycleFarm[static_cast<std::size_t>(i)];
    if (p.X == 0) break;
    points.push_back(p);
  }
  return points;
}

void ToolEngine::ForgetFinderIndex() { engine_->nav.finder_index_of = {}; }

}  // namespace pellam
