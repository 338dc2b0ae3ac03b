#pragma once
// What Params.ini gives the library.
#include <cstdint>
#include <string>

namespace pellam {

struct Settings {
  std::string AddonSaveFile;    // [Path] AddonSaveFile: the add-on's save file
  int32_t BaseColorNumber = 0;  // [Graph] BaseColorNumber: radix of the line digits
  std::string TraceRep;         // [Path] TraceRep: prefix of every file the library writes
};

}  // namespace pellam
