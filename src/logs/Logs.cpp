#include "logs/Logs.h"

#include <cstring>

#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {

namespace {

// The dead space in front of the lines is reclaimed once it is at least this
// large and at least as large as the lines themselves, so that every byte
// added is moved at most once on average.
constexpr std::size_t kReclaimAfter = 4096;

}  // namespace

std::string_view LogLines::operator[](std::size_t i) const {
  const std::size_t start = i == 0 ? begin_ : At(ends_[i - 1]);
  const std::size_t end = At(ends_[i]) - 2;  // before the CR LF
  return std::string_view(buffer_).substr(start, end - start);
}

void LogLines::push_back(std::string_view line) {
  if (begin_ >= kReclaimAfter && begin_ >= buffer_.size() - begin_) {
    buffer_.erase(0, begin_);
    cut_ += begin_;
    begin_ = 0;
  }
  buffer_.append(line);
  MaskLineBreaks(buffer_, buffer_.size() - line.size());  // one entry, one line of the file
  buffer_.append("\r\n");
  ends_.push_back(cut_ + buffer_.size());
}

void LogLines::TrimBeforeAdd(std::size_t limit) {
  while (ends_.size() > limit && ends_.size() >= 2) {
    // The first line moves up to end where the second ended.
    const std::size_t first_length = At(ends_[0]) - begin_;
    const std::size_t moved_to = At(ends_[1]) - first_length;
    std::memmove(buffer_.data() + moved_to, buffer_.data() + begin_, first_length);
    begin_ = moved_to;
    ends_.pop_front();
  }
}

std::string Logs::PathOf(FileId file) const {
  switch (file) {
    case kTraceFile: return directory_ + "Trace.txt";
    case kMessFile: return directory_ + "Mess.txt";
    default: return directory_ + "Trace2.txt";
  }
}

std::string_view Logs::ContentOf(FileId file) const {
  const PendingFile& pending = files_[file];
  if (pending.snapshot) return *pending.snapshot;
  return (file == kJournalFile ? journal_ : lines_).text();
}

// The shared list is about to change under one writer: the other writer's file
// keeps the content it had right after its own last line.
void Logs::MarkDirty(FileId file) {
  const FileId other = file == kTraceFile ? kMessFile : kTraceFile;
  if (file != kJournalFile && files_[other].dirty && !files_[other].snapshot) {
    files_[other].snapshot = std::string(ContentOf(other));
  }
  files_[file].dirty = true;
  files_[file].snapshot.reset();
}

void Logs::Trace(std::string_view text) {
  MarkDirty(kTraceFile);
  lines_.TrimBeforeAdd(kTraceLimit);
  lines_.push_back(text);
  ++lines_logged_;
}

void Logs::Trace2(std::string_view text) {
  MarkDirty(kJournalFile);
  journal_.TrimBeforeAdd(kJournalLimit);
  std::string line = platform_.JournalStamp();
  line += ' ';
  line += text;
  journal_.push_back(line);
}

void Logs::LogMessage(std::string_view text) {
  tooltip_text_.assign(text);
  if (!text.empty()) tooltip_text_ = IntToStr(static_cast<int64_t>(text.size())) + " " + std::string(text);
  MaskLineBreaks(tooltip_text_);  // the host gets the whole text, on one line
  MarkDirty(kMessFile);
  lines_.TrimBeforeAdd(kMessLimit);
  lines_.push_back(text);
  ++lines_logged_;
}

void Logs::SetTooltipNumber(int32_t n) { tooltip_text_ = IntToStr(n); }

std::string Logs::TakeTooltip() {
  std::string text = std::move(tooltip_text_);
  tooltip_text_.clear();
  return text;
}

void Logs::ShowError(std::string_view text) {
  Flush();
  platform_.ShowMessageBox(std::string(text));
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
  LogLines loaded;
  if (!in_memory_ && platform_.FileExists(path)) {
    const FileResult<std::string> bytes = platform_.ReadFile(path);
    if (bytes) {
      for (const auto& line : SplitLines(*bytes)) loaded.push_back(line);
    } else {
      files_[kJournalFile].given_up = true;  // never replace a journal we could not read
      queued_reports_.push_back({Cat("Journal illisible, non réécrit : "_w, path, " (", bytes.error(), ")"), true});
    }
  }
  // Anything journaled before the load follows the old lines.
  for (const std::string_view line : journal_) loaded.push_back(line);
  journal_ = std::move(loaded);
  journal_loaded_ = true;
}

void Logs::ReleaseReports() {
  reports_held_ = false;
  auto queued = std::move(queued_reports_);
  queued_reports_.clear();
  for (const auto& report : queued) Report(report.text, report.box);
}

// The window files are rewritten in place on nearly every call; the journal is
// history, written rarely, and replaced whole so a failure never leaves it
// half old and half new.
FileResult<> Logs::Write(FileId file) {
  if (file == kJournalFile) return WriteFileAtomically(platform_, PathOf(file), ContentOf(file));
  return platform_.WriteFile(PathOf(file), ContentOf(file));
}

std::vector<std::string> Logs::WriteChangedFiles() {
  std::vector<std::string> new_failures;
  for (int i = 0; i < kFileCount; ++i) {
    const auto file = static_cast<FileId>(i);
    PendingFile& pending = files_[i];
    if (!pending.dirty) continue;
    if (file == kJournalFile && !journal_loaded_) continue;  // the old journal first, never less than it held
    if (pending.given_up || in_memory_) {
      pending.dirty = false;
      pending.snapshot.reset();
      continue;
    }
    const FileResult<> result = Write(file);
    if (result) {
      pending.dirty = false;
      pending.snapshot.reset();
      pending.failure_reported = false;
      continue;
    }
    if (result.not_a_file()) {
      pending.given_up = true;  // a pipe or a device is never written, nor tried again
      pending.dirty = false;
      pending.snapshot.reset();
    }
    if (!pending.failure_reported) {
      pending.failure_reported = true;  // kept dirty: tried again whole at the next flush
      new_failures.push_back(Cat("Erreur d'écriture du fichier "_w, PathOf(file), " : ", result.error()));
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
  if (!boxes.empty()) platform_.ShowMessageBox(Join(boxes, " ; "));
}

}  // namespace pellam
