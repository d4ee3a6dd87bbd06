/*
 * Plays the farewell after the menu loop ends. Screens are cleared and drawn only while the
 * palette is black, so the banner appears by fading up; the bar then fills in full light. The last
 * fade up restores the saved palette before the cursor returns.
 */
#include "appgen/quit_banner.h"

#include "appgen/art_texts.h"
#include "appgen/cursor.h"
#include "appgen/palette_fades.h"
#include "appgen/write_centred.h"
#include "platform/pc/text_console.h"

namespace {

// The bar's brackets stand in columns 29 and 50 of row 9, the marks between.
constexpr int BarRow = 9;
constexpr int BarOpen = 29;
constexpr int BarMarks = 20;
constexpr unsigned MarkMs = 200;
constexpr std::uint8_t BarMark = 0xAF;

}  // namespace

void ShowQuitBanner() {
  SetForeground(7);
  WriteCentred(BannerLogo[0]);
  SetForeground(9);
  for (std::size_t row = 1; row < BannerLogo.size(); ++row) {
    PutText(CountedString<255>(BannerLogo[row]));
    NewLine();
  }
  NewLine();
  SetForeground(15);
  WriteCentred(BannerTitle);
  SetForeground(8);
  MoveCursor(BarOpen, BarRow);
  PutChar('[');
  MoveCursor(BarOpen + BarMarks + 1, BarRow);
  PutChar(']');
}

void QuitSequence() {
  FadeToBlack();
  ClearWindow();
  ShowQuitBanner();
  FadeToSaved();
  SetForeground(4);
  // Counting from 1 puts the marks in columns 30 to 49, inside the brackets.
  for (int k = 1; k <= BarMarks; ++k) {
    MoveCursor(BarOpen + k, BarRow);
    PutChar(BarMark);
    PauseMs(MarkMs);
  }
  FadeToBlack();
  ClearWindow();
  FadeToSaved();
  ShowCursor();
  SetForeground(7);
  SetBackground(0);
  // Clears again because the attribute has changed from the bar's red to light grey.
  ClearWindow();
}
