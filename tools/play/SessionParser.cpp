// The session script: one step or directive per line.
//
//   # a comment
//   title Warlock fighting in Durotar
//   file ManaCooldowns.txt ManaCooldowns.txt        (copied byte for byte)
//   file Notes.txt <<END ... END                      (inline, written as Windows-1252)
//   strings ... end                                   (the add-on save file, one text a line)
//   player name=Grokmar hp=310 combat=1 target="Sanglier"
//   wait 1.2s
//   ordre
//
// Directives come before the first step. Record steps are written as named
// fields; see RecordFields.cpp for the fields of each record.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>

#include "encoder/Encoder.h"
#include "pellam/Cp1252Text.h"
#include "pellam/Nearest.h"
#include "platform/Platform.h"
#include "play/RecordFields.h"
#include "play/Session.h"
#include "play/Texts.h"
#include "support/IniManager.h"
#include "support/Messenger.h"

namespace pellam::play {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDirectives[] = {"title", "file", "strings", "tooltips"};
constexpr std::string_view kSteps[] = {"colors",   "colours", "digits",  "ordre", "run",  "tooltip", "wait",
                                       "register", "save",    "restart", "say",   "show", "edges"};

// One blank-separated piece of a line, with quotes removed and byte escapes already expanded.
struct Token {
  std::string key;    // for key=value; empty for a bare word
  std::string value;  // the word, or the value (unquoted)
  // True when some part of the word stood in quotes. File() relies on it to tell the block marker
  // <<END from a quoted path that begins with the same characters.
  bool quoted = false;
};

class LineParser {
 public:
  LineParser(const std::string& file, int line) : file_(file), line_(line) {}

  // A fault named by the field, or by the step or directive keyword when the
  // fault is the step's own.
  [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
    throw ScriptError(file_, line_, field, message,
                      IsDirective(field) ? "directive"
                      : IsStep(field)    ? "step"
                                         : "field");
  }

  static bool IsDirective(std::string_view keyword) {
    return std::ranges::find(kDirectives, keyword) != std::end(kDirectives);
  }
  static bool IsStep(std::string_view keyword) { return std::ranges::find(kSteps, keyword) != std::end(kSteps); }

  // Byte escapes of a value: \xHH, nothing else.
  std::string Expand(const std::string& field, const std::string& text) const {
    // The check comes before the expansion so that the message can quote the escape as it was
    // written.
    if (const std::string bad = FindBadByteEscape(text); !bad.empty()) {
      Fail(field, "\"" + bad + "\" is no byte escape: write \\x and two hex digits, as \\xC2\\xA0");
    }
    return ExpandByteEscapes(text);
  }

  // Quotes may open anywhere in a word and hide blanks from the split, so target="Le Sanglier"
  // hp=310 gives two tokens: target with the value Le Sanglier (quoted), and hp with 310. An empty
  // pair of quotes still gives a token, with an empty value.
  std::vector<Token> Tokens(const std::string& text) const {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (true) {
      while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
      if (i >= text.size()) break;
      Token t;
      std::string word;
      bool in_key = true;
      while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
        const char c = text[i];
        // Only the first '=' outside quotes ends the name: a=b=c has the key a and the value b=c.
        // Once a quoted part has been read, '=' is an ordinary character, so "a"=b is the bare
        // word a=b.
        if (c == '=' && in_key && !t.quoted) {
          t.key = word;
          word.clear();
          in_key = false;
          ++i;
          if (t.key.empty()) Fail("", "a field needs a name before '='");
        } else if (c == '"') {
          ++i;
          bool closed = false;
          while (i < text.size()) {
            if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
              word.push_back(text[i + 1]);
              i += 2;
            } else if (text[i] == '"') {
              closed = true;
              ++i;
              break;
            } else {
              word.push_back(text[i++]);
            }
          }
          if (!closed) Fail(t.key, "a quoted value is not closed");
          t.quoted = true;
        } else {
          word.push_back(c);
          ++i;
        }
      }
      // A bare word has no field name, so a bad escape in it is reported under the word itself.
      t.value = Expand(t.key.empty() ? word : t.key, word);
      tokens.push_back(t);
    }
    return tokens;
  }

 private:
  const std::string& file_;
  int line_;
};

