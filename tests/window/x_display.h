#pragma once
// An X display of the test's own for the window front-end: an Xvfb server
// on a free display number, stopped at the end, and what a user does there:
// keys and the pointer through xdotool (the X test extension, as a real
// keyboard and mouse), the pixels a window shows, its title and its close
// button.

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

struct WindowPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row-major
};

class XDisplay {
 public:
  // Whether Xvfb and xdotool are installed; `missing` names what is not.
  static bool Available(std::string& missing);

  // A screen of width x height pixels.
  XDisplay(int width, int height);
  XDisplay(const XDisplay&) = delete;
  ~XDisplay();

  // "DISPLAY=:N", for a program's environment.
  std::string Environment() const { return "DISPLAY=" + name_; }

  // The first top-level window shown on the display, once there is one;
  // 0 when none came in time.
  Window AwaitWindow(std::chrono::milliseconds limit = std::chrono::seconds(20));
  // True once the window is gone.
  bool AwaitGone(Window window, std::chrono::milliseconds limit = std::chrono::seconds(20));

  // Runs xdotool with these arguments; true when it succeeded.
  bool Xdotool(const std::vector<std::string>& arguments);
  // The pixels the window shows, all of it.
  WindowPixels Capture(Window window);
  // The window's title as the window manager shows it: _NET_WM_NAME, else
  // WM_NAME; empty when it has none.
  std::string Title(Window window);
  // What the window manager's close button sends.
  void Close(Window window);

 private:
  bool Shown(Window window);

  pid_t server_ = -1;
  std::string name_;
  Display* display_ = nullptr;
  std::string xdotool_;
};
