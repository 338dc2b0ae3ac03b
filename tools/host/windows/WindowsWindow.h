#pragma once
// The game window on Windows: found by its title, looked at every cycle
// (there, in front, its client size) and read by BitBlt into a DIB section:
// one row of the client area for a reading, the whole of it for the search.
// GetPixel reads a pixel in tens of microseconds, a whole line too slowly;
// BitBlt reads a 1024-pixel row in well under a tenth of a millisecond.
// PrintWindow from another process reads black, so it is not used.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "host/Ports.h"

namespace pellam::host::windows {

// UTF-16 to Windows-1252, as the library's texts are.
std::string Cp1252Of(const std::wstring& text);

struct TitledWindow {
  HWND hwnd = nullptr;
  std::wstring title;
};
// The visible top-level windows titled exactly `title`; when none is, those
// whose title contains it. Neither the console (nor a window titled as it
// is) nor any window of this process counts.
std::vector<TitledWindow> WindowsTitled(const std::wstring& title);

// The display's colour depth in bits per pixel.
int DisplayBitsPerPixel();

class WindowsWindow : public GameWindow {
 public:
  // `from_screen`: read the screen's pixels where the window is, rather than
  // the window's own (for windows whose own pixels read black).
  WindowsWindow(HWND hwnd, bool from_screen);
  ~WindowsWindow() override;
  WindowsWindow(const WindowsWindow&) = delete;
  WindowsWindow& operator=(const WindowsWindow&) = delete;

  bool Exists() override;
  bool InFront() override;
  ClientSize Size() override;
  std::optional<std::vector<int32_t>> ReadCells(const Placement& p) override;

  // The whole client area.
  std::optional<Image> CaptureClient();
  HWND hwnd() const { return hwnd_; }
  bool from_screen() const { return from_screen_; }

 private:
  // Copies a rectangle of the client area into the DIB; its pixels, top row first.
  bool Capture(int32_t x, int32_t y, int32_t width, int32_t height);

  HWND hwnd_;
  bool from_screen_;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  uint32_t* bits_ = nullptr;
  int32_t width_ = 0, height_ = 0;  // of the DIB
};

}  // namespace pellam::host::windows
