#include "orders/OrderDecoder.h"

#include <cctype>

#include "pellam/Cp1252Text.h"

namespace pellam::orders {
namespace {

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int32_t DigitsValue(std::string_view text) {
  int32_t value = 0;
  for (const char c : text) value = value * 10 + (c - '0');
  return value;
}

// "x-y" with decimal coordinates.
bool ParsePosition(std::string_view text, int32_t* x, int32_t* y) {
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return false;
  const std::string_view xs = text.substr(0, dash);
  const std::string_view ys = text.substr(dash + 1);
  if (!AllDigits(xs) || !AllDigits(ys) || xs.size() > 6 || ys.size() > 6) return false;
  *x = DigitsValue(xs);
  *y = DigitsValue(ys);
  return true;
}

Command Decode(std::string_view text) {
  Command c;
  c.text = std::string(text);
  if (text.empty()) return c;
  c.kind = Command::kUnknown;
  const char letter = text[0];
  if ((letter == 'C' || letter == 'S') && text.size() >= 4 && AllDigits(text.substr(1, 2))) {
    c.delay = DigitsValue(text.substr(1, 2));
    const std::string_view rest = text.substr(3);
    if (letter == 'C') {
      if (rest.size() == 1) {
        c.kind = Command::kTap;
        c.key = std::string(rest);
      } else if (rest.size() > 2 && rest.front() == '{' && rest.back() == '}') {
        const std::string_view inner = rest.substr(1, rest.size() - 2);
        const std::size_t space = inner.rfind(' ');
        if (space != std::string_view::npos && inner.substr(space + 1) == "down") {
          c.kind = Command::kHold;
          c.key = std::string(inner.substr(0, space));
        } else if (space != std::string_view::npos && inner.substr(space + 1) == "up") {
          c.kind = Command::kRelease;
          c.key = std::string(inner.substr(0, space));
        } else if (space == std::string_view::npos) {
          c.kind = Command::kTap;
          c.key = std::string(inner);
        }
        if (c.kind != Command::kUnknown && c.key.empty()) c.kind = Command::kUnknown;
      }
    } else {
      const char action = rest[0];
      if ((action == 'L' || action == 'R') && ParsePosition(rest.substr(1), &c.x, &c.y)) {
        c.kind = Command::kClick;
        c.button = action;
      } else if (rest.size() == 1 && std::isupper(static_cast<unsigned char>(action))) {
        c.kind = Command::kMouse;
        c.button = action;
      }
    }
  } else if (letter == 'P' && text.size() == 5 && AllDigits(text.substr(1))) {
    c.kind = Command::kPause;
    c.length = DigitsValue(text.substr(1));
  }
  return c;
}

std::string TwoDigits(int32_t n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

std::string KeyName(const std::string& key) {
  if (key == " ") return "SPACE";
  return cli::Cp1252ToUtf8Text(key);
}

std::string DelaySuffix(int32_t delay) { return delay == 0 ? "" : " +" + TwoDigits(delay); }

}  // namespace

std::vector<Command> DecodeCommands(std::string_view order) {
  std::vector<Command> commands;
  if (order.empty()) return commands;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = order.find('|', start);
    commands.push_back(
        Decode(order.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start)));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return commands;
}

DecodedOrder DecodeFramed(std::string_view framed) {
  DecodedOrder d;
  d.framed = std::string(framed);
  constexpr std::string_view kTrailer = "abcdef";
  if (framed.size() >= 2 + kTrailer.size() && AllDigits(framed.substr(0, 2)) &&
      framed.substr(framed.size() - kTrailer.size()) == kTrailer) {
    d.body = std::string(framed.substr(2, framed.size() - 2 - kTrailer.size()));
    std::size_t expected = d.body.size() + kTrailer.size();
    if (expected > 99) expected = 99;
    d.framing_ok = static_cast<std::size_t>(DigitsValue(framed.substr(0, 2))) == expected;
  } else {
    d.body = std::string(framed);
  }
  d.commands = DecodeCommands(d.body);
  return d;
}

std::string Describe(const Command& c) {
  switch (c.kind) {
    case Command::kEmpty: return "(empty)";
    case Command::kTap: return "tap " + KeyName(c.key) + DelaySuffix(c.delay);
    case Command::kHold: return "hold " + KeyName(c.key) + DelaySuffix(c.delay);
    case Command::kRelease: return "release " + KeyName(c.key) + DelaySuffix(c.delay);
    case Command::kClick:
      return std::string(c.button == 'L' ? "left" : "right") + " click " + std::to_string(c.x) + "-" +
             std::to_string(c.y) + DelaySuffix(c.delay);
    case Command::kMouse: return std::string("mouse ") + c.button + DelaySuffix(c.delay);
    case Command::kPause: return "pause " + std::to_string(c.length);
    case Command::kUnknown: break;
  }
  return "unknown \"" + cli::Cp1252ToUtf8Text(c.text) + "\"";
}

std::string Describe(const DecodedOrder& order) {
  std::string out;
  if (!order.framing_ok) out = "[bad framing] ";
  if (order.commands.empty()) return out + "(nothing)";
  for (std::size_t i = 0; i < order.commands.size(); ++i) {
    if (i > 0) out += ", ";
    out += Describe(order.commands[i]);
  }
  return out;
}

const char* KindName(Command::Kind kind) {
  switch (kind) {
    case Command::kEmpty: return "empty";
    case Command::kTap: return "tap";
    case Command::kHold: return "hold";
    case Command::kRelease: return "release";
    case Command::kClick: return "click";
    case Command::kMouse: return "mouse";
    case Command::kPause: return "pause";
    case Command::kUnknown: break;
  }
  return "unknown";
}

cli::Json CommandsAsJson(const std::vector<Command>& commands) {
  cli::Json out = cli::Json::array();
  for (const Command& c : commands) {
    cli::Json command = {{"cmd", KindName(c.kind)}};
    switch (c.kind) {
      case Command::kEmpty: break;
      case Command::kTap:
      case Command::kHold:
      case Command::kRelease:
        command["key"] = cli::Cp1252ToUtf8Text(c.key);
        command["delay"] = c.delay;
        break;
      case Command::kClick:
        command["button"] = c.button == 'L' ? "left" : "right";
        command["x"] = c.x;
        command["y"] = c.y;
        command["delay"] = c.delay;
        break;
      case Command::kMouse:
        command["action"] = std::string(1, c.button);
        command["delay"] = c.delay;
        break;
      case Command::kPause: command["length"] = c.length; break;
      case Command::kUnknown: command["text"] = cli::Cp1252ToUtf8Text(c.text); break;
    }
    out.push_back(std::move(command));
  }
  return out;
}

std::string CommandsJson(const std::vector<Command>& commands) { return cli::DumpLine(CommandsAsJson(commands)); }

}  // namespace pellam::orders
