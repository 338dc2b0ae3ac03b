#pragma once
// The tools' one door into the library. A tool (tools/) or a benchmark
// (bench/) starts an engine of its own over a platform it gives, drives it
// through the five exports' work, reads its model through a read-only
// snapshot, and asks it the few things the tools need by name. The engine
// itself stays behind the door: no tool includes it, nor a layer's state or
// view, nor a routine that takes one. What a tool may include of the library
// besides this header (the readers' and writers' own headers, the tables,
// the platform and the support units) is listed in cmake/CheckLayers.cmake,
// whose test layers.includes fails on anything else.
//
// The tests of the layers (tests/) reach behind the door; they get at the
// engine inside a ToolEngine through ToolEngineTestPeer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/SpellTable.h"
#include "logs/Settings.h"
#include "model/Creature.h"
#include "navigation/PathTree.h"
#include "platform/Platform.h"

namespace pellam {

struct Engine;
struct KeyRow;

// The library's model as it stands, read only. The pointers are into the
// engine: read them before the engine's next call.
struct ModelSnapshot {
  const TCreature* player = nullptr;  // nullptr until the first player record
  // The creatures the player's record names as its target and its pet;
  // nullptr when it names none. The add-on names "PasDeCible" and
  // "PasDePet" records for no target and no pet: those are these creatures.
  const TCreature* target = nullptr;
  const TCreature* pet = nullptr;
  std::vector<const TCreature*> party;  // creatures shown in the party frames, by their place
  std::string_view zone;                // the player's zone, as the game names it; empty without a player
  int32_t zone_id = 0;                  // its id in the zone table; 0: none or a zone not in the table
  // The loot point the inventory record gave; ready while the library may click it.
  int32_t loot_x = 0;
  int32_t loot_y = 768;
  bool loot_ready = false;
};

// What decided the engine's last cycle: the label of the rule row or of the
// cycle's own outcome, and its reason (Windows-1252); empty before any cycle.
struct LastDecision {
  std::string_view rule;
  std::string_view reason;
};

// The information lines the engine took in since its start.
struct LineCounts {
  int32_t good = 0;     // lines that passed the checksum test (since the last loss report)
  int32_t bad = 0;      // lines that failed it (likewise)
  int32_t new_ids = 0;  // lines taken as new
  int32_t repeats = 0;  // lines dropped as repeats of the last line's id
};

// The four movement keys the start-up sets; empty before it ran.
struct MovementKeys {
  std::string left;
  std::string right;
  std::string forward;
  std::string backward;
};

// What the spell tables say of one spell for a character of one level.
struct SpellPrice {
  bool in_table = false;         // ManaCooldowns.txt has a group of that name
  int rank = 0;                  // the rank cast at that level; 0: none can be cast
  int32_t cost = 0;              // that rank's cost
  int32_t first_rank_level = 0;  // the level rank 1 comes at (0: never)
  int32_t cooldown_ms = 0;       // the spell's cooldown; 0: none in the table

  bool learned() const { return rank > 0; }
};

class ToolEngine {
 public:
  // An engine over `platform`, which the caller keeps alive; its state at its
  // initial values, the start-up not run.
  explicit ToolEngine(Platform& platform);
  ~ToolEngine();
  ToolEngine(const ToolEngine&) = delete;
  ToolEngine& operator=(const ToolEngine&) = delete;

  // Where the library looks for its configuration: Params.ini in the
  // process's current directory.
  static std::string DefaultParamsPath();
  // The start-up, as the library runs it when it is loaded.
  void Start(const std::string& params_path = DefaultParamsPath());

  // The five exports' work. Nothing escapes; each text stays valid until the
  // same call comes again.
  void SaisieInfo(int32_t value);
  const char* Ordre();
  const char* Tooltip();
  void RegisterPathPoint();
  void SavePathTree();

  // ---- Reading the engine.
  ModelSnapshot Model() const;
  LastDecision Decided() const;
  LineCounts Lines() const;
  MovementKeys Keys() const;
  const Settings& settings() const;
  // The spell tables' entry for `spell` at `level`. No trace line.
  SpellPrice PriceOf(std::string_view spell, int32_t level) const;
  // The name of a zone's path file: TraceRep, "PathFile", the id, ".txt".
  std::string PathFileName(int32_t zone) const;
  // The file text of a zone's slots, as SavePathTree writes it.
  std::string PathFileText(int32_t zone) const;
  // The order of one row of the key table for a delay, as the library builds
  // it with this engine's movement keys (its trace goes to this engine's logs).
  std::string KeyOrder(const KeyRow& row, int32_t delay);

  // ---- Named operations, for tools that ask the library about a setup or a
  // zone without the add-on's lines.

  // The settings the start-up would take from Params.ini, given by the tool
  // (the setup checker reads them itself to find the files from elsewhere).
  void UseSettings(const Settings& settings);
  // The movement keys the start-up would set, given by the tool (the
  // simulator builds the key table's orders on an engine of its own).
  void UseMovementKeys(const MovementKeys& keys);
  // ManaCooldowns.txt's lines through the library's reader into this
  // engine's spell tables; the splitter's notices are dropped.
  SpellFileRead ReadSpellFile(const std::vector<std::string>& lines);
  // A player in the model with no record from the add-on: slot 1, standing
  // in `zone` (Windows-1252), level 0 at no position.
  void StagePlayer(std::string_view zone);
  // Moves the player of the model, if there is one, and sets its level.
  void PlacePlayer(int32_t x, int32_t y);
  void SetPlayerLevel(int32_t level);
  // Puts edges into a zone's slots 1, 2, ... (at most 500, the rest empty)
  // with their lengths, as a load of the zone's path file leaves them.
  void SetZoneEdges(int32_t zone, const std::vector<TArete>& edges);
  // The library's path finder from one position to another over the edges
  // of `zone` (BuildPath: the start, the snapped start, the route, the
  // snapped goal, the goal; the two positions alone when none joins them).
  std::vector<TPoint> BuildPath(TPoint from, TPoint to, int32_t zone);
  // The library's farm circuit for the player's zone and level, as it loads
  // it: the waypoints in the order walked; none without a circuit.
  std::vector<TPoint> LoadCircuit();
  // The finder builds its index of the zone afresh at its next search, as
  // after a change of the tree.
  void ForgetFinderIndex();

 private:
  friend struct ToolEngineTestPeer;  // tests/common/ToolEngineTestPeer.h

  std::unique_ptr<Engine> engine_;
};

}  // namespace pellam
