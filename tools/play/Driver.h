#pragma once
// What the runner needs of the library under test: its five exports, a clock
// that the session's waits move, and a fresh start of the library in the same
// directory. Two drivers: the engine in this process on a virtual clock, and a
// built shared library loaded from a file and driven through its exports.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "encoder/Encoder.h"
#include "play/Why.h"

namespace pellam {
class ManualPlatform;
}

namespace pellam::play {

class Driver {
 public:
  virtual ~Driver() = default;

  // Loads the library (its start-up runs). The current directory is the
  // session's scratch directory, which holds Params.ini.
  virtual void Start() = 0;
  // Loads the library afresh over the same directory, as the host does when
  // it is started again.
  virtual void Restart() = 0;

  virtual void SaisieInfo(int32_t value) = 0;
  // A whole information line: SaisieInfo for each colour, then for -1. A
  // driver whose calls cost more one by one than together (a loaded
  // library's box catching) takes the line as a whole.
  virtual void SaisieLine(const std::vector<int32_t>& colours) { encoder::FeedColours(*this, colours); }
  virtual std::string Ordre() = 0;
  virtual std::string Tooltip() = 0;
  virtual void RegisterPathPoint() = 0;
  virtual void SavePathTree() = 0;

  // Lets `ms` milliseconds pass: moves the virtual clock, or sleeps.
  virtual void Wait(int64_t ms) = 0;
  // Whether waits take real time (the runner then waits in short slices, to
  // show progress and to stop soon when interrupted).
  virtual bool RealTime() const = 0;

  // Message boxes the library raised since the last call (Windows-1252): the
  // in-process engine records them, and a loaded library's boxes are caught
  // as they are raised, never shown.
  virtual std::vector<std::string> TakeMessageBoxes() = 0;
  // What decided the last Ordre and what the library knew then: only the
  // engine in this process can tell (a loaded library's exports do not).
  virtual std::optional<Why> LastWhy() const { return std::nullopt; }
  // The engine, when the library runs in this process (nullptr for a loaded
  // library, and before Start): for the tools' tests, which look at its model.
  virtual ToolEngine* InProcessEngine() { return nullptr; }
};

// The engine in this process, on a manual clock that only the waits move.
std::unique_ptr<Driver> MakeInProcessDriver();
// The same over the caller's platform (it keeps it alive; the waits set its
// clock), starting from the configuration at `params_path`.
std::unique_ptr<Driver> MakeInProcessDriver(ManualPlatform& platform, std::string params_path);

// What becomes of a loaded library's message boxes.
enum class LibraryBoxes {
  kCatch,  // caught as they are raised, never shown: TakeMessageBoxes returns them
  kShow,   // on Windows shown as the library raises them, blocking the call
           // until the user closes them, as under any host (TakeMessageBoxes
           // then returns none); on Linux caught all the same
};

// A built libpellam.so (Pellam.dll on Windows), driven through its five
// exports on the real clock. `path` is used as given (made absolute before
// the runner changes directory).
std::unique_ptr<Driver> MakeSharedLibraryDriver(const std::string& path, LibraryBoxes boxes = LibraryBoxes::kCatch);

}  // namespace pellam::play
