#pragma once
// What a query may write to the logs: its trace lines, and status messages
// (a line of Mess.txt that also becomes the tooltip text). Nothing else of
// the logs, and nothing of the model, is reached through it.
//
// The queries that read the model for the rules (ChercheBuff,
// CountSacADosItem, HasTarget, the spell tests) and the rules' conditions
// take one as an argument of its own, beside the const state they read: a
// signature that holds a QueryLog and no mutable state writes those lines
// and nothing else. Like the views it holds a reference only and is passed
// by value; the engine's logs convert to it.
#include <string_view>

namespace pellam {

class Logs;

class QueryLog {
 public:
  QueryLog(Logs& logs) : logs_(&logs) {}  // implicit: the logs pass as they are

  void Trace(std::string_view line) const;
  void LogMessage(std::string_view text) const;

 private:
  Logs* logs_;
};

}  // namespace pellam
