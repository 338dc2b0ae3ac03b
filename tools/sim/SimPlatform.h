#pragma once
// The platform the simulated library runs on: the manual clock that the
// simulator moves, message boxes recorded, and every file in memory. The
// library reads its inputs (Params.ini, the add-on's save file,
// ManaCooldowns.txt, the path files) from here and writes its logs here; the
// simulator copies the logs to a folder at the end when asked to.
#include <map>
#include <set>
#include <string>

#include "platform/ManualPlatform.h"

namespace pellam::sim {

class SimPlatform : public ManualPlatform {
 public:
  FileResult<std::string> ReadFile(const std::string& path) override;
  FileResult<> WriteFile(const std::string& path, std::string_view bytes) override;
  FileResult<> MoveFileOver(const std::string& from, const std::string& to) override;
  FileResult<> RemoveFile(const std::string& path) override;
  FileResult<> CopyToNewFile(const std::string& from, const std::string& to) override;
  bool FileExists(const std::string& path) override;

  std::map<std::string, std::string> files;
  // Files whose writes succeed and are dropped: logs nobody will read.
  std::set<std::string> dropped;
};

}  // namespace pellam::sim
