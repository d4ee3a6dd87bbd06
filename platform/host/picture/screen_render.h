#pragma once
// The screen as the VGA draws it, dot for dot: each cell's glyph from the
// font in the colours of its attribute through the DAC, blinking text and
// the cursor in their phase. One renderer for every picture the host makes
// (the window, screen images).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/host/picture/vga_font.h"

struct RenderOptions {
  int dotsPerCell = 9;      // 9 (the VGA's text mode) or 8 (KRV_FONT_WIDTH=8)
  bool blinkShown = true;   // the phase in which blinking text is visible
  bool cursorShown = true;  // the phase in which the cursor is visible
  bool vgaSpacing = false;  // the cells as wide as the VGA's clocking sets them
                            // instead (KRV_FONT_WIDTH unset)
};

// 80 cells of 8 or 9 dots by the display's 400 or 350 lines, row-major,
// each 0x00RRGGBB (the DAC's 6-bit values widened to 8 bits).
struct ScreenPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// The dot lines of a character cell.
inline constexpr int CellLines = 16;

// How a row of cells is drawn: the dots of a cell (9 or 8), what bit 7 of
// an attribute means and its blink phase, the value each text colour 0-15
// is drawn as (0x00RRGGBB, or anything else a caller counts in, such as
// the colour's own number), and whether the glyphs are the character
// generator's, at its height, as the screen shows them.
struct CellRowLook {
  int dotsPerCell;
  bool iceColours;
  bool blinkShown;
  std::uint32_t colours[16];
  bool fontMemory = false;
};

// The dot lines of a row drawn so: the character generator's height when
// its glyphs are drawn, else CellLines.
int CellRowLines(const CellRowLook& look);

// Draws `columns` cells (character, attribute) as CellRowLines lines of
// columns * dotsPerCell values, the first at `out`, each line `stride`
// values after the one above; no cursor. `font` is the BIOS's own, drawn
// unless the look asks for font memory once a program has loaded glyphs.
void RenderCellRow(const VgaFont& font, const CellRowLook& look, const std::uint8_t* cells,
                   int columns, std::uint32_t* out, std::size_t stride);

// The dots of a cell as the screen is drawn with these options:
// KRV_FONT_WIDTH's width when it is set, else the VGA's.
int CellDots(const RenderOptions& options);

// The text colours as the DAC shows them now, 0x00RRGGBB.
void DacColours(std::uint32_t colours[16]);

// Draws ScreenCells, the DAC, the blink bit, the character generator and
// the cursor as they stand on the virtual PC, dot for dot; `font` is the
// video BIOS's own, shown until a program loads glyphs.
void RenderScreen(const VgaFont& font, const RenderOptions& options, ScreenPicture& picture);

// The lines a picture `width` dots wide and `lines` high fills on a monitor
// of the time, whose 4:3 screen the VGA's lines are stretched to fill
// (`lines` for a picture already that shape or taller).
int MonitorLines(int width, int lines);

// The picture's lines repeated, each as often as its place gives, until it
// has the 4:3 shape of a monitor of the time (MonitorLines).
void StretchToMonitor(ScreenPicture& picture);

// How often the screen as it stands changes by itself, in ticks: the
// cursor's blink period while it shows (it covers the text's, being twice
// as fast), the text's while some of it blinks, else 0.
std::uint64_t ScreenBlinkTicks();
