#pragma once
// The text console: a window on the colour text screen with a cursor and a
// current attribute, the keyboard, a millisecond pause and the speaker.
// Positions are (column, row), 1-based, relative to the current window.

#include <cstdint>

#include "platform/pc/counted_string.h"
#include "platform/pc/virtual_pc.h"

// Takes the screen as found: the window is the whole screen and the
// attribute is that of the cell under the cursor, blink cleared.
void StartConsole();

void MoveCursor(int column, int row);
int CursorColumn();
int CursorRow();

void PutChar(std::uint8_t ch);
template <std::size_t N>
void PutText(const CountedString<N>& s) {
  for (std::size_t i = 0; i < s.Length(); ++i) PutChar(s[i]);
}
// Bytes none of which is 7, 8, 10 or 13: the same as PutChar of each in
// turn, drawn a row's stretch at a time.
void PutGlyphs(const std::uint8_t* bytes, std::size_t count);
void NewLine();

void SetForeground(std::uint8_t colour);
void SetBackground(std::uint8_t colour);

void ClearWindow();
void ClearToLineEnd();
// Whether the cursor's row of the window holds only blanks from column on.
bool RowBlankFrom(int column);
// Screen coordinates; ignored unless 1 <= left <= right <= 80 and
// 1 <= top <= bottom <= the text mode's rows (25 but in art mode).
void SetWindow(int left, int top, int right, int bottom);

// A key's character code; 0 for a key without one, whose scan code the next
// call returns at once.
std::uint8_t AwaitKey();
// Whether AwaitKey would return at once: a key is queued, or the scan code
// of the last one waits.
bool KeyWaiting();
// The whole key at the head of the keyboard buffer, left there (int 16h,
// 01h); false when the buffer is empty or the scan code of the last key
// AwaitKey read still waits, which comes first.
bool PeekKey(KeyStroke& key);
// Waits for a key and takes it whole (int 16h, 00h); a scan code AwaitKey
// left waiting comes first, as a key without a character code.
KeyStroke ReadKeyStroke();
// Looks for input without waiting, where a program comes round to going on
// unattended for ever (a show that loops): input that has come is queued,
// and a front-end whose input has run out for good ends the run.
void LookForInput();
// Puts a key at the end of the keyboard buffer, as if typed (int 16h, 05h).
void StoreKey(KeyStroke key);
void PauseMs(unsigned n);
// Milliseconds since the machine was powered on, as its timer counts them.
std::uint64_t ClockMs();
void ToneOn(unsigned hz);
void ToneOff();

// The machine's standard beep, the sound of byte 7: a tone of BeepHz for
// BeepMs.
inline constexpr unsigned BeepHz = 2000;
inline constexpr unsigned BeepMs = 75;

// What the console holds, for front-ends and tests. Screen coordinates.
struct ConsoleWindow {
  int left, top, right, bottom;
};
ConsoleWindow CurrentWindow();
std::uint8_t CurrentAttribute();

// The front-end's look at the screen and the break rule, as every few
// kilobytes of console output give them: for a program that draws into
// the screen's cells itself.
void ConsoleOutputPoint();

// The break rule, for every reader of the keyboard: after Ctrl-Break the
// waiting keys are discarded, "^C" and a line end are written and the run
// ends with exit code 255.
void CheckBreak();
