#pragma once
// PellamHost.ini, the host's own settings, beside Params.ini in the directory
// the host runs from (the library reads Params.ini there). An INI file in
// UTF-8:
//
//   [Window]
//   Title=World of ...            the game window's title (--window sets it)
//   [Lines]
//   Placement=412,300,3           X,Y,CELL of the information line (--find-lines, --lines)
//   Capture=window                window: from the window's own pixels; screen: from the screen's
//   [Capture]
//   Rate=25                       captures a second, 20 to 60
//   [Keys]
//   StartPause=F9
//   RegisterPathPoint=F10
//   SavePathTree=F11
//   Stop=F12
//
// A section starts with a line "[Name]"; a key is "Name=value"; names are
// compared without case; lines starting with ' or ; are comments. The
// library's INI reader takes any line holding "[" for a section, which a
// window title may hold, so this file is read by these rules, the same ones
// the host writes it by. It writes only the keys it changes, in place, and
// keeps every other line as it was.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Placement.h"

namespace pellam::host {

inline constexpr const char* kSettingsFile = "PellamHost.ini";
inline constexpr int32_t kDefaultRate = 25, kMinRate = 20, kMaxRate = 60;

struct HostKeys {
  std::string start_pause = "F9";
  std::string register_point = "F10";
  std::string save_tree = "F11";
  std::string stop = "F12";
};

struct HostSettings {
  std::string title;  // empty: not set yet
  std::optional<Placement> placement;
  bool capture_screen = false;  // read the screen's pixels rather than the window's
  int32_t rate = kDefaultRate;
  HostKeys keys;
};

// The settings in a file's lines; a value that is wrong is said in `problems`
// ("PellamHost.ini:4: Rate=5 is not 20 to 60") and the default kept.
HostSettings ParseHostSettings(const std::vector<std::string>& lines, std::vector<std::string>* problems);

// The file's lines with `key` of `section` set to `value`: the key's line
// replaced where the section has it (names compared without case), else
// added at the end of the section, else the section added at the end.
std::vector<std::string> SetIniValue(std::vector<std::string> lines, std::string_view section, std::string_view key,
                                     std::string_view value);

// A function key's number ("F9" is 9, 1 to 24); nullopt for any other name.
std::optional<int32_t> FunctionKeyNumber(std::string_view name);

}  // namespace pellam::host
