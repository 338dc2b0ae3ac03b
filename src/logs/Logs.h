#pragma once
// The library's three log files and its pending tooltip text.
//
// Trace.txt and Mess.txt are snapshots of one shared line list; Trace2.txt is
// the dated journal that runs on across restarts. Lines are held in memory and
// each changed file is written once at a flush point (an export returning, the
// end of start-up, before a message box, an error caught at the boundary), so
// the files always hold what the logging rules say whenever anyone can look,
// without rewriting Trace.txt for every line.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace pellam {

// A list of lines kept as the text its file holds: each line followed by
// CR LF, all in one buffer, so that writing the file hands that buffer over
// as it is. Trimming only ever drops the second line: the first line moves
// forward over it, instead of everything after it moving back. The space this
// leaves in front is reclaimed now and then in one move.
class LogLines {
 public:
  // The lines in order, each without its CR LF.
  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    Iterator() = default;
    Iterator(const LogLines* lines, std::size_t index) : lines_(lines), index_(index) {}

    std::string_view operator*() const { return (*lines_)[index_]; }
    std::string_view operator[](difference_type n) const { return *(*this + n); }
    Iterator& operator++() { return *this += 1; }
    Iterator operator++(int) {
      Iterator was = *this;
      *this += 1;
      return was;
    }
    Iterator& operator--() { return *this -= 1; }
    Iterator operator--(int) {
      Iterator was = *this;
      *this -= 1;
      return was;
    }
    Iterator& operator+=(difference_type n) {
      index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
      return *this;
    }
    Iterator& operator-=(difference_type n) { return *this += -n; }
    friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) {
      return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }
    friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.index_ <=> b.index_; }

   private:
    const LogLines* lines_ = nullptr;
    std::size_t index_ = 0;
  };

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](std::size_t i) const;
  std::string_view front() const { return (*this)[0]; }
  std::string_view back() const { return (*this)[size() - 1]; }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }
  std::reverse_iterator<Iterator> rbegin() const { return std::reverse_iterator<Iterator>(end()); }
  std::reverse_iterator<Iterator> rend() const { return std::reverse_iterator<Iterator>(begin()); }

  // The file's bytes: every line followed by CR LF.
  std::string_view text() const { return std::string_view(buffer_).substr(begin_); }

  // Adds a line; a NUL, CR or LF in it becomes '?', so an entry is always
  // exactly one line of the file.
  void push_back(std::string_view line);
  // Before a line is added: while the list holds more than `limit` lines, its
  // second line goes. The first line never leaves.
  void TrimBeforeAdd(std::size_t limit);

 private:
  // Where a position counted from the first byte ever held sits in buffer_.
  std::size_t At(std::uint64_t position) const { return static_cast<std::size_t>(position - cut_); }

  std::string buffer_;              // dead bytes before begin_, then the lines
  std::size_t begin_ = 0;           // where the first line starts in buffer_
  std::uint64_t cut_ = 0;           // bytes ever cut from the front of buffer_
  std::deque<std::uint64_t> ends_;  // each line's end after its CR LF, counted from the first byte ever held
};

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
  // No log file is read or written in this run: the directory setting cannot
  // name a file. The lines are kept in memory as usual.
  void KeepInMemory() { in_memory_ = true; }
  bool in_memory() const { return in_memory_; }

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
  // and is tried again whole at the next flush, until a write succeeds. A
  // path that names no regular file (a pipe, a device) is reported once and
  // not written in this run.
  void Flush();

  // The tooltip text, handed over and emptied by the Tooltip export.
  const std::string& tooltip_text() const { return tooltip_text_; }
  std::string TakeTooltip();

  const LogLines& lines() const { return lines_; }
  // How many lines the shared list was ever given, those its limits dropped
  // since included: a count that marks a place in the run's lines for good.
  std::size_t lines_logged() const { return lines_logged_; }
  const LogLines& journal() const { return journal_; }

 private:
  enum FileId { kTraceFile, kMessFile, kJournalFile, kFileCount };
  struct PendingFile {
    bool dirty = false;
    std::optional<std::string> snapshot;  // content taken before a later writer changed the list
    bool failure_reported = false;
    bool given_up = false;  // not a regular file, or a journal that could not be read: left alone this run
  };

  std::string PathOf(FileId file) const;
  std::string_view ContentOf(FileId file) const;
  void MarkDirty(FileId file);
  FileResult<> Write(FileId file);
  // Writes the changed files; returns the texts of failures not reported yet.
  std::vector<std::string> WriteChangedFiles();
  void JournalOnce(const std::string& text);

  Platform& platform_;
  std::string directory_;
  LogLines lines_;                // shared by Trace.txt and Mess.txt
  std::size_t lines_logged_ = 0;  // lines ever added to lines_
  LogLines journal_;              // Trace2.txt
  std::string tooltip_text_;
  PendingFile files_[kFileCount];
  bool reports_held_ = true;
  bool journal_loaded_ = false;
  bool in_memory_ = false;
  bool flushing_ = false;
  std::set<std::string> journaled_reports_;
  struct QueuedReport {
    std::string text;
    bool box;
  };
  std::vector<QueuedReport> queued_reports_;
};

}  // namespace pellam
