#include "host/HostSettings.h"

#include <charconv>
#include <map>

#include "support/Text.h"

namespace pellam::host {
namespace {

// The section a line opens ("[Lines]" gives "lines"), or nullopt.
std::optional<std::string> SectionOf(std::string_view line) {
  const std::string_view t = Trim(line);
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return std::nullopt;
  return LowerAscii(Trim(t.substr(1, t.size() - 2)));
}

bool IsComment(std::string_view line) {
  const std::string_view t = Trim(line);
  return !t.empty() && (t.front() == '\'' || t.front() == ';');
}

// The key a line sets (lower case), empty for none.
std::string KeyOf(std::string_view line) {
  if (IsComment(line)) return {};
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return {};
  return LowerAscii(Trim(line.substr(0, eq)));
}

struct Value {
  std::string text;
  std::size_t line = 0;  // from 1
};

// "section/key" to the first value given for it, the one SetIniValue replaces.
std::map<std::string, Value> Values(const std::vector<std::string>& lines) {
  std::map<std::string, Value> values;
  std::string section;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto opened = SectionOf(lines[i])) {
      section = *opened;
      continue;
    }
    const std::string key = KeyOf(lines[i]);
    if (key.empty()) continue;
    const std::string_view line = lines[i];
    values.emplace(section + "/" + key, Value{std::string(Trim(line.substr(line.find('=') + 1))), i + 1});
  }
  return values;
}

}  // namespace

std::optional<int32_t> FunctionKeyNumber(std::string_view name) {
  name = Trim(name);
  if (name.size() < 2 || (name[0] != 'F' && name[0] != 'f')) return std::nullopt;
  int32_t n = 0;
  const char* end = name.data() + name.size();
  const auto [at, ec] = std::from_chars(name.data() + 1, end, n);
  if (ec != std::errc() || at != end || n < 1 || n > 24) return std::nullopt;
  return n;
}

HostSettings ParseHostSettings(const std::vector<std::string>& lines, std::vector<std::string>* problems) {
  HostSettings s;
  const std::map<std::string, Value> values = Values(lines);
  const auto find = [&](std::string_view section, std::string_view key) -> const Value* {
    const auto it = values.find(LowerAscii(section) + "/" + LowerAscii(key));
    return it == values.end() ? nullptr : &it->second;
  };
  const auto problem = [&](const Value& v, const std::string& text) {
    problems->push_back(std::string(kSettingsFile) + ":" + std::to_string(v.line) + ": " + text);
  };
  if (const Value* title = find("Window", "Title")) s.title = title->text;
  if (const Value* placement = find("Lines", "Placement"); placement && !placement->text.empty()) {
    std::string error;
    s.placement = ParsePlacement(placement->text, &error);
    if (!s.placement) problem(*placement, "Placement " + error);
  }
  if (const Value* capture = find("Lines", "Capture")) {
    const std::string c = LowerAscii(capture->text);
    if (c == "screen") s.capture_screen = true;
    else if (c != "window" && !c.empty())
      problem(*capture, "Capture=" + capture->text + " is neither window nor screen; window is used");
  }
  if (const Value* rate = find("Capture", "Rate")) {
    const std::optional<int32_t> r = StrToInt(rate->text);
    if (!r || *r < kMinRate || *r > kMaxRate) {
      problem(*rate, "Rate=" + rate->text + " is not a whole number from " + std::to_string(kMinRate) + " to " +
                         std::to_string(kMaxRate) + "; " + std::to_string(kDefaultRate) + " is used");
    } else {
      s.rate = *r;
    }
  }
  const std::pair<const char*, std::string*> keys[] = {{"StartPause", &s.keys.start_pause},
                                                       {"RegisterPathPoint", &s.keys.register_point},
                                                       {"SavePathTree", &s.keys.save_tree},
                                                       {"Stop", &s.keys.stop}};
  for (const auto& [name, target] : keys) {
    const Value* key = find("Keys", name);
    if (!key) continue;
    if (const auto n = FunctionKeyNumber(key->text)) {
      *target = "F" + std::to_string(*n);
    } else {
      problem(*key, std::string(name) + "=" + key->text + " is not a function key F1 to F24; " + *target + " is used");
    }
  }
  return s;
}

std::vector<std::string> SetIniValue(std::vector<std::string> lines, std::string_view section, std::string_view key,
                                     std::string_view value) {
  const std::string wanted_section = LowerAscii(section), wanted_key = LowerAscii(key);
  const std::string line = std::string(key) + "=" + std::string(value);
  std::optional<std::size_t> section_end;  // the line after the section's last non-blank line
  bool in_section = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto opened = SectionOf(lines[i])) {
      in_section = *opened == wanted_section;
      if (in_section) section_end = i + 1;
      continue;
    }
    if (!in_section) continue;
    if (KeyOf(lines[i]) == wanted_key) {
      lines[i] = line;
      return lines;
    }
    if (!Trim(lines[i]).empty()) section_end = i + 1;
  }
  if (section_end) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*section_end), line);
    return lines;
  }
  if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
  lines.push_back("[" + std::string(section) + "]");
  lines.push_back(line);
  return lines;
}

}  // namespace pellam::host