// "1200", "1200ms", "1.5s", "2m", "1h": milliseconds, in whole-number
// arithmetic so that 0.3s is 300 ms exactly.
int64_t ParseDuration(const LineParser& p, const std::string& field, const std::string& text) {
  std::size_t end = 0;
  while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.')) ++end;
  const std::string number = text.substr(0, end);
  const std::string unit = text.substr(end);
  // Stays 0 for a unit that is not known, which the check below turns into a fault.
  int64_t scale = 0;
  if (unit.empty() || unit == "ms") {
    scale = 1;
  } else if (unit == "s") {
    scale = 1000;
  } else if (unit == "m" || unit == "min") {
    scale = 60000;
  } else if (unit == "h") {
    scale = 3600000;
  }
  const std::size_t dot = number.find('.');
  const std::string whole = number.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? "" : number.substr(dot + 1);
  // One side of the dot may be empty (".5s", "5.s") but not both, and a second dot ends up in the
  // fraction, where it is refused. Nine digits a side keep the products within 64 bits: 999999999
  // * 3600000 is about 3.6e15.
  if (scale == 0 || (whole.empty() && fraction.empty()) || fraction.find('.') != std::string::npos ||
      whole.size() > 9 || fraction.size() > 9) {
    p.Fail(field, "\"" + text + "\" is not a duration (1200, 1200ms, 1.5s, 2m, 1h)");
  }
  int64_t ms = 0;
  for (const char c : whole) ms = ms * 10 + (c - '0');
  ms *= scale;
  int64_t numerator = 0, denominator = 1;
  for (const char c : fraction) {
    numerator = numerator * 10 + (c - '0');
    denominator *= 10;
  }
  // The fraction is kept as numerator over denominator and must divide out exactly. For 1.5s that
  // is 5 * 1000 / 10 = 500, added to 1000 for 1500 ms; 0.0005s leaves 5000 % 10000 and is refused.
  if ((numerator * scale) % denominator != 0) {
    p.Fail(field, "\"" + text + "\" is not a whole number of milliseconds");
  }
  ms += numerator * scale / denominator;
  if (ms > int64_t{100} * 3600000) p.Fail(field, "\"" + text + "\" is longer than 100 hours");
  return ms;
}

// Reads an unsigned decimal or 0x number from 0 to `max`; a sign is refused like any other
// character that is no digit. Callers narrow the result to 32 bits, so `max` must fit there.
int64_t ParseInteger(const LineParser& p, const std::string& field, const std::string& text, int64_t max) {
  int64_t value = 0;
  bool ok = !text.empty();
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // Ten characters are 0x and eight digits, which cannot overflow the 64-bit sum. A digit that
    // fails still changes `value`, but `ok` is then false and the value is never returned.
    ok = text.size() <= 10;
    for (std::size_t i = 2; ok && i < text.size(); ++i) {
      const char c = text[i];
      int d = -1;
      if (c >= '0' && c <= '9') d = c - '0';
      if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      if (d < 0) ok = false;
      value = value * 16 + d;
    }
  } else {
    // Twelve decimal digits also fit easily. A lone "0x" is too short for the branch above and
    // fails here on its x.
    ok = ok && text.size() <= 12;
    for (std::size_t i = 0; ok && i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') ok = false;
      value = value * 10 + (text[i] - '0');
    }
  }
  if (!ok) p.Fail(field, "\"" + text + "\" is not a whole number");
  if (value > max) p.Fail(field, text + " is above " + std::to_string(max));
  return value;
}

