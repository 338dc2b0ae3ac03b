#pragma once
// The library's message boxes are modal: they block the host's thread until
// the user closes them, as under any host. A watcher thread sees a library
// call that lasts, finds the box the library opened, says that the host waits
// for it, and releases every held key at once (the box has taken the focus:
// the game would not see a later release).
#include <windows.h>

#include <atomic>
#include <thread>

#include "host/HostLoop.h"

namespace pellam::host::windows {

class BoxWatch {
 public:
  // `loop` runs on the calling thread, whose boxes are watched; `clock` is
  // the loop's, read from the watcher's thread as well.
  BoxWatch(HostLoop& loop, HostClock& clock);
  ~BoxWatch();
  BoxWatch(const BoxWatch&) = delete;
  BoxWatch& operator=(const BoxWatch&) = delete;

 private:
  void Watch();

  HostLoop& loop_;
  HostClock& clock_;
  DWORD thread_id_;
  std::atomic<bool> done_{false};
  std::thread watcher_;
};

}  // namespace pellam::host::windows
