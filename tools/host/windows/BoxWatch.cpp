#include "host/windows/BoxWatch.h"

#include <cstdio>
#include <string>

#include "host/windows/WindowsWindow.h"
#include "pellam/WideText.h"

namespace pellam::host::windows {
namespace {

constexpr int64_t kLastingCallMs = 300;

struct Found {
  HWND box = nullptr;
};

BOOL CALLBACK Visit(HWND hwnd, LPARAM data) {
  wchar_t name[16] = {};
  GetClassNameW(hwnd, name, 16);
  if (std::wstring(name) == L"#32770" && IsWindowVisible(hwnd)) {
    reinterpret_cast<Found*>(data)->box = hwnd;
    return FALSE;
  }
  return TRUE;
}

// The box's message: the text of its static control (id 0xFFFF).
std::wstring TextOf(HWND box) {
  wchar_t text[2048] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 2048);
  return text;
}

}  // namespace

BoxWatch::BoxWatch(HostLoop& loop, HostClock& clock) : loop_(loop), clock_(clock), thread_id_(GetCurrentThreadId()) {
  watcher_ = std::thread([this] { Watch(); });
}

BoxWatch::~BoxWatch() {
  done_ = true;
  watcher_.join();
}

void BoxWatch::Watch() {
  HWND reported = nullptr;
  while (!done_) {
    Sleep(100);
    const int64_t started = loop_.LibraryCallStartedMs();
    if (started < 0) {
      reported = nullptr;
      continue;
    }
    if (clock_.NowMs() - started < kLastingCallMs) continue;
    Found found;
    EnumThreadWindows(thread_id_, Visit, reinterpret_cast<LPARAM>(&found));
    if (!found.box || found.box == reported) continue;
    reported = found.box;
    const std::wstring text = TextOf(found.box);
    std::fprintf(stderr, "\npellam host: waiting for the library's message box: %s (close it to go on)\n",
                 cli::Utf8FromWide(text).c_str());
    std::fflush(stderr);
    loop_.BoxShown(Cp1252Of(text));
  }
}

}  // namespace pellam::host::windows
