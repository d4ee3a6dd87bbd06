// The control-character layer under the escape sequence interpreter.

#include <algorithm>

#include "packview/ansi/ansi.h"
#include "packview/ansi/ansi_surface.h"
#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"

AnsiState Ansi;

namespace {

// Each control byte's action stands alone and out of line, so that
// ActOnControl only dispatches and needs no stack frame of its own.

// On the DOS screen tab stops at 8, 16, ..., 72, and from 72 on a tab
// starts the next row; on a canvas the stops are 9, 17, ... and the last
// column, on the same row (docs/quirks.md).
[[gnu::noinline]] void Tab() {
  if (AnsiSurfaceRules().controlsAsGlyphs) {
    const int x = SurfaceColumn();
    SurfaceMoveCursor(std::min(x + 8 - (x - 1) % 8, SurfaceWidth()), SurfaceRow());
    return;
  }
  int x = CursorColumn();
  if (x < TextColumns) {
    do ++x;
    while (x % 8 != 0);
  }
  if (x == TextColumns) x = 1;
  MoveCursor(x, CursorRow());
  if (x == 1) NewLine();
}

[[gnu::noinline]] void DestructiveBackspace() {
  if (CursorColumn() > 1) {
    PutChar(8);
    PutChar(32);
    PutChar(8);
  } else if (CursorRow() > 1) {
    MoveCursor(TextColumns, CursorRow() - 1);
    PutChar(32);  // wraps the cursor back to column 1 of the row it left
    MoveCursor(TextColumns, CursorRow() - 1);
  }
}

[[gnu::noinline]] void Bell() {
  ToneOn(BeepHz);
  PauseMs(BeepMs);
  ToneOff();
}

[[gnu::noinline]] void FormFeed() {
  SetBackground(0);
  ClearWindow();
}

// Bytes 7 to 13 act rather than draw, and 26 on a canvas does nothing;
// on a canvas 7, 8, 11 and 12 draw (docs/quirks.md). Out of line, so that
// drawing a byte stays small enough to inline into AnsiPutByte.
[[gnu::noinline]] void ActOnControl(std::uint8_t b) {
  const bool glyphs = AnsiSurfaceRules().controlsAsGlyphs;
  if (glyphs && (b == 7 || b == 8 || b == 11 || b == 12)) return SurfacePutGlyph(b);
  switch (b) {
    case 7:
      Bell();
      break;
    case 8:
      DestructiveBackspace();
      break;
    case 9:
      Tab();
      break;
    case 10:
      // Only the console attribute goes black: the next byte brings the
      // stored background back.
      SetBackground(0);
      SurfaceLineFeed();
      break;
    case 11:
      MoveCursor(1, 1);
      break;
    case 12:
      FormFeed();
      break;
    case 13:
      SetBackground(0);
      SurfaceCarriageReturn();
      break;
    case 26:
      if (!glyphs) PutChar(26);
      break;
  }
}

}  // namespace

void AnsiReset() {
  Ansi = AnsiState{};
  Ansi.Foreground = 7;
  Ansi.Background = 0;
  Ansi.SavedRow = -1;
  Ansi.SavedColumn = -1;
}

namespace {

// The fold, and the console attribute set from the colours, as for every
// emitted byte.
void ApplyAttributes() {
  if (Ansi.AttrChanged) {
    // In registers and without branches: after a colour change the flags
    // are anyone's guess.
    const auto foreground =
        static_cast<std::int16_t>(Ansi.Foreground | Ansi.Bold * 8 | Ansi.Blink * 16);
    const std::int16_t background = Ansi.Background;
    // Deliberately repeated at every fold while Reverse holds, on the values
    // as they then stand (docs/quirks.md).
    const bool exchange = Ansi.Reverse;
    Ansi.Foreground = exchange ? background : foreground;
    Ansi.Background = exchange ? foreground : background;
    Ansi.AttrChanged = false;
  }
  SetForeground(static_cast<std::uint8_t>(Ansi.Foreground));
  SetBackground(static_cast<std::uint8_t>(Ansi.Background));
}

// Bytes 7 to 13 and 26. Range tests, so that a caller that has already
// ruled these out loses the test altogether once inlined.
constexpr bool MayAct(std::uint8_t b) { return (b >= 7 && b <= 13) || b == 26; }

}  // namespace

void AnsiEmit(std::uint8_t b) {
  ApplyAttributes();
  if (MayAct(b))
    ActOnControl(b);
  else
    SurfacePutGlyph(b);
}

// After the first byte's fold the colours stand still, and setting the
// attribute from them again gives the same attribute: once serves the run.
void AnsiEmitGlyphs(const std::uint8_t* bytes, std::size_t count) {
  ApplyAttributes();
  SurfacePutGlyphs(bytes, count);
}

void AnsiEmitText(const CountedString<255>& s) {
  for (std::size_t i = 0; i < s.Length(); ++i) AnsiEmit(s[i]);
}
