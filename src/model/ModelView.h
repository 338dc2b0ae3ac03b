#pragma once
// The model layer's handle on the engine: references to exactly what the
// model's routines may touch. The engine converts to it (and to every view
// built on it), so a caller holding the engine passes it as it is; a routine
// that takes a ModelView cannot reach the navigation, abilities, intake or
// decision state. Views hold references only and are passed by value.
//
// The referenced types are only declared here: a source file includes the
// state it reads, so that a change to one layer's state recompiles the files
// that use it and no others.

namespace pellam {

class Platform;
class Logs;
struct Settings;
struct World;

struct ModelView {
  Platform& platform;        // clock, files and message boxes
  Logs& logs;                // trace, journal, status messages
  const Settings& settings;  // what Params.ini gave; only the start-up writes it
  World& world;              // creatures, global slots, loot point, game texts

  // The platform's clock: days since 30 December 1899.
  double Now() const;
};

}  // namespace pellam
