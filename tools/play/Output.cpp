#include "play/Output.h"

#include <cstdio>

#include "play/Texts.h"

namespace pellam::play {
namespace {

constexpr std::string_view kTwelveSpaces = "            ";

// The tooltip without the twelve spaces the export appends.
std::string TooltipMessage(const std::string& text) {
  if (text.size() >= kTwelveSpaces.size() && text.compare(text.size() - kTwelveSpaces.size(), kTwelveSpaces.size(), kTwelveSpaces) == 0) {
    return text.substr(0, text.size() - kTwelveSpaces.size());
  }
  return text;
}

class TextOutput : public Output {
 public:
  TextOutput(std::ostream& out, bool verbose) : out_(out), verbose_(verbose) {}

  void Title(const std::string& title) override {
    if (!title.empty()) out_ << "== " << title << " ==\n";
  }

  void Order(int64_t t, int, const DecodedOrder& order) override {
    Head(t, "ordre") << Cp1252ToUtf8Text(order.framed) << "\n";
    out_ << std::string(kIndent, ' ') << "= " << Describe(order) << "\n";
  }

  void Tooltip(int64_t t, int, const std::string& text, bool asked) override {
    const std::string message = TooltipMessage(text);
    if (message.empty() && !asked) return;
    Head(t, "tooltip") << (message.empty() ? "(none)" : Cp1252ToUtf8Text(message)) << "\n";
  }

  void MessageBox(int64_t t, const std::string& text) override {
    Head(t, "box") << Cp1252ToUtf8Text(text) << "\n";
  }

  void Say(int64_t t, int, const std::string& text) override { Head(t, "say") << text << "\n"; }

  void Event(int64_t t, int, const std::string& what) override { out_ << FormatTime(t) << "  " << what << "\n"; }

  void Show(int64_t t, int, const std::string& file, const std::vector<std::string>& lines, bool missing) override {
    Head(t, "show") << file << (missing ? " (no such file)" : lines.empty() ? " (empty)" : "") << "\n";
    for (const auto& l : lines) out_ << std::string(kIndent, ' ') << "| " << Cp1252ToUtf8Text(l) << "\n";
  }

  void RunSummary(int64_t t, int, int64_t calls,
                  const std::vector<std::pair<DecodedOrder, int64_t>>& orders) override {
    int64_t total = 0;
    for (const auto& o : orders) total += o.second;
    Head(t, "run") << calls << " calls, " << total << " orders\n";
    for (const auto& [order, count] : orders) {
      out_ << std::string(kIndent, ' ') << count << " x " << Cp1252ToUtf8Text(order.framed) << "\n";
      out_ << std::string(kIndent, ' ') << "= " << Describe(order) << "\n";
    }
  }

  void Line(int64_t t, int, const std::string& label, const std::vector<int32_t>& colours) override {
    if (!verbose_) return;
    std::string text;
    char buffer[16];
    for (const int32_t c : colours) {
      std::snprintf(buffer, sizeof buffer, " %06X", static_cast<unsigned>(c));
      text += buffer;
    }
    Head(t, "line") << label << ":" << text << "\n";
  }

 private:
  static constexpr std::size_t kIndent = 21;

  std::ostream& Head(int64_t t, const std::string& what) {
    std::string head = FormatTime(t) + "  " + what;
    if (head.size() < kIndent) head.resize(kIndent, ' ');
    else head += ' ';
    out_ << head;
    return out_;
  }

  std::ostream& out_;
  bool verbose_;
};

class JsonOutput : public Output {
 public:
  JsonOutput(std::ostream& out, bool verbose) : out_(out), verbose_(verbose) {}

  void Title(const std::string& title) override {
    out_ << "{\"event\":\"session\",\"title\":" << JsonString(title) << "}\n";
  }

  void Order(int64_t t, int line, const DecodedOrder& order) override {
    Head(t, line, "ordre") << ",\"framed\":" << JsonString(Cp1252ToUtf8Text(order.framed))
                           << ",\"order\":" << JsonString(Cp1252ToUtf8Text(order.body))
                           << ",\"framing_ok\":" << (order.framing_ok ? "true" : "false")
                           << ",\"commands\":" << CommandsJson(order.commands)
                           << ",\"text\":" << JsonString(Describe(order)) << "}\n";
  }

  void Tooltip(int64_t t, int line, const std::string& text, bool asked) override {
    const std::string message = TooltipMessage(text);
    if (message.empty() && !asked) return;
    Head(t, line, "tooltip") << ",\"text\":" << JsonString(Cp1252ToUtf8Text(text))
                             << ",\"message\":" << JsonString(Cp1252ToUtf8Text(message)) << "}\n";
  }

  void MessageBox(int64_t t, const std::string& text) override {
    Head(t, 0, "message_box") << ",\"text\":" << JsonString(Cp1252ToUtf8Text(text)) << "}\n";
  }

  void Say(int64_t t, int line, const std::string& text) override {
    Head(t, line, "say") << ",\"text\":" << JsonString(text) << "}\n";
  }

  void Event(int64_t t, int line, const std::string& what) override { Head(t, line, what) << "}\n"; }

  void Show(int64_t t, int line, const std::string& file, const std::vector<std::string>& lines, bool missing) override {
    Head(t, line, "show") << ",\"file\":" << JsonString(file) << ",\"exists\":" << (missing ? "false" : "true")
                          << ",\"lines\":[";
    for (std::size_t i = 0; i < lines.size(); ++i) out_ << (i ? "," : "") << JsonString(Cp1252ToUtf8Text(lines[i]));
    out_ << "]}\n";
  }

  void RunSummary(int64_t t, int line, int64_t calls,
                  const std::vector<std::pair<DecodedOrder, int64_t>>& orders) override {
    Head(t, line, "run") << ",\"calls\":" << calls << ",\"orders\":[";
    for (std::size_t i = 0; i < orders.size(); ++i) {
      const DecodedOrder& o = orders[i].first;
      out_ << (i ? "," : "") << "{\"count\":" << orders[i].second
           << ",\"framed\":" << JsonString(Cp1252ToUtf8Text(o.framed))
           << ",\"commands\":" << CommandsJson(o.commands) << ",\"text\":" << JsonString(Describe(o)) << "}";
    }
    out_ << "]}\n";
  }

  void Line(int64_t t, int line, const std::string& label, const std::vector<int32_t>& colours) override {
    if (!verbose_) return;
    Head(t, line, "line") << ",\"record\":" << JsonString(label) << ",\"colours\":[";
    for (std::size_t i = 0; i < colours.size(); ++i) out_ << (i ? "," : "") << colours[i];
    out_ << "]}\n";
  }

 private:
  std::ostream& Head(int64_t t, int line, const std::string& what) {
    out_ << "{\"event\":\"" << what << "\",\"t_ms\":" << t;
    if (line > 0) out_ << ",\"line\":" << line;
    return out_;
  }

  std::ostream& out_;
  bool verbose_;
};

}  // namespace

std::string FormatTime(int64_t t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld.%03lld", static_cast<long long>(t / 3600000),
                static_cast<long long>(t / 60000 % 60), static_cast<long long>(t / 1000 % 60),
                static_cast<long long>(t % 1000));
  return buffer;
}

std::unique_ptr<Output> MakeTextOutput(std::ostream& out, bool verbose) {
  return std::make_unique<TextOutput>(out, verbose);
}
std::unique_ptr<Output> MakeJsonOutput(std::ostream& out, bool verbose) {
  return std::make_unique<JsonOutput>(out, verbose);
}

}  // namespace pellam::play
