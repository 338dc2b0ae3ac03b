#pragma once
// What a session run shows: the orders as returned and decoded, the tooltips,
// the library's message boxes, notes and files, and a closing summary; as text
// for people or as one JSON object per line for other tools. Times are the
// session's own (the sum of its waits), so both modes print the same for the
// same decisions. Every event is written out (flushed) as it happens.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "orders/OrderDecoder.h"
#include "play/SentState.h"
#include "play/Why.h"

namespace pellam::play {

// One edge of a path file: its slot (from 1) and its two ends.
struct PathEdge {
  int32_t slot = 0;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The edges of a path file as the `edges` step read them.
struct EdgeList {
  std::vector<PathEdge> edges;
  bool missing = false;  // no such file
  std::string warning;   // why the file is no path file; no edges then
};

// A rule that decided orders of a quiet run, and how many.
struct RuleCount {
  std::string rule;    // UTF-8
  std::string reason;  // UTF-8
  int64_t count = 0;
};

// A distinct order of a quiet run, how often it came, and the tooltips that
// followed it (each distinct message and its count, in order of appearance);
// with --why, the rules that decided it, likewise.
struct QuietOrder {
  orders::DecodedOrder order;
  int64_t count = 0;
  std::vector<std::pair<std::string, int64_t>> tooltips;  // as returned, Windows-1252
  std::vector<RuleCount> rules;
};

// What a whole session did, for its closing summary.
struct SessionSummary {
  int64_t calls = 0;                                                // Ordre calls
  int64_t orders = 0;                                               // of them, orders with commands
  std::vector<std::pair<orders::Command::Kind, int64_t>> commands;  // by kind, in the language's order
  std::vector<std::pair<std::string, int64_t>> spells;              // "Cast …" tooltips, Windows-1252
  bool tooltips_seen = true;                                        // false when the session turned the tooltips off
  int64_t fights = 0;     // times the player's combat flag was sent set after clear
  int64_t combat_ms = 0;  // session time with that flag set
  int64_t boxes = 0;      // message boxes
};

class Output {
 public:
  virtual ~Output() = default;
  virtual void Title(const std::string& title_utf8) = 0;
  // `state`: what the session last sent (none before any record); `why`: what
  // decided the order (only with --why).
  virtual void Order(int64_t t_ms, int line, const orders::DecodedOrder& order, const SentState* state = nullptr,
                     const Why* why = nullptr) = 0;
  // The text as returned (Windows-1252), twelve trailing spaces included.
  virtual void Tooltip(int64_t t_ms, int line, const std::string& text, bool asked) = 0;
  virtual void MessageBox(int64_t t_ms, const std::string& text) = 0;
  virtual void Say(int64_t t_ms, int line, const std::string& text_utf8) = 0;
  virtual void Event(int64_t t_ms, int line, const std::string& what) = 0;  // register, save, restart
  virtual void Show(int64_t t_ms, int line, const std::string& file, const std::vector<std::string>& lines,
                    bool missing) = 0;
  virtual void Edges(int64_t t_ms, int line, const std::string& file, const EdgeList& edges) = 0;
  // A quiet run: how many calls, and each distinct order with its count, in
  // the order of first appearance.
  virtual void RunSummary(int64_t t_ms, int line, int64_t calls, const std::vector<QuietOrder>& orders) = 0;
  // The close of a session.
  virtual void Summary(int64_t t_ms, const SessionSummary& summary) = 0;
  // Verbose: an information line sent.
  virtual void Line(int64_t t_ms, int line, const std::string& label, const std::vector<int32_t>& colours) = 0;
};

std::unique_ptr<Output> MakeTextOutput(std::ostream& out, bool verbose);
std::unique_ptr<Output> MakeJsonOutput(std::ostream& out, bool verbose);

// "h:mm:ss.mmm".
std::string FormatTime(int64_t t_ms);

// A tooltip's status message: without the twelve spaces the export appends
// and without the length the library puts in front ("14 Recherche Loot" is
// "Recherche Loot"); a text without such a prefix stays whole.
std::string TooltipMessage(const std::string& text);

}  // namespace pellam::play
