#pragma once
// The viewer's ANSI emulator: every byte of an art file goes to AnsiPutByte
// (or a block of them to AnsiPutBytes), which collects ESC [ sequences and
// carries them out, and hands all other bytes to AnsiEmit, which folds
// pending colour changes into the console attribute and prints the byte or
// acts on it. It draws on a surface (ansi_surface.h): the DOS screen or a
// piece's canvas.

#include <cstddef>
#include <cstdint>

#include "platform/pc/counted_string.h"

struct AnsiState {
  CountedString<255> Pending;  // "", ESC, or ESC [ digits and semicolons (on the
                               // canvas: any parameter and intermediate bytes)
  std::int16_t Foreground;     // PC colour, plus 8 (bold) and 16 (blink) once folded
  std::int16_t Background;
  bool Bold;
  bool Blink;
  bool Reverse;
  bool AttrChanged;       // the fold is due at the next emitted byte
  std::int32_t SavedRow;  // -1 when nothing is saved; a canvas has rows past 32767
  std::int32_t SavedColumn;
};

extern AnsiState Ansi;

void AnsiReset();
void AnsiEmit(std::uint8_t b);
// Bytes that only draw (none is 7 to 13 or 26): the same as AnsiEmit of each.
void AnsiEmitGlyphs(const std::uint8_t* bytes, std::size_t count);
void AnsiEmitText(const CountedString<255>& s);
void AnsiPutByte(std::uint8_t b);
// The same as AnsiPutByte of each byte in turn.
void AnsiPutBytes(const std::uint8_t* bytes, std::size_t count);
// Used only while a command letter is handled.
std::int16_t AnsiNextParam();
