/*
 * Runs a private Xvfb server as a child process and drives it for a test, partly over an Xlib
 * connection and partly by running xdotool. The constructor forks the server, learns its display
 * number through a pipe and connects. The later Xlib calls share that one connection, while
 * xdotool finds the server through the DISPLAY string. The waiting methods poll the window state
 * every 20 ms rather than listen for events. The destructor drops the connection first and then
 * stops and reaps the server.
 */
#include "tests/window/x_display.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace {

// The program's path on PATH; empty when it is not there.
std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string directories = path ? path : "/usr/bin:/bin";
  // For "/usr/bin:/bin" the first colon is at 8, so the second entry starts at 9; no colon
  // follows, end becomes the length 13, and start = 14 ends the loop.
  for (std::size_t start = 0; start <= directories.size();) {
    const std::size_t end = std::min(directories.find(':', start), directories.size());
    const std::string candidate = directories.substr(start, end - start) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

// Xlib's own handler ends the process on any error; a window that goes away
// while it is looked at is no failure of the test.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool XDisplay::Available(std::string& missing) {
  // The result is read from this text, so anything the caller left in it would count as a missing
  // tool.
  missing.clear();
  for (const char* tool : {"Xvfb", "xdotool"})
    if (FindOnPath(tool).empty()) missing += missing.empty() ? tool : std::string(" and ") + tool;
  return missing.empty();
}

// The path of xdotool is looked up here because execve does not search PATH.
XDisplay::XDisplay(int width, int height) : xdotool_(FindOnPath("xdotool")) {
  // -displayfd: the server picks a free display and writes its number.
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe");
  const std::string xvfb = FindOnPath("Xvfb");
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  server_ = ::fork();
  if (server_ < 0) throw std::runtime_error("fork");
  if (server_ == 0) {
    ::close(fds[0]);
    // The write end stays open across exec, so the server can be told its number as an argument.
    const std::string fd = std::to_string(fds[1]);
    ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
            "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  // The parent has closed its own write end by now; otherwise a server that dies early would leave
  // this read waiting instead of giving end of file and an empty number.
  std::string number;
  char c;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(fds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  name_ = ":" + number;
  display_ = XOpenDisplay(name_.c_str());
  if (!display_) throw std::runtime_error("cannot connect to " + name_);
  // The handler holds for the whole process, not just for this connection.
  XSetErrorHandler(IgnoreErrors);
}

// Closing comes before the kill, since Xlib ends the process when it finds its connection broken.
// The waitpid keeps the stopped server from staying a zombie.
XDisplay::~XDisplay() {
  if (display_) XCloseDisplay(display_);
  ::kill(server_, SIGTERM);
  ::waitpid(server_, nullptr, 0);
}

// A destroyed window makes the attribute call return 0, so it counts as not shown, just like one
// that is only unmapped.
bool XDisplay::Shown(Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

Window XDisplay::AwaitWindow(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // The tree is looked at before the clock, so even a limit of zero gives one look.
  do {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && !found; ++i)
        if (Shown(children[i])) found = children[i];
      if (children) XFree(children);
    }
    if (found) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return 0;
}

bool XDisplay::AwaitGone(Window window, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (Shown(window)) {
    // Tested only after Shown, so a window that vanishes during the last pause still counts as
    // gone.
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

bool XDisplay::Xdotool(const std::vector<std::string>& arguments) {
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    std::vector<char*> argv = {const_cast<char*>("xdotool")};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::string display = Environment();
    // The child gets DISPLAY as its whole environment, which points it at this server and not at
    // the one of the user's session.
    char* envp[] = {const_cast<char*>(display.c_str()), nullptr};
    ::execve(xdotool_.c_str(), argv.data(), envp);
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A failed exec exits with 127 and a signal is no normal exit, so both give false.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

WindowPixels XDisplay::Capture(Window window) {
  WindowPixels out;
  XWindowAttributes attributes;
  // On failure the result stays 0 x 0 with no pixels.
  if (!XGetWindowAttributes(display_, window, &attributes)) return out;
  XImage* image =
      XGetImage(display_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return out;
  out.width = attributes.width;
  out.height = attributes.height;
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  // Moves a colour's bits down to bit 0: pixel 0x123456 with mask 0x00FF00 gives 0x3400, shifted
  // by 8 to 0x34. A zero mask must return early, as the loop would never find a set bit.
  const auto channel = [](unsigned long pixel, unsigned long mask) {
    if (!mask) return 0ul;
    int shift = 0;
    while (!(mask >> shift & 1)) ++shift;
    return (pixel & mask) >> shift;
  };
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      out.pixels[static_cast<std::size_t>(y) * out.width + x] = static_cast<std::uint32_t>(
          channel(pixel, image->red_mask) << 16 | channel(pixel, image->green_mask) << 8 |
          channel(pixel, image->blue_mask));
    }
  }
  XDestroyImage(image);
  return out;
}

std::string XDisplay::Title(Window window) {
  const auto property = [&](const char* name, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    // The length of 1024 counts 32-bit units, so at most 4096 bytes of a title are read.
    if (XGetWindowProperty(display_, window, XInternAtom(display_, name, False), 0, 1024, False,
                           type, &actual, &format, &count, &after, &data) == Success &&
        data && actual == type && format == 8)
      text.assign(reinterpret_cast<const char*>(data), count);
    // Data can be returned even when its type or format is refused, so it is freed on either path.
    if (data) XFree(data);
    return text;
  };
  const std::string title = property("_NET_WM_NAME", XInternAtom(display_, "UTF8_STRING", False));
  return title.empty() ? property("WM_NAME", XA_STRING) : title;
}

void XDisplay::Close(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window.
  XSendEvent(display_, window, False, NoEventMask, &event);
  // Sending only queues the request and no reply is awaited here, so without the flush it could
  // stay in the buffer.
  XFlush(display_);
}
