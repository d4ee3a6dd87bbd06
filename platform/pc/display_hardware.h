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
// The screen's rows the host shows, from the top: all of them, or one
// fewer on a terminal one row short in art mode.
int RowsShown();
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
