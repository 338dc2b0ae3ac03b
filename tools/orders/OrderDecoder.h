#pragma once
// Reads the library's orders back: the framing of the returned text (two-digit
// length, order, "abcdef") and the commands of the order language, for people
// (text) and for other tools (JSON).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pellam/Json.h"

namespace pellam::orders {

struct Command {
  enum Kind { kEmpty, kTap, kHold, kRelease, kClick, kMouse, kPause, kUnknown };
  Kind kind = kEmpty;
  int32_t delay = 0;     // the two-digit delay of "C" and "S" commands
  std::string key;       // Windows-1252: a character, or a name such as "TAB"
  char button = 0;       // 'L' or 'R' for clicks, the action letter for kMouse
  int32_t x = 0, y = 0;  // click position
  int32_t length = 0;    // pause length
  std::string text;      // the command as written (Windows-1252)
};

struct DecodedOrder {
  std::string framed;             // as returned, Windows-1252
  std::string body;               // without prefix and trailer
  bool framing_ok = false;        // prefix = min(length of body + 6, 99), trailer "abcdef"
  std::vector<Command> commands;  // empty for the empty order
};

// Splits an order (unframed) into its commands.
std::vector<Command> DecodeCommands(std::string_view order);

// Checks the framing of a returned text and decodes its order.
DecodedOrder DecodeFramed(std::string_view framed);

// One command for people, in UTF-8: "tap (", "release Q +07", "left click 56-72".
std::string Describe(const Command& command);
// The whole order for people: commands joined by ", "; "(nothing)" when empty.
std::string Describe(const DecodedOrder& order);
// The commands as a JSON array, and that array written out.
cli::Json CommandsAsJson(const std::vector<Command>& commands);
std::string CommandsJson(const std::vector<Command>& commands);
// A command's kind as JSON and the session summary name it: "tap", "click", ...
const char* KindName(Command::Kind kind);

}  // namespace pellam::orders
