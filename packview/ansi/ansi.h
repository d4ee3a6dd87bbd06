#pragma once
// The viewer's ANSI emulator: every byte of an art file goes to AnsiPutByte,
// which collects ESC [ sequences and carries them out, and hands all other
// bytes to AnsiEmit, which folds pending colour changes into the console
// attribute and prints the byte or acts on it.

#include <cstdint>

#include "platform/counted_string.h"

struct AnsiState {
  CountedString<255> Pending;  // "", ESC, or ESC [ digits and semicolons
  std::int16_t Foreground;     // PC colour, plus 8 (bold) and 16 (blink) once folded
  std::int16_t Background;
  bool Bold;
  bool Blink;
  bool Reverse;
  bool AttrChanged;            // the fold is due at the next emitted byte
  std::int16_t SavedRow;       // -1 when nothing is saved
  std::int16_t SavedColumn;
};

extern AnsiState Ansi;

void AnsiReset();
void AnsiEmit(std::uint8_t b);
void AnsiEmitText(const CountedString<255>& s);
void AnsiPutByte(std::uint8_t b);
// Used only while a command letter is handled.
std::int16_t AnsiNextParam();
