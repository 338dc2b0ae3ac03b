#include "play/Texts.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam::play {
namespace {

// The page's characters at 0x80..0x9F (0: undefined), shared with the `_w`
// literal, which converts at compile time and fails the build; the script's
// texts are converted at run time, and what cannot be converted is reported
// with its line.
using cp1252::kHigh;

std::optional<unsigned char> ByteOf(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  // The page's five undefined bytes travel as their own code points.
  if (cp >= 0x80 && cp <= 0x9F && kHigh[cp - 0x80] == 0) return static_cast<unsigned char>(cp);
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] != 0 && kHigh[i] == cp) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    char32_t cp = 0;
    std::size_t extra = 0;
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      cp = b0 & 0x1Fu;
      extra = 1;
    } else if ((b0 & 0xF0) == 0xE0) {
      cp = b0 & 0x0Fu;
      extra = 2;
    } else if ((b0 & 0xF8) == 0xF0) {
      cp = b0 & 0x07u;
      extra = 3;
    } else {
      return std::nullopt;
    }
    if (extra > 0 && i + extra >= utf8.size()) return std::nullopt;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(utf8[i + k]);
      if ((b & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (b & 0x3Fu);
    }
    const auto byte = ByteOf(cp);
    if (!byte) return std::nullopt;
    out.push_back(static_cast<char>(*byte));
    i += extra + 1;
  }
  return out;
}

std::string Cp1252ToUtf8Text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) {
      AppendUtf8(out, kHigh[b - 0x80]);
    } else {
      AppendUtf8(out, b);  // the page's undefined bytes keep their own code points
    }
  }
  return out;
}

std::string ExpandByteEscapes(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && hex(text[i + 2]) >= 0 &&
        hex(text[i + 3]) >= 0) {
      const char byte = static_cast<char>(hex(text[i + 2]) * 16 + hex(text[i + 3]));
      out += Cp1252ToUtf8Text(std::string_view(&byte, 1));
      i += 3;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (b < 0x20 || b == 0x7F) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", b);
          out += buffer;
        } else {
          out.push_back(c);
        }
    }
  }
  out += "\"";
  return out;
}

std::vector<std::string> SplitTextLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(current);
      current.clear();
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TextTable TextTable::FromSaveFile(std::string_view bytes) {
  TextTable table;
  const std::vector<std::string> lines = SplitTextLines(bytes);
  std::size_t marker = lines.size();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].find("chainesWOW") != std::string::npos) {
      marker = i;
      break;
    }
  }
  if (marker >= lines.size()) return table;
  for (std::size_t i = marker + 1; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::size_t open = line.find('"');
    if (open == std::string::npos) continue;
    if (table.size() >= kSize) break;
    const std::size_t close = line.find('"', open + 1);
    if (close == std::string::npos || close + 1 == line.size()) {
      table.entries_.emplace_back();
    } else {
      table.entries_.push_back(line.substr(open + 1, close - open - 1));
    }
  }
  return table;
}

int32_t TextTable::Find(std::string_view text) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i] == text) return static_cast<int32_t>(i + 1);
  }
  return 0;
}

const std::string& TextTable::At(int32_t index) const {
  static const std::string kEmpty;
  if (index < 1 || index > size()) return kEmpty;
  return entries_[static_cast<std::size_t>(index - 1)];
}

void TextTable::Set(int32_t index, std::string text) {
  if (index < 1 || index > kSize) return;
  if (index > size()) entries_.resize(static_cast<std::size_t>(index));
  entries_[static_cast<std::size_t>(index - 1)] = std::move(text);
}

std::string SaveFileFromEntries(const std::vector<std::string>& entries) {
  // The first line is never examined; the marker follows; the last line closes
  // the table and is no entry. Each entry ends with a comma so that its closing
  // quote is not the line's last character.
  std::string out = "PellamSave = {\r\n  [\"chainesWOW\"] = {\r\n";
  for (const std::string& entry : entries) out += "    \"" + entry + "\",\r\n";
  out += "} }\r\n";
  return out;
}

}  // namespace pellam::play
