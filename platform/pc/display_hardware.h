#pragma once
// The display beyond the console: the VGA palette, the vertical retrace
// status, what attribute bit 7 means, the cursor shape and the colour text memory (ScreenCells, in
// platform/pc/virtual_pc.h).

#include <cstdint>

#include "platform/pc/virtual_pc.h"

struct PaletteEntry {
  std::uint8_t red, green, blue;
};

PaletteEntry ReadPaletteEntry(std::uint8_t index);
void WritePaletteEntry(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
// Returns just as a vertical retrace begins, never inside one under way.
void WaitVerticalRetrace();
// iCE colours: the attribute controller's blink bit cleared, so that bit 7
// of an attribute is the background's bright bit and nothing blinks.
void SetIceColours(bool on);
// The rows a text mode has with the current font, as a font load sets
// them: the display's lines over the character height (25 of the 16-line
// font on 400 lines, 50 of the 8-line one, 43 of it on 350).
int FontRows();
// The rows the host can show of a text mode with the current font: the
// font's, or a terminal's own in art mode (one row short of 25, or more).
int RowsShown();
// A text mode of `rows` rows (1 to MostTextRows) of 80 columns, as the BIOS
// loads a font: the console's window becomes the whole screen, the cursor
// and the mouse stay (on the last row if they were below), the memory's
// cells as they are.
void SetTextRows(int rows);
bool IceColours();
// Video BIOS 10h/01h: first and last scan line of the text cursor.
void SetCursorLines(std::uint8_t start, std::uint8_t end);
// The sequencer's clocking mode: character cells 9 dots wide (the text
// mode's own) or 8.
void SetDotsPerCharacter(int dots);
// The lines the display shows, as a mode set chooses them: 400 (VGA) or
// 350 (EGA); a picture shows as many rows of glyphs as fit.
void SetScanLines(int lines);
// How the monitor shows the picture's dots.
void SetDisplayAspect(DisplayAspect aspect);
