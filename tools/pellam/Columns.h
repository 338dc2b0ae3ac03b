#pragma once
// Text in aligned columns, for tables read in a terminal or a README.
#include <string>
#include <vector>

namespace pellam::cli {

class Columns {
 public:
  // A row of cells (UTF-8); the first row added is usually the header.
  void Row(std::vector<std::string> cells);
  // A line of its own between rows, such as a group's name.
  void Heading(std::string text);
  // The cells of this column (numbers) end at its right edge.
  void AlignRight(std::size_t column);
  // Every column as wide as its widest cell (in characters), two blanks
  // between columns, no blank at the end of a line.
  std::string Text() const;

 private:
  struct Line {
    bool heading = false;
    std::vector<std::string> cells;
  };
  std::vector<Line> lines_;
  std::vector<bool> right_;
};

// The characters of a UTF-8 text (its code points).
std::size_t Width(const std::string& utf8);

}  // namespace pellam::cli