bool PlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // A NUL ends a name for the system: "Par\0ams.ini" would be written as "Par".
  return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string::npos;
}

class Parser {
 public:
  Parser(std::string path, const std::string& text) : path_(std::move(path)), lines_(SplitLines(text)) {
    session_.path = path_;
    base_ = cli::PathOf(path_).parent_path();
  }

  Session Parse() {
    CheckUtf8();
    for (index_ = 0; index_ < lines_.size(); ++index_) {
      const int line = static_cast<int>(index_) + 1;
      std::string text = lines_[index_];
      const std::size_t first = text.find_first_not_of(" \t");
      if (first == std::string::npos || text[first] == '#') continue;
      text = text.substr(first);
      const LineParser p(path_, line);
      const std::size_t space = text.find_first_of(" \t");
      const std::string keyword = text.substr(0, space);
      // Blanks after the keyword alone leave no argument: "ordre " is "ordre".
      const std::size_t argument = space == std::string::npos ? space : text.find_first_not_of(" \t", space);
      const std::string rest = argument == std::string::npos ? "" : text.substr(argument);
      if (Directive(p, line, keyword, rest)) continue;
      ParseStep(p, line, keyword, rest);
    }
    if (!ready_) Prepare(static_cast<int>(lines_.size()));
    const std::vector<std::string>& record_warnings = builder_->warnings();
    session_.warnings.insert(session_.warnings.end(), record_warnings.begin(), record_warnings.end());
    return std::move(session_);
  }

 private:
  // A script is UTF-8; a Latin-1 or Windows-1252 file is named as such, once,
  // rather than fault by fault.
  void CheckUtf8() const {
    if (const auto bad = cli::FirstNotUtf8(lines_)) throw ScriptError(path_, bad->line, "", cli::NotUtf8Message(*bad));
  }

