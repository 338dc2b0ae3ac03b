#include "paths/PathFileInput.h"

#include <filesystem>

#include "model/Zones.h"
#include "navigation/PathStore.h"
#include "navigation/PathTree.h"
#include "pellam/Cp1252Text.h"
#include "pellam/Files.h"

namespace pellam::paths {
namespace {

using findings::Finding;
using findings::Severity;

// What a file that is no text of numbers looks like, when it does: saved
// as UTF-16, or binary (NUL bytes); empty for a text.
std::string NotATextFile(const std::vector<std::string>& lines) {
  if (cli::LooksLikeUtf16(lines)) return "looks like UTF-16";
  for (const std::string& line : lines) {
    if (line.find('\0') != std::string::npos) return "looks like a binary file";
  }
  return "";
}

}  // namespace

std::string PointText(TPoint p) { return "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")"; }

// Keeps the order but drops the slot numbers, so the index of an edge here need not match its slot
// once salvage has left gaps.
std::vector<TArete> EdgesOf(const std::vector<FileEdge>& edges) {
  std::vector<TArete> out;
  out.reserve(edges.size());
  for (const FileEdge& e : edges) out.push_back(e.edge);
  return out;
}

int32_t ZoneOfFileName(const std::string& file) {
  const std::string name = cli::FileNameOf(file);
  constexpr std::string_view kPrefix = "pathfile";
  constexpr std::string_view kSuffix = ".txt";
  if (name.size() <= kPrefix.size() + kSuffix.size()) return 0;
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
  };
  if (lower(name.substr(0, kPrefix.size())) != kPrefix) return 0;
  if (lower(name.substr(name.size() - kSuffix.size())) != kSuffix) return 0;
  const std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  if (digits.empty() || digits.size() > 2 || digits[0] == '0') return 0;
  int32_t zone = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    zone = zone * 10 + (c - '0');
  }
  return ZoneName(zone).empty() ? 0 : zone;
}

