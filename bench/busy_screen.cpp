/*
 * Fills glyphs and cells from a fixed-seed generator, so runs are repeatable.
 */
#include "bench/busy_screen.h"

#include <string>

#include "platform/host/picture/vga_font_file.h"
#include "platform/pc/virtual_pc.h"

VgaFont BenchFont() {
  std::string problem;
  if (std::optional<VgaFont> font = LoadVgaFont(VgaFontPath(), problem)) return *font;
  VgaFont font{};
  // Unsigned arithmetic wraps, and each byte is bits 16 to 23 of the state: the low bits repeat
  // quickly, bit 0 merely alternating.
  std::uint32_t state = 1;
  for (auto& glyph : font.rows)
    for (std::uint8_t& line : glyph)
      line = static_cast<std::uint8_t>((state = state * 1103515245 + 12345) >> 16);
  return font;
}

void FillBusyScreen() {
  StartMachine();
  std::uint32_t state = 7;
  for (int i = 0; i < ScreenBytes; ++i)
    ScreenCells[i] = static_cast<std::uint8_t>((state = state * 1103515245 + 12345) >> 16);
  Pc.cursorColumn = 40;
  Pc.cursorRow = 12;
}