  bool Directive(const LineParser& p, int line, const std::string& keyword, const std::string& rest) {
    if (!LineParser::IsDirective(keyword)) return false;
    // The first step has fixed the radix, the text table and the builder, so a file or text given
    // later would not reach them.
    if (ready_) p.Fail(keyword, "directives come before the first step");
    if (keyword == "title") {
      session_.title = rest;
    } else if (keyword == "tooltips") {
      if (rest != "on" && rest != "off") p.Fail("tooltips", "on or off");
      session_.auto_tooltip = rest == "on";
    } else if (keyword == "strings") {
      if (!rest.empty()) p.Fail("strings", "the texts follow on the next lines, up to a line 'end'");
      strings_line_ = line;
      std::vector<std::string> texts = Block(p, "end", true);
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const int text_line = line + 1 + static_cast<int>(i);
        // Escapes are expanded first and so stand for UTF-8 bytes: \xC2\xA0 becomes a no-break
        // space, which is the single byte A0 in Windows-1252.
        const auto bytes = Utf8ToCp1252(LineParser(path_, text_line).Expand("strings", texts[i]));
        if (!bytes) throw ScriptError(path_, text_line, "strings", "a character outside Windows-1252");
        if (bytes->find('"') != std::string::npos) {
          throw ScriptError(path_, text_line, "strings", "a game text cannot hold a double quote");
        }
        // A second 'strings' block adds to the same list, while strings_line_ keeps the line of
        // the latest one.
        strings_.push_back(*bytes);
      }
      have_strings_ = true;
    } else {
      File(p, line, rest);
    }
    return true;
  }

  // The lines up to one that reads `end` (blanks around it aside), trimmed
  // or as written; the index moves past it.
  std::vector<std::string> Block(const LineParser& p, const std::string& end, bool trim) {
    std::vector<std::string> out;
    for (std::size_t i = index_ + 1; i < lines_.size(); ++i) {
      std::string l = lines_[i];
      const std::size_t b = l.find_first_not_of(" \t");
      const std::size_t e = l.find_last_not_of(" \t");
      const std::string trimmed = b == std::string::npos ? "" : l.substr(b, e - b + 1);
      // The end line is compared without its outer blanks even when the block keeps its lines as
      // written, so an indented END also closes it.
      if (trimmed == end) {
        // The index stops on the end line itself; the loop in Parse then steps over it.
        index_ = i;
        return out;
      }
      out.push_back(trim ? trimmed : l);
    }
    p.Fail("", "no line '" + end + "' ends the block");
  }

  void File(const LineParser& p, int line, const std::string& rest) {
    const std::vector<Token> t = p.Tokens(rest);
    if (t.size() < 2) p.Fail("file", "file NAME PATH [utf8], or file NAME <<END");
    const std::string name = t[0].value;
    if (!PlainFileName(name))
      p.Fail("file", "\"" + name + "\" is not a plain file name (the file goes into the scratch directory)");
    for (const auto& f : session_.files) {
      if (f.name == name) p.Fail("file", name + " is given twice (line " + std::to_string(f.line) + ")");
    }
    SessionFile f;
    f.name = name;
    f.line = line;
    if (t[1].value.rfind("<<", 0) == 0 && !t[1].quoted) {
      const std::string end = t[1].value.substr(2);
      if (end.empty() || t.size() > 2) p.Fail("file", "file NAME <<END, then the lines, then END");
      const std::vector<std::string> body = Block(p, end, false);
      std::vector<std::string> converted;
      for (std::size_t i = 0; i < body.size(); ++i) {
        const auto bytes = Utf8ToCp1252(body[i]);
        if (!bytes) throw ScriptError(path_, line + 1 + static_cast<int>(i), name, "a character outside Windows-1252");
        converted.push_back(*bytes);
      }
      f.bytes = JoinCrLf(converted);  // Windows-1252 lines, each ended by CR LF
      f.body_line = line + 1;
    } else {
      if (t.size() > 3 || (t.size() == 3 && t[2].value != "utf8")) p.Fail("file", "file NAME PATH [utf8]");
      // The system would read the path only up to a NUL: another file.
      if (t[1].value.find('\0') != std::string::npos) p.Fail("file", "a PATH cannot hold a NUL byte");
      // A relative PATH starts at the session file's directory.
      const std::string source = cli::NameOf(base_ / cli::PathOf(t[1].value));
      std::string reason;
      std::optional<std::string> read = ReadFileBytes(source, &reason);
      if (!read) {
        p.Fail("file", cli::CannotRead(source, reason) + "; a relative PATH starts at the session file's directory");
      }
      f.bytes = std::move(*read);
      if (t.size() == 2 && cli::LooksLikeUtf8(SplitLines(f.bytes))) {
        // Copied byte for byte, a UTF-8 file's accented texts reach the library as other characters.
        session_.warnings.push_back(path_ + ":" + std::to_string(line) + ": directive 'file': " + source +
                                    ": this file looks like UTF-8, the library reads Windows-1252 (add 'utf8' to "
                                    "convert it)");
      }
      if (t.size() == 3) {
        const auto bytes = Utf8ToCp1252(f.bytes);
        if (!bytes) {
          const auto bad = cli::FirstNotUtf8(SplitLines(f.bytes));
          p.Fail("file", cli::ResolvedPath(source) + ": " +
                             (bad ? "line " + std::to_string(bad->line) + ": " + cli::NotUtf8Message(*bad) +
                                        "; without 'utf8' it is copied byte for byte"
                                  : "holds a character that Windows-1252 lacks"));
        }
        f.bytes = *bytes;
      }
    }
    session_.files.push_back(std::move(f));
  }

  // The pointer leads into session_.files and holds only until a file is added to or inserted in
  // that vector.
  SessionFile* FindFile(const std::string& name) {
    for (auto& f : session_.files) {
      if (f.name == name) return &f;
    }
    return nullptr;
  }

  // Once the directives are read: the Params.ini the library will read, its
  // radix, and the table of game texts the records are written against.
  void Prepare(int line) {
    ready_ = true;
    SessionFile* params = FindFile("Params.ini");
    if (!params) {
      SessionFile f;
      f.name = "Params.ini";
      f.bytes = "[Path]\r\nAddonSaveFile=SavedVariables.lua\r\nTraceRep=./\r\n[Graph]\r\nBaseColorNumber=86\r\n";
      session_.files.insert(session_.files.begin(), f);
      params = &session_.files.front();
    }
    const int params_line = params->line;
    TIniManager ini(SplitLines(params->bytes));
    TMessenger messenger;
    const std::string radix_text = ini.GetString("Graph", "BaseColorNumber");
    const auto radix = ini.GetInt("Graph", "BaseColorNumber", messenger);
    if (!ini.HasSection("Graph") || radix_text == "-" || !radix || *radix < 2 || *radix > 86) {
      throw ScriptError(path_, params_line ? params_line : line, "BaseColorNumber",
                        "Params.ini needs [Graph] BaseColorNumber, a radix of 2 to 86");
    }
    session_.radix = *radix;
    FindOutsideSettings(ini, *params);

    std::string save = ini.GetString("Path", "AddonSaveFile");
    if (save.rfind("./", 0) == 0 || save.rfind(".\\", 0) == 0) save = save.substr(2);
    // The name of the file the library opens by it, as the tools name files.
    const std::string save_name = cli::NameFromLibrary(save);
    if (have_strings_) {
      if (!PlainFileName(save)) {
        throw ScriptError(path_, strings_line_, "AddonSaveFile",
                          "a 'strings' block needs Params.ini's AddonSaveFile to be a plain file name, not \"" + save +
                              "\"");
      }
      if (FindFile(save_name)) {
        throw ScriptError(path_, strings_line_, "strings", "the save file " + save + " is also given by 'file'");
      }
      SessionFile f;
      f.name = save_name;
      f.line = strings_line_;
      f.bytes = SaveFileFromEntries(strings_);
      session_.files.push_back(f);
    }
    if (const SessionFile* f = FindFile(save_name)) {
      texts_ = TextTable::FromSaveFile(f->bytes);
    } else if (cli::PathOf(save_name).is_absolute()) {
      if (const auto bytes = ReadFileBytes(save_name)) texts_ = TextTable::FromSaveFile(*bytes);
    }
    start_texts_ = texts_;
    builder_ = std::make_unique<RecordBuilder>(path_, session_.radix);
  }

  // TraceRep and AddonSaveFile that lead out of the scratch directory.
  void FindOutsideSettings(const TIniManager& ini, const SessionFile& params) {
    for (const auto& [key, prefix] : {std::pair{"TraceRep", true}, std::pair{"AddonSaveFile", false}}) {
      const TIniKey* found = ini.FindKey("Path", key);
      if (found == nullptr || !LeavesDirectory(found->value, prefix)) continue;
      OutsideSetting o;
      o.key = key;
      o.value = found->value;
      const int key_line = static_cast<int>(found->line);
      if (params.body_line > 0) {
        o.line = params.body_line + key_line - 1;
      } else {
        o.line = params.line;
        o.params_line = key_line;
      }
      session_.outside_scratch.push_back(std::move(o));
    }
  }

  void Add(pellam::play::Step step) { session_.steps.push_back(std::move(step)); }

  // The session's Ordre calls so far; a step that takes them past the limit
  // is a fault, found before anything runs.
  void CountCalls(const LineParser& p, const std::string& keyword, int64_t calls) {
    calls_ += calls;
    if (calls_ <= kMaxOrdreCalls) return;
    p.Fail(keyword, "the session makes " + std::to_string(calls_) + " Ordre calls up to this step, more than the " +
                        std::to_string(kMaxOrdreCalls) + " a session may make: play a shorter run, or " +
                        "call less often ('every')");
  }

  void ParseStep(const LineParser& p, int line, const std::string& keyword, const std::string& rest) {
    if (!ready_) Prepare(line);
    const std::vector<Token> tokens = keyword == "say" ? std::vector<Token>{} : p.Tokens(rest);
    pellam::play::Step s;
    s.line = line;
    s.label = keyword;
    auto no_arguments = [&] {
      if (!tokens.empty()) p.Fail(keyword, "'" + keyword + "' takes no argument");
    };

    if (RecordBuilder::IsRecordKeyword(keyword)) {
      std::vector<FieldValue> fields;
      for (const auto& t : tokens) {
        if (t.key.empty()) p.Fail(t.value, "fields are written name=value");
        fields.push_back({t.key, t.value});
      }
      for (const BuiltLine& b : builder_->Build(line, keyword, fields, texts_)) {
        pellam::play::Step l = s;
        l.kind = Step::kLine;
        l.type = b.type;
        l.payload = b.payload;
        l.line_id = b.line_id;
        l.state = b.state;
        Add(std::move(l));
      }
      return;
    }
    if (keyword == "colors" || keyword == "colours" || keyword == "digits") {
      if (tokens.empty()) p.Fail(keyword, "the values follow the keyword");
      std::vector<int32_t> values;
      for (const auto& t : tokens) {
        if (!t.key.empty()) p.Fail(t.key, "the values are plain numbers");
        const bool colour = keyword != "digits";
        values.push_back(static_cast<int32_t>(ParseInteger(p, keyword, t.value, colour ? 0xFFFFFF : 85)));
      }
      s.kind = Step::kLine;
      s.raw = true;
      s.colours = keyword == "digits" ? encoder::DigitsToColours(values) : values;
      Add(std::move(s));
      return;
    }
    if (keyword == "ordre" || keyword == "tooltip" || keyword == "register" || keyword == "save" ||
        keyword == "restart") {
      no_arguments();
      s.kind = keyword == "ordre"      ? Step::kOrdre
               : keyword == "tooltip"  ? Step::kTooltip
               : keyword == "register" ? Step::kRegister
               : keyword == "save"     ? Step::kSave
                                       : Step::kRestart;
      if (s.kind == Step::kRestart) {
        texts_ = start_texts_;
        builder_->ForgetCreatures();
      }
      if (s.kind == Step::kOrdre) CountCalls(p, keyword, 1);
      Add(std::move(s));
      return;
    }
    if (keyword == "wait") {
      if (tokens.size() != 1 || !tokens[0].key.empty()) p.Fail("wait", "wait DURATION (1200, 1.5s, 2m, 1h)");
      s.kind = Step::kWait;
      s.ms = ParseDuration(p, "wait", tokens[0].value);
      Add(std::move(s));
      return;
    }
    if (keyword == "run") {
      std::vector<Token> args = tokens;
      if (!args.empty() && args.back().key.empty() && args.back().value == "quiet") {
        s.quiet = true;
        args.pop_back();
      }
      const bool shape = (args.size() == 1 || (args.size() == 3 && args[1].value == "every")) && args[0].key.empty();
      if (!shape) p.Fail("run", "run DURATION [every DURATION] [quiet]");
      s.kind = Step::kRun;
      s.ms = ParseDuration(p, "run", args[0].value);
      s.every_ms = args.size() == 3 ? ParseDuration(p, "every", args[2].value) : 1200;
      if (s.every_ms <= 0) p.Fail("every", "the period must be longer than 0");
      CountCalls(p, "run", s.ms / s.every_ms);
      Add(std::move(s));
      return;
    }
    if (keyword == "say") {
      s.kind = Step::kSay;
      s.text = rest;
      Add(std::move(s));
      return;
    }
    if (keyword == "show") {
      if (tokens.empty() || tokens.size() > 2) p.Fail("show", "show FILE [LINES]");
      if (!PlainFileName(tokens[0].value))
        p.Fail("show", "\"" + tokens[0].value + "\" is not a file of the scratch directory");
      s.kind = Step::kShow;
      s.text = tokens[0].value;
      s.count = tokens.size() == 2 ? static_cast<int32_t>(ParseInteger(p, "show", tokens[1].value, 100000)) : 0;
      Add(std::move(s));
      return;
    }
    if (keyword == "edges") {
      if (tokens.size() != 1 || !tokens[0].key.empty()) p.Fail("edges", "edges FILE");
      if (!PlainFileName(tokens[0].value))
        p.Fail("edges", "\"" + tokens[0].value + "\" is not a file of the scratch directory");
      s.kind = Step::kEdges;
      s.text = tokens[0].value;
      Add(std::move(s));
      return;
    }
    std::vector<std::string_view> words(RecordBuilder::Keywords().begin(), RecordBuilder::Keywords().end());
    words.insert(words.end(), std::begin(kSteps), std::end(kSteps));
    words.insert(words.end(), std::begin(kDirectives), std::end(kDirectives));
    const std::string near = cli::NearestName(keyword, words);
    throw ScriptError(path_, line, keyword,
                      "unknown step '" + keyword + "'" + (near.empty() ? "" : "; did you mean '" + near + "'?") +
                          " (records: profile player target pet party auras inventory bindings chunk filler; "
                          "steps: colors digits ordre run tooltip wait register save restart say show edges)",
                      "");
  }

  std::string path_;
  fs::path base_;
  std::vector<std::string> lines_;
  std::size_t index_ = 0;
  Session session_;
  bool ready_ = false;
  bool have_strings_ = false;
  int strings_line_ = 0;
  std::vector<std::string> strings_;
  TextTable texts_;
  TextTable start_texts_;
  std::unique_ptr<RecordBuilder> builder_;
  int64_t calls_ = 0;
};

}  // namespace

