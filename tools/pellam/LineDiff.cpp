#include "pellam/LineDiff.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Platform.h"

namespace pellam::cli {
namespace {

constexpr std::size_t kContext = 3;
// Above this many cells the middle is shown as all removed, then all added,
// rather than taking long to match.
constexpr std::size_t kMaxCells = std::size_t{16} << 20;

std::vector<std::string> Lines(const std::string& text) { return SplitLines(text); }

enum class Op { kSame, kRemove, kAdd };
struct Edit {
  Op op;
  std::size_t a, b;  // line indexes in before and after
};

// The edits turning a[a0, a1) into b[b0, b1), by longest common subsequence.
void Middle(const std::vector<std::string>& a, const std::vector<std::string>& b, std::size_t a0, std::size_t a1,
            std::size_t b0, std::size_t b1, std::vector<Edit>& out) {
  const std::size_t n = a1 - a0, m = b1 - b0;
  if (n == 0 || m == 0 || n * m > kMaxCells) {
    for (std::size_t i = a0; i < a1; ++i) out.push_back({Op::kRemove, i, b0});
    for (std::size_t j = b0; j < b1; ++j) out.push_back({Op::kAdd, a1, j});
    return;
  }
  // lcs[i][j]: the longest common run of a[a0+i..] and b[b0+j..].
  std::vector<uint32_t> lcs((n + 1) * (m + 1), 0);
  auto at = [&](std::size_t i, std::size_t j) -> uint32_t& { return lcs[i * (m + 1) + j]; };
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      at(i, j) = a[a0 + i] == b[b0 + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    }
  }
  std::size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && a[a0 + i] == b[b0 + j]) {
      out.push_back({Op::kSame, a0 + i, b0 + j});
      ++i;
      ++j;
    } else if (i < n && (j == m || at(i + 1, j) >= at(i, j + 1))) {
      // Removals before additions, as diff shows a changed line.
      out.push_back({Op::kRemove, a0 + i, b0 + j});
      ++i;
    } else {
      out.push_back({Op::kAdd, a0 + i, b0 + j});
      ++j;
    }
  }
}

std::string Range(std::size_t start, std::size_t count) {
  // Lines counted from 1; an empty range names the line before it.
  const std::size_t first = count == 0 ? start : start + 1;
  return std::to_string(first) + (count == 1 ? "" : "," + std::to_string(count));
}

}  // namespace

bool SameLines(const std::string& a, const std::string& b) { return a == b || Lines(a) == Lines(b); }

std::string UnifiedDiff(const std::string& before, const std::string& after, const std::string& before_name,
                        const std::string& after_name) {
  if (before == after) return "";
  const std::vector<std::string> a = Lines(before), b = Lines(after);
  std::size_t prefix = 0;
  while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
         a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) {
    ++suffix;
  }
  std::vector<Edit> edits;
  for (std::size_t k = 0; k < prefix; ++k) edits.push_back({Op::kSame, k, k});
  Middle(a, b, prefix, a.size() - suffix, prefix, b.size() - suffix, edits);
  for (std::size_t k = suffix; k-- > 0;) edits.push_back({Op::kSame, a.size() - 1 - k, b.size() - 1 - k});

  std::string out = "--- " + before_name + "\n+++ " + after_name + "\n";
  if (a.size() == b.size() && prefix == a.size()) {
    // Same lines, different line ends (or a last line end missing).
    return out + "(the texts differ only in their line ends)\n";
  }
  std::size_t k = 0;
  while (k < edits.size()) {
    if (edits[k].op == Op::kSame) {
      ++k;
      continue;
    }
    // A hunk: from the context before this change to the context after the
    // last change that lies within twice the context of the one before.
    const std::size_t start = k >= kContext ? k - kContext : 0;
    std::size_t end = k;
    std::size_t same_run = 0;
    while (end < edits.size() && same_run <= 2 * kContext) {
      same_run = edits[end].op == Op::kSame ? same_run + 1 : 0;
      ++end;
    }
    end -= std::min(same_run, end - k);
    end = std::min(edits.size(), end + kContext);
    std::size_t a_count = 0, b_count = 0;
    for (std::size_t e = start; e < end; ++e) {
      if (edits[e].op != Op::kAdd) ++a_count;
      if (edits[e].op != Op::kRemove) ++b_count;
    }
    out += "@@ -" + Range(edits[start].a, a_count) + " +" + Range(edits[start].b, b_count) + " @@\n";
    for (std::size_t e = start; e < end; ++e) {
      const Edit& edit = edits[e];
      if (edit.op == Op::kSame) out += " " + a[edit.a] + "\n";
      else if (edit.op == Op::kRemove) out += "-" + a[edit.a] + "\n";
      else out += "+" + b[edit.b] + "\n";
    }
    k = end;
  }
  return out;
}

}  // namespace pellam::cli
