#pragma once
// The library's three log files and its pending tooltip text.
//
// Trace.txt and Mess.txt are snapshots of one shared line list; Trace2.txt is
// the dated journal that runs on across restarts. Lines are held in memory and
// each changed file is written once at a flush point (an export returning, the
// end of start-up, before a message box, an error caught at the boundary), so
// the files always hold what the logging rules say whenever anyone can look,
// without rewriting Trace.txt for every line.
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace pellam {

class Logs {
 public:
  static constexpr std::size_t kTraceLimit = 1500;
  static constexpr std::size_t kMessLimit = 500;
  static constexpr std::size_t kJournalLimit = 1500;
  // Distinct report texts journaled per run; later ones go to the trace only,
  // so that a flood of varying errors cannot push the journal's own lines out.
  static constexpr std::size_t kJournaledReportLimit = 100;

  explicit Logs(Platform& platform) : platform_(platform) {}

  // The TraceRep prefix joined unchanged to the file names.
  void SetDirectory(std::string trace_rep) { directory_ = std::move(trace_rep); }
  const std::string& directory() const { return directory_; }

  // Fills the journal with the lines of Trace2.txt. A missing file starts an
  // empty journal; a file that exists but cannot be read is reported and not
  // overwritten in this run. Until then Trace2.txt is never written.
  void LoadJournal();
  // Reports wait until the journal is loaded and the run's separator written,
  // so the journal is never overwritten with less than it held.
  void ReleaseReports();

  void Trace(std::string_view text);
  void Trace2(std::string_view text);
  void LogMessage(std::string_view text);
  // Modal message box; the files are written first.
  void ShowError(std::string_view text);
  void SetTooltipNumber(int32_t n);

  // A failure the library recovers from: trace, journal (a given text at most
  // once per run) and, when `box` is set, a message box.
  void Report(std::string_view text, bool box);

  // Writes each file that changed since the last flush. A file that cannot be
  // written is reported once (trace, journal, message box), stays in memory
  // and is tried again at the next flush, until a write succeeds.
  void Flush();

  // The tooltip text, handed over and emptied by the Tooltip export.
  const std::string& tooltip_text() const { return tooltip_text_; }
  std::string TakeTooltip();

  // Benchmarks' reference: write the files after every line, as a plain
  // implementation of the logging rules would.
  void set_write_through(bool on) { write_through_ = on; }

  const std::deque<std::string>& lines() const { return lines_; }
  // How many lines the shared list was ever given, those its limits dropped
  // since included: a count that marks a place in the run's lines for good.
  std::size_t lines_logged() const { return lines_logged_; }
  const std::deque<std::string>& journal() const { return journal_; }

 private:
  enum FileId { kTraceFile, kMessFile, kJournalFile, kFileCount };
  struct PendingFile {
    bool dirty = false;
    std::optional<std::string> snapshot;  // content taken before a later writer changed the list
    bool failure_reported = false;
  };

  static void TrimBeforeAdd(std::deque<std::string>& list, std::size_t limit);
  std::string PathOf(FileId file) const;
  std::string ContentOf(FileId file);
  void MarkDirty(FileId file);
  void WriteThroughIfAsked();
  // Writes the changed files; returns the texts of failures not reported yet.
  std::vector<std::string> WriteChangedFiles();
  void JournalOnce(const std::string& text);

  Platform& platform_;
  std::string directory_;
  std::deque<std::string> lines_;    // shared by Trace.txt and Mess.txt
  std::size_t lines_logged_ = 0;     // lines ever added to lines_
  std::deque<std::string> journal_;  // Trace2.txt
  std::string tooltip_text_;
  PendingFile files_[kFileCount];
  bool reports_held_ = true;
  bool journal_loaded_ = false;
  bool journal_writable_ = true;
  bool write_through_ = false;
  bool flushing_ = false;
  std::set<std::string> journaled_reports_;
  struct QueuedReport {
    std::string text;
    bool box;
  };
  std::vector<QueuedReport> queued_reports_;
};

}  // namespace pellam
