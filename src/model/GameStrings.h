#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pellam {

struct ModelView;

// The table of game texts holds entries 1 to 5000.
inline constexpr int32_t kGameTexts = 5000;

// The add-on's save file as the table of game texts reads it: a marker line
// holding "chainesWOW" (from the second line on), then one entry a line up
// to, not including, the file's last line.
struct ChainesFile {
  std::size_t marker = 0;                // the marker's line, counted from 0; 0: no marker
  std::vector<std::string> entries;      // entries 1, 2, ... in order, at most the table's 5000
  std::vector<std::size_t> entry_lines;  // the line (from 0) each entry came from
  std::size_t entries_beyond_table = 0;  // entries after the 5000th, not stored
  // Lines after the marker without a double quote, counted from 0: each is
  // reported and takes no entry number.
  std::vector<std::size_t> structure_errors;
};
ChainesFile ReadChainesFile(const std::vector<std::string>& lines);

// Start-up: fills Chaines from the add-on's save file (AddonSaveFile).
void LoadChainesDeCaracteres(ModelView v);

}  // namespace pellam
