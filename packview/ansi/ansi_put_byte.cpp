// The escape sequence interpreter: ESC [ parameters and one command letter.

#include <algorithm>

#include "packview/ansi/ansi.h"
#include "platform/text_console.h"

namespace {

constexpr std::uint8_t Esc = 27;

// A parameter text of 49 bytes makes Pending 51 long: it is given up as text
// (docs/quirks.md).
constexpr std::size_t PendingLimit = 50;

// The command letter being carried out, which AnsiNextParam prints with the
// sequence when it gives up on a three-digit parameter.
std::uint8_t CommandLetter;

bool IsParameterByte(std::uint8_t b) { return (b >= '0' && b <= '9') || b == ';'; }

bool IsCommandLetter(std::uint8_t b) {
  switch (b) {
    case 'A': case 'B': case 'C': case 'D': case 'H': case 'J':
    case 'K': case 'f': case 'm': case 's': case 'u':
      return true;
    default:
      return false;
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The bytes collected so far, then t, appear on the screen as text. Rare,
// and out of line like the commands, so that collecting a sequence byte
// needs no stack frame.
[[gnu::noinline]] void Abandon() {
  AnsiEmitText(Ansi.Pending);
  Ansi.Pending.Clear();
}

[[gnu::noinline]] void Abandon(std::uint8_t t) {
  Abandon();
  AnsiEmit(t);
}

int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

void MoveBy(int columns, int rows) {
  std::int16_t n = AnsiNextParam();
  if (n == -1) n = 1;
  const int column = CursorColumn();
  const int row = CursorRow();
  MoveCursor(Clamp(column + columns * n, 1, 80), Clamp(row + rows * n, 1, 25));
}

void CursorPosition() {
  int y = AnsiNextParam();
  int x = AnsiNextParam();
  if (y < 1) y = 1;
  if (x < 1) x = 1;
  if (x <= 80 && y <= 25) MoveCursor(x, y);
}

void ClearRows(int top, int bottom, int x, int y) {
  SetWindow(1, top, 80, bottom);
  SetBackground(0);
  ClearWindow();
  SetWindow(1, 1, 80, 25);
  MoveCursor(x, y);
}

void EraseDisplay() {
  const std::int16_t n = AnsiNextParam();
  const int x = CursorColumn();
  const int y = CursorRow();
  if (n == 2) {
    SetBackground(0);
    ClearWindow();
  } else if (n == 0) {
    ClearRows(y, 25, x, y);
  } else if (n == 1) {
    ClearRows(1, y, x, y);
  }
}

void SelectGraphicRendition() {
  constexpr std::int16_t PcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  const auto reset = [] {
    Ansi.Foreground = 7;
    Ansi.Background = 0;
    Ansi.Bold = Ansi.Blink = Ansi.Reverse = false;
  };
  if (Ansi.Pending.Length() == 2) reset();
  // With no parameter text left the next value could only be -1, which
  // changes nothing: the call is saved.
  while (Ansi.Pending.Length() > 2) {
    const std::int16_t v = AnsiNextParam();
    if (v == 0) reset();
    else if (v == 1) Ansi.Bold = true;
    else if (v == 5) Ansi.Blink = true;
    else if (v == 7) Ansi.Reverse = true;
    else if (v >= 30 && v <= 37) Ansi.Foreground = PcColour[v - 30];
    else if (v >= 40 && v <= 47) Ansi.Background = PcColour[v - 40];
    if (v == 1 || v == 5 || v == 7 || (v >= 30 && v <= 47)) Ansi.AttrChanged = true;
    if (v == -1) break;
  }
}

void CarryOut(std::uint8_t letter) {
  CommandLetter = letter;
  switch (letter) {
    case 'A': MoveBy(0, -1); break;
    case 'B': MoveBy(0, 1); break;
    case 'C': MoveBy(1, 0); break;
    case 'D': MoveBy(-1, 0); break;
    case 'H':
    case 'f': CursorPosition(); break;
    case 'J': EraseDisplay(); break;
    case 'K':
      SetBackground(0);
      ClearToLineEnd();
      break;
    case 'm': SelectGraphicRendition(); break;
    case 's':
      Ansi.SavedRow = static_cast<std::int16_t>(CursorRow());
      Ansi.SavedColumn = static_cast<std::int16_t>(CursorColumn());
      break;
    case 'u':
      if (Ansi.SavedRow >= 0) MoveCursor(Ansi.SavedColumn, Ansi.SavedRow);
      Ansi.SavedRow = Ansi.SavedColumn = -1;
      break;
  }
}

[[gnu::noinline]] void CarryOutAndClear(std::uint8_t letter) {
  CarryOut(letter);
  Ansi.Pending.Clear();
}

// A byte that starts, extends, ends or breaks off a sequence.
void PutSequenceByte(std::uint8_t b) {
  const std::size_t length = Ansi.Pending.Length();
  if (length == 0) {
    Ansi.Pending.Append(b);  // ESC: AnsiPutByte emitted any other byte
  } else if (b == Esc) {
    Abandon(b);
  } else if (length == 1) {
    if (b == '[')
      Ansi.Pending.Append(b);
    else
      Abandon(b);
  } else if (IsParameterByte(b)) {
    Ansi.Pending.Append(b);
    if (Ansi.Pending.Length() > PendingLimit) Abandon();
  } else if (IsCommandLetter(b)) {
    CarryOutAndClear(b);
  } else {
    Abandon(b);
  }
}

}  // namespace

// Most bytes of art arrive with no sequence pending and go straight to
// AnsiEmit; flattening pulls its drawing path, and the console's, in here.
[[gnu::flatten]] void AnsiPutByte(std::uint8_t b) {
  if (Ansi.Pending.Empty() && b != Esc) [[likely]]
    AnsiEmit(b);
  else
    PutSequenceByte(b);
}

std::int16_t AnsiNextParam() {
  constexpr std::size_t Start = 2;  // P follows ESC [
  const std::string_view p =
      Ansi.Pending.Length() > Start ? Ansi.Pending.View().substr(Start) : std::string_view{};
  std::size_t digits = 0;
  int value = 0;
  while (digits < p.size() && digits < 3 && IsDigit(p[digits]))
    value = value * 10 + (p[digits++] - '0');
  if (digits == 0) {
    // P holds only digits and semicolons, so it is empty or starts with ";".
    if (std::none_of(p.begin(), p.end(), IsDigit)) return -1;
    Ansi.Pending.Erase(Start, 1);
    return 0;
  }
  if (digits == 3) {
    // Three digits give the whole sequence up as text (docs/quirks.md).
    Abandon(CommandLetter);
    return -1;
  }
  const bool separator = digits < p.size() && p[digits] == ';';
  Ansi.Pending.Erase(Start, digits + (separator ? 1 : 0));
  return static_cast<std::int16_t>(value);
}
