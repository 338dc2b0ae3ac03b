// Params.ini as start-up reads it, and the files and directory its settings name.

#include "check/Checks.h"
#include "pellam/Cp1252Text.h"
#include "pellam/Files.h"
#include "platform/FileNames.h"
#include "support/Text.h"

namespace pellam::check {
namespace {

// QuoteLine works on the library's bytes, so the conversion to UTF-8 comes after it.
std::string Quoted(std::string_view cp1252) { return "\"" + cli::Cp1252ToUtf8Text(QuoteLine(cp1252)) + "\""; }

// What the library does without the key.
std::string WithoutKey(const Setup& setup, const SettingKey& missing) {
  // The consequence depends on whether the section exists: a key missing from a present section
  // reads as "-", and one from an absent section as an empty text. The radix has one outcome for
  // both, and the last return serves TraceRep.
  const bool section = setup.ini().HasSection(missing.section);
  if (missing.key == kSaveFileKey.key) {
    return std::string("no table of game texts is loaded (the library looks for a file named ") +
           (section ? "\"-\")" : "by an empty text)");
  }
  if (missing.key == kRadixKey.key) return "the radix reads as 0 and no information line decodes";
  return section ? "every file the library names by it starts with \"-\": -Trace.txt, -ManaCooldowns.txt, ..."
                 : "the library takes the current directory for its files";
}

// "NUL byte at character 3", "'?' at character 5".
std::string FaultText(const NameFault& fault) {
  // Where char is signed, a byte above 127 would be negative and pass for a control character in
  // the test below; the cast prevents that.
  const auto code = static_cast<unsigned char>(fault.byte);
  // Positions count from 0 and the message from 1, so position 2 reads "at character 3".
  const std::string where = " at character " + std::to_string(fault.position + 1);
  if (code == 0) return "a NUL byte" + where;
  if (code < 32) return "the control character " + std::to_string(code) + where;
  if (fault.byte == ':') return "':' elsewhere than after a drive letter" + where;
  return "'" + std::string(1, fault.byte) + "'" + where;
}

class ParamsChecker {
 public:
  ParamsChecker(Setup& setup, Findings& out) : setup_(setup), out_(out) {}

  void Run() {
    // The settings were already read with the setup; most of this method only words the reader's
    // findings, and TraceRepShape alone looks at the disk.
    const SettingsFindings& found = setup_.read().findings;
    for (const SettingKey& missing : found.missing_keys) MissingKey(missing);
    if (found.radix_not_a_number) {
      Add(Severity::kError, setup_.LineOf(kRadixKey), "radix-not-a-number",
          "BaseColorNumber " + Quoted(*found.radix_not_a_number) +
              " is not a whole number: the radix reads as 0 and no information line decodes",
          "write the add-on's radix, such as BaseColorNumber=86");
    }
    if (found.radix_out_of_range) {
      Add(Severity::kError, setup_.LineOf(kRadixKey), "radix-out-of-range",
          "BaseColorNumber " + std::to_string(setup_.read().settings.BaseColorNumber) + " is outside " +
              std::to_string(kMinRadix) + " to " + std::to_string(kMaxRadix) +
              ", the radixes an add-on can draw: the information lines cannot decode",
          "write the add-on's radix, such as BaseColorNumber=86");
    }
    for (const UnusablePathSetting& bad : found.unusable_paths) {
      // The reader names only the key, so the section is put back here to find the line in
      // Params.ini.
      const SettingKey key{"Path", bad.key};
      Add(Severity::kError, setup_.LineOf(key), "unusable-path",
          bad.key + " holds " + FaultText(bad.fault) + ", which no file name may hold: the library reads no file " +
              (bad.key == kTraceRepKey.key ? "and writes no log by it" : "by it"),
          "correct the path");
    }
    TraceRepShape();
  }

 private:
  void Add(Severity severity, int32_t line, const char* code, std::string message, std::string fix) {
    out_.push_back(Finding{severity, setup_.params_file(), line, code, std::move(message), std::move(fix)});
  }