bool LeavesDirectory(std::string_view path, bool prefix) {
  if (path.empty()) return false;
  if (path[0] == '/' || path[0] == '\\') return true;  // the root, or another machine
  const auto letter = static_cast<unsigned char>(path[0]);
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(letter)) return true;  // a drive
  // Down and up the directories, both separators counted (the session may be
  // played on Windows); the part after the last separator of a prefix is the
  // start of a file name.
  int depth = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos && prefix) return false;
    const std::string_view part = path.substr(start, end == std::string_view::npos ? end : end - start);
    if (part == "..") {
      if (--depth < 0) return true;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
    if (end == std::string_view::npos) return false;
    start = end + 1;
  }
}

void CheckInsideScratch(const Session& session) {
  if (session.outside_scratch.empty()) return;
  const OutsideSetting& o = session.outside_scratch.front();
  const bool trace = o.key == "TraceRep";
  throw ScriptError(session.path, o.line, o.key,
                    "\"" + Cp1252ToUtf8Text(o.value) + "\"" +
                        (o.params_line > 0 ? " (line " + std::to_string(o.params_line) + " of Params.ini)" : "") +
                        " leads out of the scratch directory: the library would " +
                        (trace ? "write its logs and path files there" : "read its save file there") +
                        "; keep it inside (" + (trace ? "TraceRep=./" : "a plain file name") +
                        "), or play with --allow-outside-scratch if that is meant");
}

Session ParseSession(const std::string& path, const std::string& text) {
  return Parser(path, std::string(cli::WithoutByteOrderMark(text))).Parse();
}

Session ParseSessionFile(const std::string& path) {
  std::string reason;
  const std::optional<std::string> text = ReadFileBytes(path, &reason);
  if (!text) throw ScriptError(path, 0, "", "no session: " + cli::CannotRead(path, reason));
  return ParseSession(path, *text);
}

}  // namespace pellam::play
