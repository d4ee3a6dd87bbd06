#include "platform/host/terminal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/front_end.h"
#include "platform/host/render_settings.h"
#include "platform/host/terminal_tty.h"
#include "platform/host/vga_blink.h"
#include "platform/virtual_pc.h"

namespace {

// An ESC with nothing after it for this long is the Esc key, not the start
// of a sequence.
constexpr std::uint64_t EscapeTicks = 40 * TicksPerMs;
constexpr std::uint64_t BellTicks = 100 * TicksPerMs;
// A terminal that has gone away ends the run as its hangup signal would.
constexpr int TerminalGoneExit = 128 + 1;

}  // namespace

TerminalFrontEnd::TerminalFrontEnd(PresenterOptions options, std::string programName)
    : presenter_(options), programName_(std::move(programName)) {}

void TerminalFrontEnd::Sound() {
  const std::uint64_t now = Now();
  if (belled_ && now - lastBell_ < BellTicks) return;
  belled_ = true;
  lastBell_ = now;
  WriteOutput("\a");
}

void TerminalFrontEnd::Finish(int) { LeaveTerminalModes(); }

bool TerminalFrontEnd::FrameWanted() {
  resized_ = TakeResize() || resized_;
  return resized_;
}

// One write for the whole frame, the notice or the clear after a resize
// included.
void TerminalFrontEnd::Present(std::uint64_t now) {
  frame_.clear();
  resized_ = TakeResize() || resized_;
  if (resized_) FitToTerminal();
  if (!tooSmall_) presenter_.Frame(frame_, TextBlinkShown(now));
  if (!frame_.empty()) WriteOutput(frame_);
}

// After a resize the terminal's contents cannot be trusted: it is cleared,
// and then either the whole screen is drawn or, while there is no room for
// it, a notice saying so.
void TerminalFrontEnd::FitToTerminal() {
  resized_ = false;
  int columns = TextColumns, rows = TextRows;
  TerminalSize(columns, rows);
  frame_ += "\x1b[0m\x1b[2J";
  presenter_.Forget();
  tooSmall_ = columns < TextColumns || rows < TextRows;
  if (!tooSmall_) return;
  char size[64];
  std::snprintf(size, sizeof size, "this one is %d x %d", columns, rows);
  const std::string lines[] = {programName_ + " needs a terminal of 80 x 25", size};
  frame_ += "\x1b[?25l";
  for (int i = 0; i < 2; ++i) {
    const std::string text = lines[i].substr(0, static_cast<std::size_t>(columns));
    char position[32];
    std::snprintf(position, sizeof position, "\x1b[%d;%dH", std::max(1, rows / 2 + i),
                  (columns - static_cast<int>(text.size())) / 2 + 1);
    frame_ += position;
    frame_ += text;
  }
}

std::uint64_t TerminalFrontEnd::BlinkTicks() const {
  return presenter_.Blinks() && !tooSmall_ ? TextBlinkTicks : 0;
}

std::uint64_t TerminalFrontEnd::InputDeadline() const {
  return decoder_.Pending() ? lastInput_ + EscapeTicks : NoDeadline;
}

void TerminalFrontEnd::Pump(std::uint64_t deadline) {
  if (WaitForInput(WaitMs(Now(), deadline)) == WaitResult::Input) {
    char buffer[4096];
    const int n = ReadInput(buffer, sizeof buffer);
    if (n == 0) EndProgram(TerminalGoneExit);
    if (n > 0) {
      decoder_.Feed({buffer, static_cast<std::size_t>(n)});
      lastInput_ = Now();
    }
  }
  TerminalInput input;
  while (decoder_.Next(input)) Take(input);
  if (decoder_.Pending() && Now() >= lastInput_ + EscapeTicks)
    while (decoder_.Next(input, true)) Take(input);
}

void TerminalFrontEnd::Take(const TerminalInput& input) {
  switch (input.kind) {
    case TerminalInput::Kind::Key:
      Pc.keys.push_back(input.key);
      return;
    case TerminalInput::Kind::Break:
      Pc.breakPending = true;
      return;
    case TerminalInput::Kind::Mouse:
      mouse_.Take(input.mouse, MouseWanted());
      return;
  }
}

std::unique_ptr<FrontEnd> StartTerminal(const char* programName) {
  if (!StandardStreamsAreTerminals()) {
    RefuseStart(programName, "standard input and output are not a terminal");
  }
  const char* colourSetting = std::getenv("KRV_COLORS");
  const std::optional<ColourMode> colours = ChooseColourMode(colourSetting, std::getenv("COLORTERM"));
  if (!colours) {
    RefuseStart(programName, "KRV_COLORS is \"" + std::string(colourSetting) + "\": truecolor, 256 or 16");
  }
  if (!EnterTerminalModes()) {
    RefuseStart(programName, std::string("cannot set up the terminal: ") + std::strerror(errno));
  }
  return std::make_unique<TerminalFrontEnd>(
      PresenterOptions{*colours}, programName);
}
