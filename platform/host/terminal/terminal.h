#pragma once
// The terminal front-end: the virtual PC in the terminal the program was
// started from. Time is real; frames are presented at the wait points and
// during long output, keys and the mouse are read whenever the program
// waits or writes, and blinking goes on at the VGA's rate meanwhile. A
// terminal smaller than the screen shows a notice instead, and the PC
// stands still until the terminal is large enough: keys typed meanwhile are
// dropped, and Ctrl-C is the break key as ever.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/shared/host_mouse.h"
#include "platform/host/shared/real_time_front_end.h"
#include "platform/host/keys/terminal_keys.h"
#include "platform/host/terminal/terminal_presenter.h"

class TerminalFrontEnd final : public RealTimeFrontEnd {
 public:
  // The terminal is already in the run's modes; `typed` is what it sent
  // before the front-end was there to read it.
  // titled: the terminal shows a title.
  TerminalFrontEnd(PresenterOptions options, std::string programName, bool titled,
                   const std::string& typed = {});

  void Sound() override;
  void ShowTitle(std::string_view title) override;
  int RowsShown(int fontRows) override;
  void Finish(int exitCode) override;

 private:
  void Present(std::uint64_t now) override;
  void Pump(std::uint64_t deadline) override;
  // The terminal blinks its cursor itself.
  std::uint64_t BlinkTicks() const override;
  bool FrameWanted() override;
  std::uint64_t InputWaitTicks() const override;
  bool Held() const override;

  void FitToTerminal();
  // The terminal's columns and rows; the rows a text mode may have of them
  // kept.
  void TakeSize(int& columns, int& rows);
  void Take(const TerminalInput& input);
  // Gives the terminal what it takes of the output now.
  void Send();
  // The output the terminal has not taken, ours and the tty's, is more
  // than about a frame.
  bool Behind();

  Presenter presenter_;
  KeyDecoder decoder_;
  MouseFollower mouse_;
  std::string programName_;
  bool titled_;
  int rows_ = TextRows;  // the terminal's
  std::string frame_;
  std::string unsent_;          // output the terminal has not taken yet
  std::size_t frameBytes_ = 0;  // the size of the last frame
  bool skipped_ = false;        // a frame was skipped while the terminal was behind
  std::uint64_t lastBell_ = 0;
  bool belled_ = false;
  bool resized_ = true;    // the terminal's size is to be looked at (at first, too)
  bool tooSmall_ = false;  // the terminal shows the notice instead of the screen
  bool breaking_ = false;  // a break ends the run while the notice shows
};

// Puts the terminal into the run's modes and returns its front-end: the
// colours, the alternate screen and the mouse as KRV_COLORS, COLORTERM and
// the terminal's description settle them, palette mode where KRV_COLORS
// asks for it or, unset, where the terminal answers a palette query; a
// terminal smaller than the screen is asked to grow, and given a moment to.
// When the standard streams are not a terminal, KRV_COLORS is not
// understood, the terminal cannot address its cursor (or, unknown to the
// description, does not answer) or refuses its modes, it ends the run with
// a message and exit code 1 before anything is written. A title is shown
// where the description has tsl or TERM names a terminal known to have one.
std::unique_ptr<FrontEnd> StartTerminal(const char* programName);
