#pragma once
// The terminal front-end: the virtual PC in the terminal the program was
// started from. Time is real; frames are presented at the wait points and
// during long output, keys and the mouse are read whenever the program
// waits or writes, and blinking goes on at the VGA's rate meanwhile.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/front_end.h"
#include "platform/host/terminal_keys.h"
#include "platform/host/terminal_presenter.h"

class TerminalFrontEnd final : public FrontEnd {
 public:
  // The terminal is already in the run's modes.
  TerminalFrontEnd(PresenterOptions options, std::string programName);

  std::uint64_t Now() override;
  void WaitUntil(std::uint64_t until) override;
  void AwaitInput(InputReader reader) override;
  void OutputPoint() override;
  void Sound() override;
  void Finish(int exitCode) override;

 private:
  void PresentIfDue(std::uint64_t now);
  void Present(std::uint64_t now);
  void FitToTerminal();
  // Waits for input until tick `deadline` at the latest and takes what came.
  void Pump(std::uint64_t deadline);
  void Take(const TerminalInput& input);
  std::uint64_t NextDeadline(std::uint64_t now) const;

  Presenter presenter_;
  KeyDecoder decoder_;
  std::string programName_;
  std::string frame_;
  std::uint64_t startNs_;
  std::uint64_t lastPresent_ = 0;
  std::uint64_t lastInput_ = 0;
  std::uint64_t lastBell_ = 0;
  bool belled_ = false;
  bool stale_ = true;        // the program may have changed the screen since the last frame
  bool resized_ = true;      // the terminal's size is to be looked at (at first, too)
  bool blinkShown_ = true;   // the blink phase of the last frame
  bool tooSmall_ = false;    // the terminal shows the notice instead of the screen
  bool mouseWanted_ = false; // the toolkit is waiting: mouse reports reach the PC
  bool pointerKnown_ = false;
  int pointerColumn_ = 0;    // the terminal's pointer at its last report
  int pointerRow_ = 0;
};

// Puts the terminal into the run's modes and returns its front-end. When the
// standard streams are not a terminal, KRV_COLORS is not understood or the
// terminal refuses, it ends the run with a message and exit code 1.
std::unique_ptr<FrontEnd> StartTerminal(const char* programName);