  void MissingKey(const SettingKey& missing) {
    const std::string section = "[" + std::string(missing.section) + "]";
    const TIniSection* last = setup_.ini().LastSection(missing.section);
    std::string where = setup_.ini().HasSection(missing.section) ? "" : " (there is no " + section + " section)";
    int32_t line = 0;
    if (last != nullptr) {
      line = static_cast<int32_t>(last->line);
      // With two sections of one name, the last decides.
      int count = 0;
      // Section names are compared in lower case. For two sections named Path, the count is 2 and
      // the message says that the last one decides, since a key present in the first does not
      // help.
      for (const TIniSection& s : setup_.ini().sections()) count += s.name == LowerAscii(missing.section) ? 1 : 0;
      if (count > 1) where = " (of the " + std::to_string(count) + " " + section + " sections, the last one decides)";
    }
    Add(Severity::kError, line, "missing-key",
        std::string(missing.key) + " is missing from " + section + where + ": " + WithoutKey(setup_, missing),
        "add " + std::string(missing.key) + "=... under " + section);
  }

  // TraceRep is a prefix joined to each file name as it is.
  void TraceRepShape() {
    const Settings& s = setup_.read().settings;
    if (!s.trace_rep_usable || !setup_.ini().FindKey(kTraceRepKey.section, kTraceRepKey.key)) return;
    const int32_t line = setup_.LineOf(kTraceRepKey);
    if (!s.TraceRep.empty() && !EndsWithSeparator(s.TraceRep)) {
      Add(Severity::kWarning, line, "trace-rep-separator",
          "TraceRep " + Quoted(s.TraceRep) + " does not end with a path separator: file names are joined to it " +
              "as they are, so the library uses " + cli::Cp1252ToUtf8Text(s.TraceRep) + "Trace.txt, " +
              cli::Cp1252ToUtf8Text(s.TraceRep) + "ManaCooldowns.txt, ...",
#ifdef _WIN32
          "end it with \\ or /, or leave it empty for the current directory"
#else
          "end it with /, or leave it empty for the current directory"
#endif
      );
    }
    // The directory the prefix leads into: up to its last separator.
    const std::string prefix = setup_.trace_prefix();
    std::size_t cut = prefix.size();
    while (cut > 0 && !EndsWithSeparator(std::string_view(prefix).substr(0, cut))) --cut;
    const std::string directory = cut == 0 ? "." : prefix.substr(0, cut);
    if (!cli::IsDirectory(directory)) {
      Add(Severity::kError, line, "no-directory",
          "TraceRep leads into " + directory + ", which is not a directory: the logs cannot be written, and " +
              "ManaCooldowns.txt and the path files are not found",
          "create the directory, or correct TraceRep");
      return;
    }
    for (const char* log : {"Trace.txt", "Trace2.txt", "Mess.txt"}) {
      const std::string path = setup_.TraceRepFile(log);
      if (cli::Exists(path) && !setup_.platform().FileExists(path)) {
        Add(Severity::kError, line, "not-a-file",
            "the log " + path + " is not a regular file: the library does not write it",
            "remove or rename what holds the name");
      }
    }
  }

  Setup& setup_;
  Findings& out_;
};

}  // namespace

std::optional<std::vector<std::string>> ReadNamedFile(Setup& setup, const std::string& path, const SettingKey& setting,
                                                      const std::string& what, Findings& out) {
  const int32_t line = setup.LineOf(setting);
  auto add = [&](const char* code, std::string message, std::string fix) {
    out.push_back(Finding{Severity::kError, setup.params_file(), line, code, std::move(message), std::move(fix)});
  };
  const std::string by = std::string(setting.key) + " names " + path;
  if (!setup.platform().FileExists(path)) {
    if (cli::Exists(path)) {
      add("not-a-file", by + ", which is not a regular file: " + what, "name the file itself");
    } else {
      add("file-missing", by + ", which does not exist: " + what,
          setting.key == kTraceRepKey.key ? "put the file there, or correct TraceRep" : "correct the path");
    }
    return std::nullopt;
  }
  auto lines = ReadLines(setup.platform(), path);
  if (!lines) {
    add("file-unreadable", by + ", which cannot be read (" + lines.error() + "): " + what, "");
    return std::nullopt;
  }
  setup.NoteRead(path);
  return std::move(*lines);
}

void CheckParams(Setup& setup, Findings& out) {
  CheckSavedAsUtf8(setup.params_file(), setup.params_lines(), Severity::kWarning, "the library reads",
                   "a name with accents names another file", out);
  ParamsChecker(setup, out).Run();
}

}  // namespace pellam::check
