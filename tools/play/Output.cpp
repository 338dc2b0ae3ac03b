#include "play/Output.h"

#include <cstdio>

#include "pellam/Json.h"
#include "pellam/ShownText.h"
#include "play/Texts.h"

namespace pellam::play {
namespace {

using cli::Json;

constexpr std::string_view kTwelveSpaces = "            ";

// The tooltip without the twelve spaces the export appends.
std::string WithoutTrailingSpaces(const std::string& text) {
  // Takes off one run of exactly twelve: a text ending in fifteen spaces keeps three, and one
  // ending in eleven is left whole.
  if (text.ends_with(kTwelveSpaces)) return text.substr(0, text.size() - kTwelveSpaces.size());
  return text;
}

// "1 order", "2 orders".
std::string Counted(int64_t n, const std::string& thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

// "W9: the target lacks Malédiction d'agonie".
std::string RuleText(const std::string& rule, const std::string& reason) {
  if (rule.empty()) return "(nothing recorded: the call failed)";
  return rule + ": " + reason;
}

// Slot 3 from 10, 20 to 30, 40 reads "3: 10, 20 -> 30, 40".
std::string EdgeText(const PathEdge& e) {
  return std::to_string(e.slot) + ": " + std::to_string(e.x1) + ", " + std::to_string(e.y1) + " -> " +
         std::to_string(e.x2) + ", " + std::to_string(e.y2);
}

class TextOutput : public Output {
 public:
  // Every line goes out through ShownText: a session's notes, the files it
  // shows and the library's texts may hold any byte.
  TextOutput(std::ostream& out, bool verbose) : shown_(out.rdbuf()), out_(&shown_), verbose_(verbose) {}

  void Title(const std::string& title) override {
    // An untitled session prints no heading at all.
    if (!title.empty()) out_ << "== " << title << " ==\n" << std::flush;
  }

  void Order(int64_t t, int, const orders::DecodedOrder& order, const SentState*, const Why* why) override {
    Head(t, "ordre") << Cp1252ToUtf8Text(order.framed) << "\n";
    Indent() << "= " << orders::Describe(order) << "\n";
    if (why) {
      Indent() << "why " << RuleText(why->rule, why->reason) << "\n";
      Indent() << "state " << StateLine(why->state) << "\n";
    }
    out_ << std::flush;
  }

  void Tooltip(int64_t t, int, const std::string& text, bool asked) override {
    const std::string message = WithoutTrailingSpaces(text);
    // An empty tooltip is skipped unless it was asked for; then it shows as "(none)", so the
    // request still has a visible answer.
    if (message.empty() && !asked) return;
    Head(t, "tooltip") << (message.empty() ? "(none)" : Cp1252ToUtf8Text(message)) << "\n" << std::flush;
  }

  void MessageBox(int64_t t, const std::string& text) override {
    Head(t, "box") << Cp1252ToUtf8Text(text) << "\n" << std::flush;
  }

  void Say(int64_t t, int, const std::string& text) override { Head(t, "say") << text << "\n" << std::flush; }

  void Event(int64_t t, int, const std::string& what) override {
    // Doesn't go through Head, because nothing follows the word and the padding would leave
    // trailing blanks.
    out_ << FormatTime(t) << "  " << what << "\n" << std::flush;
  }

  void Show(int64_t t, int, const std::string& file, const std::vector<std::string>& lines, bool missing) override {
    // Missing is tested before empty, since a missing file has no lines either and would otherwise
    // be reported as empty.
    Head(t, "show") << file << (missing ? " (no such file)" : lines.empty() ? " (empty)" : "") << "\n";
    for (const auto& l : lines) Indent() << "| " << Cp1252ToUtf8Text(l) << "\n";
    out_ << std::flush;
  }

  void Edges(int64_t t, int, const std::string& file, const EdgeList& list) override {
    Head(t, "show") << file
                    << (list.missing            ? " (no such file)"
                        : !list.warning.empty() ? " (" + list.warning + ")"
                        : list.edges.empty()    ? " (empty)"
                                                : "")
                    << "\n";
    for (const PathEdge& e : list.edges) Indent() << "| " << EdgeText(e) << "\n";
    out_ << std::flush;
  }

  void RunSummary(int64_t t, int, int64_t calls, const std::vector<QuietOrder>& orders) override {
    int64_t total = 0;
    for (const auto& o : orders) total += o.count;
    Head(t, "run") << calls << " calls, " << total << " orders\n";
    for (const QuietOrder& o : orders) {
      Indent() << o.count << " x " << Cp1252ToUtf8Text(o.order.framed) << "\n";
      Indent() << "= " << orders::Describe(o.order) << "\n";
      for (const RuleCount& r : o.rules) Indent() << "  " << r.count << " x why " << RuleText(r.rule, r.reason) << "\n";
      for (const auto& [text, count] : o.tooltips) {
        Indent() << "  " << count << " x tooltip " << Cp1252ToUtf8Text(WithoutTrailingSpaces(text)) << "\n";
      }
    }
    out_ << std::flush;
  }

  void Summary(int64_t t, const SessionSummary& s) override {
    Head(t, "summary") << Counted(s.calls, "Ordre call") << ", " << Counted(s.orders, "order");
    const char* separator = " (commands: ";
    for (const auto& [kind, count] : s.commands) {
      out_ << separator << count << " " << (kind == orders::Command::kEmpty ? "empty" : orders::KindName(kind));
      separator = ", ";
    }
    out_ << (s.commands.empty() ? "" : ")") << "\n";
    Indent() << "spells cast: ";
    if (!s.tooltips_seen) {
      out_ << "not seen (tooltips off)";
    } else if (s.spells.empty()) {
      out_ << "none";
    }
    separator = "";
    for (const auto& [spell, count] : s.spells) {
      out_ << separator << Cp1252ToUtf8Text(spell) << " " << count;
      separator = ", ";
    }
    out_ << "\n";
    Indent() << "fights: " << s.fights << ", " << FormatTime(s.combat_ms) << " in combat; message boxes: " << s.boxes
             << "\n"
             << std::flush;
  }

  void Line(int64_t t, int, const std::string& label, const std::vector<int32_t>& colours) override {
    if (!verbose_) return;
    std::string text;
    // Room enough for a space, eight hex digits and the end mark. 255 prints as 0000FF; a negative
    // value takes all eight digits, so -1 prints as FFFFFFFF.
    char buffer[16];
    for (const int32_t c : colours) {
      std::snprintf(buffer, sizeof buffer, " %06X", static_cast<unsigned>(c));
      text += buffer;
    }
    Head(t, "line") << label << ":" << text << "\n" << std::flush;
  }

 private:
  // Fits a time below ten hours, two spaces and a seven-letter tag such as "summary" (11 + 2 + 7 =
  // 20), leaving one blank.
  static constexpr std::size_t kIndent = 21;

  // Returns the stream so that the caller goes on writing the same line. A head that already fills
  // the column gets a single blank, so from ten hours on a "summary" line starts its contents one
  // column further right.
  std::ostream& Head(int64_t t, const std::string& what) {
    std::string head = FormatTime(t) + "  " + what;
    if (head.size() < kIndent) head.resize(kIndent, ' ');
    else head += ' ';
    out_ << head;
    return out_;
  }
  std::ostream& Indent() { return out_ << std::string(kIndent, ' '); }

  cli::ShownLinesBuffer shown_;
  std::ostream out_;
  bool verbose_;
};

// Gives both forms: "text" keeps the length prefix and the trailing spaces as returned, "message"
// is the bare status.
Json TooltipJson(const std::string& text) {
  return {{"text", Cp1252ToUtf8Text(text)}, {"message", Cp1252ToUtf8Text(TooltipMessage(text))}};
}

Json StateJson(const SentState& state) {
  Json out;
  if (state.player) {
    const PlayerState& p = *state.player;
    out["player"] = {{"name", p.name},
                     {"zone", p.zone},
                     {"x", p.x},
                     {"y", p.y},
                     {"hp", p.hp},
                     {"maxhp", p.maxhp},
                     {"power_kind", p.power_kind},
                     {"power", p.power},
                     {"maxpower", p.maxpower},
                     {"combat", p.combat},
                     {"dead", p.dead}};
  }
  if (state.target) {
    const TargetState& target = *state.target;
    out["target"] = {{"name", target.name},
                     {"hp", target.hp ? Json(*target.hp) : Json()},
                     {"maxhp", target.maxhp ? Json(*target.maxhp) : Json()}};
  }
  return out;
}

// The library's view when it decided; null before its first player record.
Json DecidedStateJson(const DecidedState& s) {
  if (!s.player) return nullptr;
  Json target = nullptr;
  if (s.target) target = {{"name", s.target_name}, {"hp", s.target_hp}, {"maxhp", s.target_maxhp}};
  return {{"hp", s.hp},
          {"maxhp", s.maxhp},
          {"power_kind", s.power_kind},
          {"power", s.power},
          {"maxpower", s.maxpower},
          {"target", target},
          {"x", s.x},
          {"y", s.y},
          {"zone", s.zone},
          {"combat", s.combat}};
}

class JsonOutput : public Output {
 public:
  JsonOutput(std::ostream& out, bool verbose) : out_(out), verbose_(verbose) {}

  // Unlike the text form, an empty title still produces an event.
  void Title(const std::string& title) override { Write({{"event", "session"}, {"title", title}}); }

  void Order(int64_t t, int line, const orders::DecodedOrder& order, const SentState* state, const Why* why) override {
    Json event = Head(t, line, "ordre");
    event["framed"] = Cp1252ToUtf8Text(order.framed);
    event["order"] = Cp1252ToUtf8Text(order.body);
    event["framing_ok"] = order.framing_ok;
    event["commands"] = orders::CommandsAsJson(order.commands);
    event["text"] = orders::Describe(order);
    if (state) event.update(StateJson(*state));
    if (why) {
      event["rule"] = why->rule;
      event["reason"] = why->reason;
      event["state"] = DecidedStateJson(why->state);
    }
    Write(event);
  }

  void Tooltip(int64_t t, int line, const std::string& text, bool asked) override {
    // The same test as in the text form, so both modes leave out the same tooltips.
    if (WithoutTrailingSpaces(text).empty() && !asked) return;
    Json event = Head(t, line, "tooltip");
    event.update(TooltipJson(text));
    Write(event);
  }

  void MessageBox(int64_t t, const std::string& text) override {
    // 0 stands for no script line, and Head then omits the "line" field.
    Json event = Head(t, 0, "message_box");
    event["text"] = Cp1252ToUtf8Text(text);
    Write(event);
  }

  void Say(int64_t t, int line, const std::string& text) override {
    Json event = Head(t, line, "say");
    event["text"] = text;
    Write(event);
  }

  // The word itself becomes the event's name, so a save is written as an event called "save".
  void Event(int64_t t, int line, const std::string& what) override { Write(Head(t, line, what)); }

  void Show(int64_t t, int line, const std::string& file, const std::vector<std::string>& lines,
            bool missing) override {
    Json event = Head(t, line, "show");
    event["file"] = file;
    event["exists"] = !missing;
    event["lines"] = Json::array();
    for (const auto& l : lines) event["lines"].push_back(Cp1252ToUtf8Text(l));
    Write(event);
  }

  void Edges(int64_t t, int line, const std::string& file, const EdgeList& list) override {
    Json event = Head(t, line, "show");
    event["file"] = file;
    // A file that exists but can't be read as a path file has "exists" true, a "warning" and an
    // empty "edges".
    event["exists"] = !list.missing;
    if (!list.warning.empty()) event["warning"] = list.warning;
    event["edges"] = Json::array();
    for (const PathEdge& e : list.edges) {
      event["edges"].push_back({{"slot", e.slot}, {"x1", e.x1}, {"y1", e.y1}, {"x2", e.x2}, {"y2", e.y2}});
    }
    Write(event);
  }

  void RunSummary(int64_t t, int line, int64_t calls, const std::vector<QuietOrder>& orders) override {
    Json event = Head(t, line, "run");
    event["calls"] = calls;
    event["orders"] = Json::array();
    for (const QuietOrder& o : orders) {
      Json entry = {{"count", o.count},
                    {"framed", Cp1252ToUtf8Text(o.order.framed)},
                    {"commands", orders::CommandsAsJson(o.order.commands)},
                    {"text", orders::Describe(o.order)},
                    {"tooltips", Json::array()}};
      if (!o.rules.empty()) {
        entry["rules"] = Json::array();
        for (const RuleCount& r : o.rules) {
          entry["rules"].push_back({{"count", r.count}, {"rule", r.rule}, {"reason", r.reason}});
        }
      }
      for (const auto& [text, count] : o.tooltips) {
        Json tooltip = {{"count", count}};
        tooltip.update(TooltipJson(text));
        entry["tooltips"].push_back(std::move(tooltip));
      }
      event["orders"].push_back(std::move(entry));
    }
    Write(event);
  }

  void Summary(int64_t t, const SessionSummary& s) override {
    Json event = Head(t, 0, "summary");
    event["calls"] = s.calls;
    event["orders"] = s.orders;
    event["commands"] = Json::object();
    for (const auto& [kind, count] : s.commands) event["commands"][orders::KindName(kind)] = count;
    if (s.tooltips_seen) {
      event["spells"] = Json::object();
      for (const auto& [spell, count] : s.spells) event["spells"][Cp1252ToUtf8Text(spell)] = count;
    } else {
      event["spells"] = nullptr;  // not seen: the session turned the tooltips off
    }
    event["fights"] = s.fights;
    event["combat_ms"] = s.combat_ms;
    event["boxes"] = s.boxes;
    Write(event);
  }

  void Line(int64_t t, int line, const std::string& label, const std::vector<int32_t>& colours) override {
    if (!verbose_) return;
    Json event = Head(t, line, "line");
    event["record"] = label;
    // Colours go out as plain integers here, not as the hex digits of the text form.
    event["colours"] = colours;
    Write(event);
  }

 private:
  static Json Head(int64_t t, int line, const std::string& what) {
    Json event = {{"event", what}, {"t_ms", t}};
    if (line > 0) event["line"] = line;
    return event;
  }
  void Write(const Json& event) { out_ << cli::DumpLine(event) << "\n" << std::flush; }

  std::ostream& out_;
  bool verbose_;
};

}  // namespace

// "14 Recherche Loot" has its space at index 2 and 17 bytes in all; 17 - 2 - 1 = 14 matches the
// prefix, so the prefix goes. Pass the raw Windows-1252 text: after conversion to UTF-8 an
// accented letter takes two bytes and the lengths would no longer agree.
std::string TooltipMessage(const std::string& text) {
  const std::string message = WithoutTrailingSpaces(text);
  const std::size_t space = message.find(' ');
  // A prefix has one to four digits; the upper bound also keeps the number below small.
  if (space == std::string::npos || space == 0 || space > 4) return message;
  std::size_t length = 0;
  for (std::size_t i = 0; i < space; ++i) {
    if (message[i] < '0' || message[i] > '9') return message;
    length = length * 10 + static_cast<std::size_t>(message[i] - '0');
  }
  // Only a prefix that gives the length of what follows is the library's.
  if (length != message.size() - space - 1) return message;
  return message.substr(space + 1);
}

// 3723004 gives "1:02:03.004". Hours are not wrapped at 24 and simply grow wider; the summary uses
// this for durations as well as for points in time.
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
