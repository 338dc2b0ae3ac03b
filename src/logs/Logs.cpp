#include "logs/Logs.h"

#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {

void Logs::TrimBeforeAdd(std::deque<std::string>& list, std::size_t limit) {
  // The first line of a list never leaves it: the oldest line after it goes
  // (moved out of the way, then dropped from the front, the deque's cheap end).
  while (list.size() > limit && list.size() >= 2) {
    list[1].swap(list[0]);
    list.pop_front();
  }
}

std::string Logs::PathOf(FileId file) const {
  switch (file) {
    case kTraceFile: return directory_ + "Trace.txt";
    case kMessFile: return directory_ + "Mess.txt";
    default: return directory_ + "Trace2.txt";
  }
}

std::string Logs::ContentOf(FileId file) {
  PendingFile& pending = files_[file];
  if (pending.snapshot) return *pending.snapshot;
  return JoinCrLf(file == kJournalFile ? journal_ : lines_);
}

// The shared list is about to change under one writer: the other writer's file
// keeps the content it had right after its own last line.
void Logs::MarkDirty(FileId file) {
  const FileId other = file == kTraceFile ? kMessFile : kTraceFile;
  if (file != kJournalFile && files_[other].dirty && !files_[other].snapshot) {
    files_[other].snapshot = ContentOf(other);
  }
  files_[file].dirty = true;
  files_[file].snapshot.reset();
}

void Logs::WriteThroughIfAsked() {
  if (write_through_) Flush();
}

void Logs::Trace(std::string_view text) {
  MarkDirty(kTraceFile);
  TrimBeforeAdd(lines_, kTraceLimit);
  lines_.emplace_back(text);
  ++lines_logged_;
  WriteThroughIfAsked();
}

void Logs::Trace2(std::string_view text) {
  MarkDirty(kJournalFile);
  TrimBeforeAdd(journal_, kJournalLimit);
  std::string line = platform_.JournalStamp();
  line += ' ';
  line += text;
  journal_.push_back(std::move(line));
  WriteThroughIfAsked();
}

void Logs::LogMessage(std::string_view text) {
  tooltip_text_.assign(text);
  if (!text.empty()) tooltip_text_ = IntToStr(static_cast<int64_t>(text.size())) + " " + std::string(text);
  MarkDirty(kMessFile);
  TrimBeforeAdd(lines_, kMessLimit);
  lines_.emplace_back(text);
  ++lines_logged_;
  WriteThroughIfAsked();
}

void Logs::SetTooltipNumber(int32_t n) { tooltip_text_ = IntToStr(n); }

std::string Logs::TakeTooltip() {
  std::string text = std::move(tooltip_text_);
  tooltip_text_.clear();
  return text;
}

void Logs::ShowError(std::string_view text) {
  Flush();
  platform_.MessageBox(std::string(text));
}

void Logs::JournalOnce(const std::string& text) {
  if (journaled_reports_.size() >= kJournaledReportLimit) return;
  if (journaled_reports_.insert(text).second) Trace2(text);
}

void Logs::Report(std::string_view text, bool box) {
  if (reports_held_) {
    queued_reports_.push_back({std::string(text), box});
    return;
  }
  Trace(text);
  JournalOnce(std::string(text));
  if (box) ShowError(text);
}

void Logs::LoadJournal() {
  const std::string path = PathOf(kJournalFile);
  std::deque<std::string> loaded;
  if (platform_.FileExists(path)) {
    std::string error;
    auto bytes = platform_.ReadFile(path, &error);
    if (bytes) {
      for (auto& line : SplitLines(*bytes)) loaded.push_back(std::move(line));
    } else {
      journal_writable_ = false;  // never replace a journal we could not read
      queued_reports_.push_back(
          {Cat("Journal illisible, non réécrit : "_w, path, " (", error, ")"), true});
    }
  }
  // Anything journaled before the load follows the old lines.
  for (auto& line : journal_) loaded.push_back(std::move(line));
  journal_ = std::move(loaded);
  journal_loaded_ = true;
}

void Logs::ReleaseReports() {
  reports_held_ = false;
  auto queued = std::move(queued_reports_);
  queued_reports_.clear();
  for (const auto& report : queued) Report(report.text, report.box);
}

std::vector<std::string> Logs::WriteChangedFiles() {
  std::vector<std::string> new_failures;
  for (int i = 0; i < kFileCount; ++i) {
    const auto file = static_cast<FileId>(i);
    PendingFile& pending = files_[i];
    if (!pending.dirty) continue;
    if (file == kJournalFile) {
      if (!journal_loaded_) continue;  // the old journal first, never less than it held
      if (!journal_writable_) {
        pending.dirty = false;
        continue;
      }
    }
    const std::string path = PathOf(file);
    const FileResult result = platform_.WriteFile(path, ContentOf(file));
    if (result.ok) {
      pending.dirty = false;
      pending.snapshot.reset();
      pending.failure_reported = false;
    } else if (!pending.failure_reported) {
      pending.failure_reported = true;  // kept dirty: tried again at the next flush
      new_failures.push_back(Cat("Erreur d'écriture du fichier "_w, path, " : ", result.error));
    }
  }
  return new_failures;
}

void Logs::Flush() {
  if (flushing_) return;
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(flushing_);
  std::vector<std::string> boxes;
  auto failures = WriteChangedFiles();
  // A failure is traced and journaled like any report; the files that can be
  // written then get those lines too. A file fails anew only after a success,
  // so this settles within a few rounds.
  for (int round = 0; round < kFileCount && !failures.empty(); ++round) {
    for (auto& text : failures) {
      if (reports_held_) {
        queued_reports_.push_back({text, true});
        continue;
      }
      Trace(text);
      JournalOnce(text);
      boxes.push_back(std::move(text));
    }
    failures = WriteChangedFiles();
  }
  // One box for what failed together (a missing directory fails every file).
  if (!boxes.empty()) platform_.MessageBox(Join(boxes, " ; "));
}

}  // namespace pellam
