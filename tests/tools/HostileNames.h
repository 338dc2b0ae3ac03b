#pragma once
// File names and texts nobody on the team would write, for the tables that
// drive each tool's outputs with them, and what every output must keep up
// under them: a text output stays one line per line, in UTF-8, with no byte
// that steers a terminal; an SVG picture stays well-formed XML (checked by
// expat, as strict as a browser's SVG parser).
#include <expat.h>

#include <string>
#include <vector>

namespace pellam::testing {

struct HostileName {
  const char* what;
  std::string name;   // a file name, as the system takes it
  std::string shown;  // how a text output shows it
};

// Folders whose path would end a script element in a page.
inline constexpr const char* kScriptEndFolder = "x</script><script>y=2</script>";

// A word with a NUL byte inside, as a file's line may hold it (no file name
// can): a C string ends there, and a message quoting it must not.
inline const std::string kNulWord("bo\0gus", 6);
inline const std::string kNulWordShown = "bo\\x00gus";

inline std::vector<HostileName> HostileNames() {
  return {
      {"terminal escapes", "erase\x1b[2J\x1b[1A.txt", "erase\\x1b[2J\\x1b[1A.txt"},
      {"bell and line breaks", "bell\a\rtwo\nlines.txt", "bell\\x07\\x0dtwo\\x0alines.txt"},
      {"Windows-1252, not UTF-8", "\xE9t\xE9.txt", "\\xe9t\\xe9.txt"},
      // A file name holds no '/': "</script>" comes in the folders' names (kScriptEndFolder).
      {"markup", "<script>x=1<!--&amp;\"'.txt", "<script>x=1<!--&amp;\"'.txt"},
      {"very long", std::string(240, 'n') + "\xC3\xA9.txt", std::string(240, 'n') + "\xC3\xA9.txt"},
      // UTF-8, but characters that XML forbids.
      {"noncharacters",
       "a\xEF\xBF\xBE"
       "b\xEF\xBF\xBF.txt",
       "a\\ufffeb\\uffff.txt"},
  };
}

// Whether every line of a text output is UTF-8 without a control byte but the tab.
inline bool SafeForATerminal(const std::string& text, std::string* why) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b < 0x20 && b != '\n' && b != '\t') || b == 0x7F) {
      *why = "control byte " + std::to_string(b) + " at " + std::to_string(i);
      return false;
    }
  }
  // The terminal's UTF-8: expat holds a strict decoder of its own.
  XML_Parser parser = XML_ParserCreate("UTF-8");
  std::string doc = "<t>";
  for (const char c : text) doc += (c == '<' || c == '&' || c == ']') ? ' ' : c;
  doc += "</t>";
  const bool ok = XML_Parse(parser, doc.data(), static_cast<int>(doc.size()), 1) == XML_STATUS_OK;
  if (!ok) *why = std::string("not UTF-8: ") + XML_ErrorString(XML_GetErrorCode(parser));
  XML_ParserFree(parser);
  return ok;
}

// Whether a document is well-formed XML; `why` says where it is not.
inline bool WellFormedXml(const std::string& text, std::string* why) {
  XML_Parser parser = XML_ParserCreate(nullptr);
  const bool ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
  if (!ok) {
    *why = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
           std::to_string(XML_GetCurrentLineNumber(parser));
  }
  XML_ParserFree(parser);
  return ok;
}

}  // namespace pellam::testing
