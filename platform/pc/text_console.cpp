#include "platform/pc/text_console.h"

#include <algorithm>
#include <cstring>

#include "platform/seam/front_end.h"
#include "platform/pc/virtual_pc.h"

namespace {

struct ConsoleState {
  int left, top, right, bottom;  // the window, 0-based screen cells
  std::uint8_t attribute;
  bool scanWaiting;  // AwaitKey returned 0; the scan code is next
  std::uint8_t waitingScan;
  unsigned outputCountdown;  // bytes until the front-end's next look
};

ConsoleState Console;

// Often enough that long output shows as it builds up, rarely enough to cost
// nothing per byte.
constexpr unsigned OutputPointBytes = 2048;

std::uint8_t* CellAt(int column, int row) { return ScreenCells + (row * TextColumns + column) * 2; }

// Clearing and scrolling move whole screens: where the processor has wider
// vector moves, a copy of these two built for them is chosen at start.
#if defined(__x86_64__) && defined(__ELF__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define KRV_WIDE_MOVES [[gnu::target_clones("avx2", "default")]]
#endif
#endif
#ifndef KRV_WIDE_MOVES
#define KRV_WIDE_MOVES
#endif

KRV_WIDE_MOVES void BlankCells(std::uint8_t* cell, int count) {
  // The blank cell's two bytes as one unit, in memory order: the loop then
  // compiles to whole-vector stores rather than byte pairs.
  const std::uint8_t blank[2] = {0x20, Console.attribute};
  std::uint16_t pair;
  std::memcpy(&pair, blank, 2);
  for (int i = 0; i < count; ++i) std::memcpy(cell + 2 * i, &pair, 2);
}

KRV_WIDE_MOVES void ScrollWindowUp() {
  const int width = Console.right - Console.left + 1;
  if (width == TextColumns) {
    // A whole row of a known size is copied in a few wide moves, faster than
    // one move of the overlapping block.
    for (int row = Console.top; row < Console.bottom; ++row)
      std::memcpy(CellAt(0, row), CellAt(0, row + 1), TextColumns * 2);
  } else {
    for (int row = Console.top; row < Console.bottom; ++row)
      std::memcpy(CellAt(Console.left, row), CellAt(Console.left, row + 1), width * 2);
  }
  BlankCells(CellAt(Console.left, Console.bottom), width);
}

void LineFeed() {
  if (Pc.cursorRow >= Console.bottom)
    ScrollWindowUp();
  else
    ++Pc.cursorRow;
}

void Beep() {
  ++Pc.beeps;
  Host().Sound();
}

[[gnu::noinline]] void WrapLine() {
  Pc.cursorColumn = Console.left;
  LineFeed();
}

void DrawGlyph(std::uint8_t ch) {
  // Everything read before the cell is written: a store into the screen's
  // bytes could be to anything, as far as the compiler knows.
  const std::uint8_t cell[2] = {ch, Console.attribute};
  const int column = Pc.cursorColumn;
  const int right = Console.right;
  std::memcpy(CellAt(column, Pc.cursorRow), cell, 2);
  Pc.cursorColumn = column + 1;
  if (column + 1 > right) WrapLine();
}

// Written as a range test first, so that a caller that has already ruled
// out 7..13 loses the test altogether once inlined.
constexpr bool IsControl(std::uint8_t ch) {
  constexpr std::uint32_t controls = 1u << 7 | 1u << 8 | 1u << 10 | 1u << 13;
  return ch >= 7 && ch <= 13 && (controls >> ch & 1);
}

}  // namespace

void StartConsole() {
  Console = ConsoleState{};
  Console.right = TextColumns - 1;
  Console.bottom = TextRows - 1;
  Console.attribute = CellAt(Pc.cursorColumn, Pc.cursorRow)[1] & 0x7F;
  Console.outputCountdown = OutputPointBytes;
}

void CheckBreak() {
  if (!Pc.breakPending) return;
  Pc.breakPending = false;
  Pc.keys.clear();
  Console.scanWaiting = false;
  PutChar('^');
  PutChar('C');
  NewLine();
  EndProgram(255);
}

void MoveCursor(int column, int row) {
  const int x = Console.left + column - 1;
  const int y = Console.top + row - 1;
  if (column < 1 || x > Console.right || row < 1 || y > Console.bottom) return;
  Pc.cursorColumn = x;
  Pc.cursorRow = y;
}

int CursorColumn() { return Pc.cursorColumn - Console.left + 1; }
int CursorRow() { return Pc.cursorRow - Console.top + 1; }

namespace {

// A break to notice, the front-end's look, or a control byte.
[[gnu::noinline]] void PutCharSlowly(std::uint8_t ch) {
  CheckBreak();
  if (--Console.outputCountdown == 0) {
    Console.outputCountdown = OutputPointBytes;
    Host().OutputPoint();
  }
  switch (ch) {
    case 7:
      Beep();
      return;
    case 8:
      if (Pc.cursorColumn > Console.left) --Pc.cursorColumn;
      return;
    case 10:
      LineFeed();
      return;
    case 13:
      Pc.cursorColumn = Console.left;
      return;
    default:
      DrawGlyph(ch);
  }
}

}  // namespace

