#pragma once
// A setup directory for `pellam check`: a Params.ini of the tests' own (its
// line numbers fixed here) and copies of the bundled save file, spell file
// and Durotar's path file, which a test then damages one way.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/TempDir.h"
#include "platform/Platform.h"
#include "tools/ProgramRun.h"

namespace pellam::check::testing {

using pellam::testing::ProgramRun;
using pellam::testing::TempDir;

// Params.ini: [Path] on line 1, AddonSaveFile 2, TraceRep 3, [Graph] 4, BaseColorNumber 5.
inline constexpr const char* kParams =
    "[Path]\r\nAddonSaveFile=SavedVariables.lua\r\nTraceRep=\r\n[Graph]\r\nBaseColorNumber=86\r\n";

inline std::string Bundled(const std::string& name) {
  std::ifstream in(std::string(PELLAM_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SetupDir {
 public:
  SetupDir() {
    dir.Write("Params.ini", kParams);
    for (const char* name : {"SavedVariables.lua", "ManaCooldowns.txt", "PathFile1.txt"})
      dir.Write(name, Bundled(name));
  }
  std::string path() const { return dir.path(); }
  std::string File(const std::string& name) const { return dir.File(name); }
  std::vector<std::string> Lines(const std::string& name) const { return SplitLines(dir.Read(name)); }
  void WriteLines(const std::string& name, const std::vector<std::string>& lines) const {
    dir.Write(name, JoinCrLf(lines));
  }
  // The 1-based line of the first line that is exactly `text`.
  int LineOf(const std::string& name, const std::string& text) const {
    const auto lines = Lines(name);
    const auto at = std::find(lines.begin(), lines.end(), text);
    EXPECT_NE(at, lines.end()) << text << " in " << name;
    return static_cast<int>(at - lines.begin()) + 1;
  }

  TempDir dir;
};

// The character of the bundled sample session.
inline std::vector<std::string> WarlockArgs(const std::string& dir) {
  return {"check", dir, "--class", "warlock", "--race", "orc", "--level", "12", "--zone", "Durotar"};
}

inline ProgramRun RunCheck(std::vector<std::string> args) { return pellam::testing::RunPellam(std::move(args)); }

// The findings of a run with --json.
inline nlohmann::json FindingsOf(std::vector<std::string> args) {
  args.push_back("--json");
  const ProgramRun run = RunCheck(args);
  EXPECT_FALSE(run.out.empty()) << run.err;
  if (run.out.empty()) return nlohmann::json::array();
  return nlohmann::json::parse(run.out)["findings"];
}

inline int CountSeverity(const nlohmann::json& found, const std::string& severity) {
  return static_cast<int>(
      std::count_if(found.begin(), found.end(), [&](const nlohmann::json& f) { return f["severity"] == severity; }));
}

}  // namespace pellam::check::testing
