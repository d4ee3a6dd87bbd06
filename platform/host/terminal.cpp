#include "platform/host/terminal.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/host.h"
#include "platform/host/render_settings.h"
#include "platform/host/terminal_tty.h"
#include "platform/host/vga_blink.h"
#include "platform/virtual_pc.h"

namespace {

constexpr std::uint64_t NoDeadline = UINT64_MAX;
// Long output shows at about the rate of a display, no faster.
constexpr std::uint64_t PresentTicks = 16 * TicksPerMs;
// An ESC with nothing after it for this long is the Esc key, not the start
// of a sequence.
constexpr std::uint64_t EscapeTicks = 40 * TicksPerMs;
constexpr std::uint64_t BellTicks = 100 * TicksPerMs;
// A terminal that has gone away ends the run as its hangup signal would.
constexpr int TerminalGoneExit = 128 + 1;

std::uint64_t SteadyNs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace

TerminalFrontEnd::TerminalFrontEnd(PresenterOptions options, std::string programName)
    : presenter_(options), programName_(std::move(programName)), startNs_(SteadyNs()) {}

// A tick is 1/70000 s: 10^9 / 70000 = 100000 / 7 ns.
std::uint64_t TerminalFrontEnd::Now() { return (SteadyNs() - startNs_) * 7 / 100000; }

void TerminalFrontEnd::WaitUntil(std::uint64_t until) {
  stale_ = true;
  for (;;) {
    const std::uint64_t now = Now();
    PresentIfDue(now);
    if (now >= until) return;
    Pump(std::min(until, NextDeadline(now)));
  }
}

void TerminalFrontEnd::AwaitInput(InputReader reader) {
  mouseWanted_ = reader == InputReader::Toolkit && Pc.mousePresent;
  const int column = Pc.mouseColumn, row = Pc.mouseRow;
  const unsigned left = Pc.leftPresses, right = Pc.rightPresses;
  Present(Now());
  while (Pc.keys.empty() && !Pc.breakPending && Pc.mouseColumn == column && Pc.mouseRow == row &&
         Pc.leftPresses == left && Pc.rightPresses == right) {
    Pump(NextDeadline(Now()));
    PresentIfDue(Now());
  }
  mouseWanted_ = false;
}

void TerminalFrontEnd::OutputPoint() {
  stale_ = true;
  const std::uint64_t now = Now();
  PresentIfDue(now);
  Pump(now);
}

void TerminalFrontEnd::Sound() {
  const std::uint64_t now = Now();
  if (belled_ && now - lastBell_ < BellTicks) return;
  belled_ = true;
  lastBell_ = now;
  WriteOutput("\a");
}

void TerminalFrontEnd::Finish(int) { LeaveTerminalModes(); }

void TerminalFrontEnd::PresentIfDue(std::uint64_t now) {
  resized_ = TakeResize() || resized_;
  if (resized_ || (stale_ && now >= lastPresent_ + PresentTicks) ||
      (presenter_.Blinks() && TextBlinkShown(now) != blinkShown_))
    Present(now);
}

// One write for the whole frame, the notice or the clear after a resize
// included.
void TerminalFrontEnd::Present(std::uint64_t now) {
  frame_.clear();
  resized_ = TakeResize() || resized_;
  if (resized_) FitToTerminal();
  if (!tooSmall_) presenter_.Frame(frame_, TextBlinkShown(now));
  if (!frame_.empty()) WriteOutput(frame_);
  lastPresent_ = now;
  blinkShown_ = TextBlinkShown(now);
  stale_ = false;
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

std::uint64_t TerminalFrontEnd::NextDeadline(std::uint64_t now) const {
  std::uint64_t deadline = NoDeadline;
  if (stale_) deadline = lastPresent_ + PresentTicks;
  if (presenter_.Blinks() && !tooSmall_) deadline = std::min(deadline, (now / TextBlinkTicks + 1) * TextBlinkTicks);
  if (decoder_.Pending()) deadline = std::min(deadline, lastInput_ + EscapeTicks);
  return deadline;
}

void TerminalFrontEnd::Pump(std::uint64_t deadline) {
  const std::uint64_t now = Now();
  const int timeoutMs = deadline == NoDeadline ? -1
                        : deadline <= now      ? 0
                                               : static_cast<int>((deadline - now + TicksPerMs - 1) / TicksPerMs);
  if (WaitForInput(timeoutMs) == WaitResult::Input) {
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

// Mouse reports move the PC's pointer by as many cells as the terminal's
// pointer moved, as a mouse moves its driver's pointer; only the toolkit's
// reader takes them, like the console's, the keys.
void TerminalFrontEnd::Take(const TerminalInput& input) {
  switch (input.kind) {
    case TerminalInput::Kind::Key:
      Pc.keys.push_back(input.key);
      return;
    case TerminalInput::Kind::Break:
      Pc.breakPending = true;
      return;
    case TerminalInput::Kind::Mouse:
      break;
  }
  const MouseReport& report = input.mouse;
  if (mouseWanted_) {
    if (pointerKnown_) {
      Pc.mouseColumn = std::clamp(Pc.mouseColumn + report.column - pointerColumn_, 0, TextColumns - 1);
      Pc.mouseRow = std::clamp(Pc.mouseRow + report.row - pointerRow_, 0, TextRows - 1);
    }
    if (report.action == MouseReport::Action::LeftPress) ++Pc.leftPresses;
    if (report.action == MouseReport::Action::RightPress) ++Pc.rightPresses;
  }
  pointerKnown_ = true;
  pointerColumn_ = report.column;
  pointerRow_ = report.row;
}

std::unique_ptr<FrontEnd> StartTerminal(const char* programName) {
  if (!StandardStreamsAreTerminals()) {
    std::fprintf(stderr, "%s: standard input and output are not a terminal\n", programName);
    std::exit(1);
  }
  const char* colourSetting = std::getenv("KRV_COLORS");
  const std::optional<ColourMode> colours = ChooseColourMode(colourSetting, std::getenv("COLORTERM"));
  if (!colours) {
    std::fprintf(stderr, "%s: KRV_COLORS is \"%s\": truecolor, 256 or 16\n", programName, colourSetting);
    std::exit(1);
  }
  const char* ice = std::getenv("KRV_ICE");
  if (!EnterTerminalModes()) {
    std::fprintf(stderr, "%s: cannot set up the terminal: %s\n", programName, std::strerror(errno));
    std::exit(1);
  }
  return std::make_unique<TerminalFrontEnd>(
      PresenterOptions{*colours, IceColoursChosen(ice)}, programName);
}
