#pragma once
// A scenario file: a simulated world (sim/world/Setup.h) with what the
// simulator adds around it: its title, seed and length, the radix of the
// information lines, the files the library reads, and the key bindings that
// settle keys shared by two actions of the key table.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/world/Setup.h"

namespace pellam::sim {

// The largest seed, in a scenario's `seed` field, --seed and --seeds alike.
inline constexpr uint64_t kLargestSeed = 9223372036854775807ULL;

// A key shared by several rows of the class's key table: the action the
// character's bar puts on it.
struct Binding {
  std::string key;    // Windows-1252 character
  std::string spell;  // Windows-1252
  std::string shape;  // Windows-1252: the shape whose bar holds it; empty for her own bar
  int line = 0;
};

// The world the scenario describes, and the rest of the file.
struct Scenario : WorldSetup {
  std::string file;   // as named on the command line, for messages
  std::string title;  // UTF-8
  uint64_t seed = 1;
  Ms duration = 3600000;
  int32_t radix = 86;
  // Files the library reads, by the name it reads them under (the path files
  // and ManaCooldowns.txt), with their bytes.
  std::map<std::string, std::string> files;
  std::vector<Binding> bindings;

  // The largest number `digits` digits of the line carry in this radix.
  int64_t MaxOf(int digits) const {
    int64_t v = 1;
    for (int i = 0; i < digits; ++i) v *= radix;
    return v - 1;
  }
};

// Reads a scenario file; files it names are read relative to its folder.
// Throws ScenarioError (file, line, field) on any fault.
Scenario ParseScenarioFile(const std::string& path);
// The same from text; `base_dir` is where the named files are looked for.
Scenario ParseScenarioText(const std::string& text, const std::string& file_name, const std::string& base_dir);

// Milliseconds of a duration such as "2.5s", "1500ms", "30m" or "1h" (a unit
// is required); nullopt when the text is none. Exact: no floating point.
std::optional<Ms> ParseDuration(const std::string& text);
// A decimal number such as "12", "-3.25"; nullopt when the text is none.
// Read digit by digit, so that it is the same double on every platform.
std::optional<double> ParseDecimal(const std::string& text);

}  // namespace pellam::sim