// Nearly every byte only draws a glyph. That path calls nothing, so that it
// inlines into the emulator's per-byte loop.
void PutChar(std::uint8_t ch) {
  if (!Pc.breakPending && Console.outputCountdown > 1 && !IsControl(ch)) [[likely]] {
    --Console.outputCountdown;
    DrawGlyph(ch);
  } else {
    PutCharSlowly(ch);
  }
}

void PutGlyphs(const std::uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    if (Pc.breakPending || Console.outputCountdown <= 1) {
      PutCharSlowly(*bytes++);
      --count;
      continue;
    }
    // Up to the byte that reaches the front-end's next look, nothing but
    // drawing happens.
    std::size_t n = std::min<std::size_t>(count, Console.outputCountdown - 1);
    Console.outputCountdown -= static_cast<unsigned>(n);
    count -= n;
    const std::uint8_t attribute = Console.attribute;
    while (n > 0) {
      const int column = Pc.cursorColumn;
      const std::size_t stretch = std::min<std::size_t>(n, Console.right - column + 1);
      std::uint8_t* cell = CellAt(column, Pc.cursorRow);
      for (std::size_t i = 0; i < stretch; ++i) {
        cell[2 * i] = bytes[i];
        cell[2 * i + 1] = attribute;
      }
      bytes += stretch;
      n -= stretch;
      Pc.cursorColumn = column + static_cast<int>(stretch);
      if (Pc.cursorColumn > Console.right) WrapLine();
    }
  }
}

void NewLine() {
  PutChar(13);
  PutChar(10);
}

void SetForeground(std::uint8_t colour) {
  if (colour > 15) colour = 0x80 | (colour & 15);
  Console.attribute = (Console.attribute & 0x70) | colour;
}

void SetBackground(std::uint8_t colour) {
  Console.attribute = (Console.attribute & 0x8F) | ((colour & 7) << 4);
}

void ClearWindow() {
  const int width = Console.right - Console.left + 1;
  if (width == TextColumns) {
    // Full-width rows lie end to end: one run of cells.
    BlankCells(CellAt(0, Console.top), (Console.bottom - Console.top + 1) * TextColumns);
  } else {
    for (int row = Console.top; row <= Console.bottom; ++row)
      BlankCells(CellAt(Console.left, row), width);
  }
  Pc.cursorColumn = Console.left;
  Pc.cursorRow = Console.top;
}

void ClearToLineEnd() {
  BlankCells(CellAt(Pc.cursorColumn, Pc.cursorRow), Console.right - Pc.cursorColumn + 1);
}

bool RowBlankFrom(int column) {
  for (int x = Console.left + column - 1; x <= Console.right; ++x) {
    const std::uint8_t ch = CellAt(x, Pc.cursorRow)[0];
    if (ch != ' ' && ch != 0) return false;
  }
  return true;
}

void SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || left > right || right > TextColumns) return;
  if (top < 1 || top > bottom || bottom > Pc.textRows) return;
  Console.left = left - 1;
  Console.top = top - 1;
  Console.right = right - 1;
  Console.bottom = bottom - 1;
  Pc.cursorColumn = Console.left;
  Pc.cursorRow = Console.top;
}

namespace {

// Waits for the keyboard buffer to hold a key and takes it.
KeyStroke NextQueuedKey() {
  while (Pc.keys.empty()) {
    Host().AwaitInput(InputReader::Console);
    CheckBreak();
  }
  const KeyStroke key = Pc.keys.front();
  Pc.keys.pop_front();
  return key;
}

}  // namespace

std::uint8_t AwaitKey() {
  CheckBreak();
  if (Console.scanWaiting) {
    Console.scanWaiting = false;
    return Console.waitingScan;
  }
  const KeyStroke key = NextQueuedKey();
  if (key.character == 0) {
    Console.scanWaiting = true;
    Console.waitingScan = key.scan;
  }
  return key.character;
}

bool KeyWaiting() { return Console.scanWaiting || !Pc.keys.empty(); }

bool PeekKey(KeyStroke& key) {
  if (Console.scanWaiting || Pc.keys.empty()) return false;
  key = Pc.keys.front();
  return true;
}

KeyStroke ReadKeyStroke() {
  CheckBreak();
  if (Console.scanWaiting) {
    Console.scanWaiting = false;
    return {0, Console.waitingScan};
  }
  return NextQueuedKey();
}

void LookForInput() {
  Host().PollInput();
  CheckBreak();
}

void StoreKey(KeyStroke key) { Pc.keys.push_back(key); }

void PauseMs(unsigned n) {
  if (n == 0) return;
  Host().WaitUntil(Host().Now() + n * TicksPerMs);
}

std::uint64_t ClockMs() { return Host().Now() / TicksPerMs; }

void ToneOn(unsigned hz) {
  if (hz < 19) return;  // not sounded, not counted (docs/quirks.md)
  Pc.toneHz = hz;
  ++Pc.toneCalls;
  Host().Sound();
}

void ToneOff() { Pc.toneHz = 0; }

ConsoleWindow CurrentWindow() {
  return {Console.left + 1, Console.top + 1, Console.right + 1, Console.bottom + 1};
}

std::uint8_t CurrentAttribute() { return Console.attribute; }

void ConsoleOutputPoint() {
  CheckBreak();
  Console.outputCountdown = OutputPointBytes;
  Host().OutputPoint();
}
