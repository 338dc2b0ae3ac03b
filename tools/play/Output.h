#pragma once
// What a session run shows: the orders as returned and decoded, the tooltips,
// the library's message boxes, notes and files; as text for people or as one
// JSON object per line for other tools. Times are the session's own (the sum
// of its waits), so both modes print the same for the same decisions.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "play/OrderDecoder.h"

namespace pellam::play {

class Output {
 public:
  virtual ~Output() = default;
  virtual void Title(const std::string& title_utf8) = 0;
  virtual void Order(int64_t t_ms, int line, const DecodedOrder& order) = 0;
  // The text as returned (Windows-1252), twelve trailing spaces included.
  virtual void Tooltip(int64_t t_ms, int line, const std::string& text, bool asked) = 0;
  virtual void MessageBox(int64_t t_ms, const std::string& text) = 0;
  virtual void Say(int64_t t_ms, int line, const std::string& text_utf8) = 0;
  virtual void Event(int64_t t_ms, int line, const std::string& what) = 0;  // register, save, restart
  virtual void Show(int64_t t_ms, int line, const std::string& file, const std::vector<std::string>& lines,
                    bool missing) = 0;
  // A quiet run: how many calls, and each distinct order with its count, in
  // the order of first appearance.
  virtual void RunSummary(int64_t t_ms, int line, int64_t calls,
                          const std::vector<std::pair<DecodedOrder, int64_t>>& orders) = 0;
  // Verbose: an information line sent.
  virtual void Line(int64_t t_ms, int line, const std::string& label, const std::vector<int32_t>& colours) = 0;
};

std::unique_ptr<Output> MakeTextOutput(std::ostream& out, bool verbose);
std::unique_ptr<Output> MakeJsonOutput(std::ostream& out, bool verbose);

// "h:mm:ss.mmm".
std::string FormatTime(int64_t t_ms);

}  // namespace pellam::play
