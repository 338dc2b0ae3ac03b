#include "pellam/Columns.h"

#include <algorithm>

namespace pellam::cli {

std::size_t Width(const std::string& utf8) {
  // Every byte but the continuation bytes of a sequence starts a character.
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void Columns::Row(std::vector<std::string> cells) { lines_.push_back({false, std::move(cells)}); }

void Columns::Heading(std::string text) { lines_.push_back({true, {std::move(text)}}); }

void Columns::AlignRight(std::size_t column) {
  if (right_.size() <= column) right_.resize(column + 1, false);
  right_[column] = true;
}

std::string Columns::Text() const {
  std::vector<std::size_t> widths;
  for (const Line& line : lines_) {
    if (line.heading) continue;
    if (widths.size() < line.cells.size()) widths.resize(line.cells.size(), 0);
    for (std::size_t i = 0; i < line.cells.size(); ++i) widths[i] = std::max(widths[i], Width(line.cells[i]));
  }
  std::string out;
  for (const Line& line : lines_) {
    std::string text;
    for (std::size_t i = 0; i < line.cells.size(); ++i) {
      const std::string pad = line.heading ? std::string() : std::string(widths[i] - Width(line.cells[i]), ' ');
      const bool right = i < right_.size() && right_[i];
      text += right ? pad + line.cells[i] : line.cells[i];
      if (!line.heading && i + 1 < line.cells.size()) text += (right ? "" : pad) + "  ";
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text + "\n";
  }
  return out;
}

}  // namespace pellam::cli
