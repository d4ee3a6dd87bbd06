#pragma once
// The libraries behind the window (the sound libraries, the display's client
// libraries) write their own complaints to standard error while they look
// for a device, even when the program goes on without one. While an object
// of this class lives, standard error goes nowhere; what went wrong reaches
// the program through SDL's error text instead (docs/quirks.md).

class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};
