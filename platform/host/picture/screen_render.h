#pragma once
// The screen as the VGA draws it, dot for dot: each cell's glyph from the
// font in the colours of its attribute through the DAC, blinking text and
// the cursor in their phase. One renderer for every picture the host makes
// (the window, screen images).

#include <cstdint>
#include <vector>

#include "platform/host/picture/vga_font.h"

struct RenderOptions {
  int dotsPerCell = 9;       // 9 (the VGA's text mode) or 8 (KRV_FONT_WIDTH=8)
  bool blinkShown = true;    // the phase in which blinking text is visible
  bool cursorShown = true;   // the phase in which the cursor is visible
};

// 80 * dotsPerCell by 400 pixels, row-major, each 0x00RRGGBB (the DAC's
// 6-bit values widened to 8 bits).
struct ScreenPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Draws ScreenCells, the DAC, the blink bit and the cursor as they stand on
// the virtual PC.
void RenderScreen(const VgaFont& font, const RenderOptions& options, ScreenPicture& picture);

// How often the screen as it stands changes by itself, in ticks: the
// cursor's blink period while it shows (it covers the text's, being twice
// as fast), the text's while some of it blinks, else 0.
std::uint64_t ScreenBlinkTicks();
