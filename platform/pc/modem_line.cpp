#include "platform/pc/modem_line.h"

#include <algorithm>

#include "platform/seam/front_end.h"
#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"

namespace {

// Ten bits a byte for a second of ticks: a byte's time at 1 baud. Byte k
// (from 0) is in at (k + 1) * ByteTicksAtOneBaud / baud, rounded up, so that
// n bytes take n ten-bit times exactly, to the tick (docs/quirks.md).
constexpr std::uint64_t ByteTicksAtOneBaud = 10 * 1000 * TicksPerMs;

// The speeds a step goes through; above the fastest there is no line.
constexpr std::uint32_t StepSpeeds[] = {300,   1200,  2400,  4800,  9600,  14400,
                                        19200, 28800, 38400, 57600, 115200};

struct LineState {
  std::uint32_t runBaud;  // the speed every file starts at
  std::uint32_t baud;
  std::uint64_t opened;  // the tick of OpenLine or of the last change of speed,
                         // moved on by the time the line was held
  std::uint64_t in;      // the bytes in at that tick
  bool held;
  std::uint64_t heldAt;
};

LineState Line;

}  // namespace

std::uint32_t ReadBaud(const char* setting) {
  std::uint32_t baud = 0;
  for (const char* c = setting; *c; ++c) {
    if (*c < '0' || *c > '9') return 0;
    baud = std::min<std::uint32_t>(baud * 10 + static_cast<unsigned>(*c - '0'), FastestBaud + 1);
  }
  return baud >= SlowestBaud && baud <= FastestBaud ? baud : 0;
}

namespace {

std::uint64_t BytesInAfter(std::uint64_t ticks) {
  return Line.in + ticks * Line.baud / ByteTicksAtOneBaud;
}

// The fewest ticks after which BytesInAfter gives `bytes`.
std::uint64_t TicksUntilIn(std::uint64_t bytes) {
  return ((bytes - Line.in) * ByteTicksAtOneBaud + Line.baud - 1) / Line.baud;
}

}  // namespace

void StartModemLine() {
  Line = LineState{};
  Line.baud = Line.runBaud = PowerOnSettings().baud;
}

std::uint32_t LineBaud() { return Line.baud; }

void OpenLine() {
  Line.baud = Line.runBaud;
  Line.opened = Host().Now();
  Line.in = 0;
  Line.held = false;
}

void HoldLine(bool held) {
  if (held == Line.held) return;
  Line.held = held;
  if (held)
    Line.heldAt = Host().Now();
  else
    Line.opened += Host().Now() - Line.heldAt;
}

bool LineHeld() { return Line.held; }

// The byte under way starts again at the new speed (docs/quirks.md).
void ChangeLineBaud(std::uint32_t baud) {
  const std::uint64_t now = Line.held ? Line.heldAt : Host().Now();
  Line.in = BytesInAfter(now - Line.opened);
  Line.opened = now;
  Line.baud = baud;
}

void StepLineSpeed(int step) {
  if (Line.baud == 0) return;
  if (step > 0) {
    const auto* faster = std::upper_bound(std::begin(StepSpeeds), std::end(StepSpeeds), Line.baud);
    ChangeLineBaud(faster == std::end(StepSpeeds) ? 0 : *faster);
  } else if (step < 0 && Line.baud > StepSpeeds[0]) {
    ChangeLineBaud(
        *(std::lower_bound(std::begin(StepSpeeds), std::end(StepSpeeds), Line.baud) - 1));
  }
}

std::uint64_t AwaitLine(std::uint64_t wanted) {
  const std::uint64_t now = Host().Now();
  if (BytesInAfter(now - Line.opened) < wanted) {
    const std::uint64_t retrace = (now / TicksPerRetrace + 1) * TicksPerRetrace;
    Host().WaitUntil(std::min(retrace, Line.opened + TicksUntilIn(wanted)));
    // Bytes inside an escape sequence never reach the console's output,
    // and at 300 baud most frames bring none: the wait itself looks.
    CheckBreak();
  }
  return std::min(wanted, BytesInAfter(Host().Now() - Line.opened));
}
