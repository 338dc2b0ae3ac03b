#pragma once
// A session script, parsed: the files laid into the scratch directory, and the
// timed steps that drive the library.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pellam/FileFault.h"
#include "play/SentState.h"

namespace pellam::play {

// A fault in a script (pellam/FileFault.h: the file, the line, the field,
// step or directive).
class ScriptError : public cli::FileFault {
 public:
  using FileFault::FileFault;
};

// A file of the scratch directory, with the bytes the library reads.
struct SessionFile {
  std::string name;
  std::string bytes;
  int line = 0;       // where the script gave it
  int body_line = 0;  // a file written from the script's own lines: the line of its first
};

// A setting of the session's Params.ini that leads the library out of the
// scratch directory: a TraceRep it would write its logs and path files
// under, or an AddonSaveFile it would read.
struct OutsideSetting {
  int line = 0;         // the key's line in the script, else the `file` line
  std::string key;      // TraceRep, AddonSaveFile
  std::string value;    // as Params.ini gives it (Windows-1252)
  int params_line = 0;  // the key's line in Params.ini, when the script does not hold it
};

struct Step {
  enum Kind {
    kLine,      // an information line: colours then -1
    kOrdre,     // one Ordre call
    kRun,       // Ordre every `every_ms` for `ms`
    kTooltip,   // one Tooltip call
    kWait,      // let `ms` pass
    kRegister,  // RegisterPathPoint
    kSave,      // SavePathTree
    kRestart,   // load the library afresh
    kSay,       // a note in the output
    kShow,      // print a file of the scratch directory
    kEdges,     // print the edges of a path file
  };
  Kind kind = kSay;
  int line = 0;
  std::string label;  // the record or keyword, for the verbose output

  // kLine: a record (type and payload, framed at run time with the next line
  // id unless `line_id` forces one) or raw colours.
  int32_t type = 0;
  std::vector<int32_t> payload;
  std::optional<int32_t> line_id;
  std::shared_ptr<const SentState> state;  // what the session has sent once this record is
  bool raw = false;
  std::vector<int32_t> colours;

  int64_t ms = 0;
  int64_t every_ms = 0;
  bool quiet = false;  // kRun: one summary instead of every order
  std::string text;    // kSay: the note (UTF-8); kShow: the file name
  int32_t count = 0;   // kShow: how many lines (0 = all)
};

struct Session {
  std::string path;          // the script file as named
  std::string title;         // UTF-8
  int32_t radix = 86;        // BaseColorNumber of the session's Params.ini
  bool auto_tooltip = true;  // fetch the tooltip after every order
  std::vector<SessionFile> files;
  std::vector<Step> steps;
  std::vector<std::string> warnings;  // "file:line: field 'x': ..." notes that are no faults
  std::vector<OutsideSetting> outside_scratch;
};

// Whether a path that the library joins to its names leads out of the
// directory it starts in: absolute (/x, \\x, a drive C:), or up through
// "..". `prefix`: the path is a prefix that file names follow (TraceRep), so
// its last part is no directory.
bool LeavesDirectory(std::string_view path, bool prefix);

// A session fault (ScriptError) for the first setting that leads out of the
// scratch directory, unless the user allowed it.
void CheckInsideScratch(const Session& session);

// The most Ordre calls a session may make, its `ordre` steps and its runs
// together; more is refused before anything is played. A Release build
// plays 120,000 to 210,000 calls a second (`run 1h every 1ms quiet`, 3.6
// million calls, in 17 s with a character, 30 s without one, whose every
// call is logged; most of it is the system's time for the log writes): ten
// million take one to one and a half minutes.
inline constexpr int64_t kMaxOrdreCalls = 10'000'000;

// Reads and parses a script. Throws ScriptError.
Session ParseSessionFile(const std::string& path);
// Parses script text; `path` names it in errors and is the base of relative
// file names.
Session ParseSession(const std::string& path, const std::string& text);

}  // namespace pellam::play