PathFileInput ParsePathFile(const std::string& file, const std::vector<std::string>& lines, bool salvage) {
  PathFileInput input;
  input.file = file;
  input.zone_of_name = ZoneOfFileName(file);
  auto add = [&](Severity severity, int32_t line, std::string code, std::string message, std::string fix) {
    input.findings.push_back(Finding{severity, file, line, std::move(code), std::move(message), std::move(fix)});
  };

  // The load, as the bot makes it: slot after slot until a slot whose start
  // has a zero coordinate, a line that fails, or slot 500. The zone's slots
  // are then what the bot searches: its usable run.
  const PathFileRead read = ReadPathFile(lines);
  // A file the bot cannot read from its first line, and that is no text at
  // all, is said so once, not line by line.
  if (read.failure && read.failure->failed_line == 1 && !read.failure->line_missing) {
    if (const std::string kind = NotATextFile(lines); !kind.empty()) {
      add(Severity::kError, 1, "partial-load", "not a path file: " + kind + ": the bot loads no edge of the file",
          "a path file is plain text, one whole number a line: save it so, or write it again with the bot");
      return input;
    }
  }
  PathTreeStore store;
  for (std::size_t i = 0; i < read.slots.size(); ++i) store.Set(1, static_cast<int32_t>(i + 1), read.slots[i]);
  const int32_t last_read = read.stopped_at;  // the slot the load stopped at
  std::string stop = "slot 500, the last one the bot reads";
  if (read.failure) {
    const int32_t s = last_read;
    store.Set(1, s, TArete{});
    stop = "the unreadable slot " + std::to_string(s);
    const int32_t kept = store.UsableCount(1);
    const std::string keeps = kept == 0 ? std::string("the bot loads no edge of the file")
                                        : "the bot keeps the " + std::to_string(kept) +
                                              (kept == 1 ? " edge" : " edges") + " before it and ignores the rest";
    if (read.failure->line_missing) {
      add(Severity::kError, read.failure->failed_line, "partial-load",
          "the file ends before line " + std::to_string(read.failure->failed_line) + ", in slot " + std::to_string(s) +
              " and before its terminating slot: " + keeps,
          "write it again whole with 'pellam paths merge FILE -o OUT', which completes it");
    } else {
      add(Severity::kError, read.failure->failed_line, "partial-load",
          "line " + std::to_string(read.failure->failed_line) + " is not a number (\"" +
              lines[static_cast<std::size_t>(read.failure->failed_line - 1)] + "\"): " + keeps,
          salvage ? "correct the line, or keep what --salvage recovers with 'pellam paths merge "
                    "--salvage FILE -o OUT'"
                  : "correct the line, or see what lies behind it with --salvage");
    }
  } else if (!read.slots.empty() && EndsPathFileLoad(read.slots.back())) {
    stop = "the terminating slot " + std::to_string(last_read) + " (line " + std::to_string(PathFileLineOf(last_read)) +
           ")";
  }
  int32_t slot = 0;
  for (const TArete& edge : store.UsableEdges(1)) input.edges.push_back(FileEdge{edge, ++slot, true});

  // Behind the slot the load stopped at, up to the file's last whole slot
  // (past slot 500 too): edges the bot never sees. Salvage reads them in.
  const PathFileBehind behind = ReadBehindPathFileLoad(lines, last_read);
  const int32_t hidden = behind.edges, first_hidden = behind.first_edge, last_hidden = behind.last_edge;
  int32_t recovered = 0;
  const auto whole_slots = static_cast<int32_t>(lines.size() / kPathFileLinesPerSlot);
  for (int32_t s = last_read + 1; salvage && s <= whole_slots; ++s) {
    const PathFileSlot behind_slot = ReadPathFileSlot(lines, s);
    if (behind_slot.edge && IsEmptyPathFileSlot(*behind_slot.edge)) continue;
    if (!behind_slot.edge) {
      add(Severity::kWarning, behind_slot.failed_line, "salvage-skipped",
          "--salvage: slot " + std::to_string(s) + " skipped: line " + std::to_string(behind_slot.failed_line) +
              " is not a number (\"" + lines[static_cast<std::size_t>(behind_slot.failed_line - 1)] + "\")",
          "correct the line if the slot matters");
    } else if (EndsPathFileLoad(*behind_slot.edge)) {
      add(Severity::kWarning, PathFileLineOf(s), "salvage-skipped",
          "--salvage: slot " + std::to_string(s) + " skipped: its start " +
              PointText({behind_slot.edge->X1, behind_slot.edge->Y1}) +
              " has a zero coordinate, which would end the load again",
          "correct the slot's lines if it matters");
    } else {
      input.edges.push_back(FileEdge{*behind_slot.edge, s, false});
      ++recovered;
    }
  }
  if (hidden > 0) {
    const std::string where = hidden == 1
                                  ? "slot " + std::to_string(first_hidden)
                                  : "slots " + std::to_string(first_hidden) + " to " + std::to_string(last_hidden);
    add(Severity::kError, PathFileLineOf(first_hidden), "hidden-edges",
        std::to_string(hidden) + (hidden == 1 ? " edge" : " edges") + " in " + where +
            (hidden == 1 ? " lies" : " lie") + " behind " + stop + ", where the bot stops reading: it never sees " +
            (hidden == 1 ? "it" : "them"),
        salvage ? "write them into the tree with 'pellam paths merge --salvage FILE -o OUT'"
                : "see them with 'pellam paths check --salvage' and keep them with 'pellam paths "
                  "merge --salvage FILE -o OUT'");
  }
  if (recovered > 0) {
    add(Severity::kInfo, 0, "salvage-recovered",
        "--salvage: " + std::to_string(recovered) + (recovered == 1 ? " edge" : " edges") +
            " the bot would not see are read as part of the tree for the checks below",
        "");
  }
  return input;
}

std::optional<PathFileInput> ReadPathFileInput(Platform& platform, const std::string& file, bool salvage,
                                               std::string* error) {
  const auto lines = ReadLines(platform, file);
  if (!lines) {
    if (error) *error = lines.error();
    return std::nullopt;
  }
  return ParsePathFile(file, *lines, salvage);
}

}  // namespace pellam::paths
