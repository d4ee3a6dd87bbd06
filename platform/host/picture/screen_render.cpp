#include "platform/host/picture/screen_render.h"

#include <algorithm>

#include "platform/pc/display_hardware.h"
#include "platform/host/picture/dac_colour.h"
#include "platform/host/picture/vga_blink.h"
#include "platform/pc/virtual_pc.h"

namespace {

// Each line of a glyph as nine masks, all ones where a dot is set: the
// eight of the line and the ninth, which repeats the eighth in the VGA's
// line-drawing characters, 0xC0-0xDF, so that their lines join; every
// other character has a gap there.
struct DotMasks {
  std::uint32_t of[2][256][9];  // [repeats the eighth][line's bits][dot]
};

constexpr DotMasks MakeDotMasks() {
  DotMasks masks{};
  for (int repeats = 0; repeats < 2; ++repeats)
    for (int bits = 0; bits < 256; ++bits)
      for (int d = 0; d < 9; ++d) {
        const bool set = d < 8 ? (bits << d & 0x80) : repeats && (bits & 1);
        masks.of[repeats][bits][d] = set ? 0xFFFFFFFFu : 0;
      }
  return masks;
}

constexpr DotMasks Masks = MakeDotMasks();

// What one cell of a row draws on each of its lines.
struct CellLook {
  const std::uint8_t* lines;        // the glyph's 16 rows
  const std::uint32_t (*masks)[9];  // the masks of its kind of character
  std::uint32_t foreground;
  std::uint32_t background;
};

// A run of at most RunCells cells, line by line, so that the picture is
// written in order.
constexpr int RunCells = 80;

template <int Dots>
void DrawRun(const CellLook* cells, int count, std::uint32_t* out, std::size_t stride) {
  for (int line = 0; line < CellLines; ++line, out += stride) {
    std::uint32_t* dot = out;
    for (int c = 0; c < count; ++c) {
      const CellLook& cell = cells[c];
      const std::uint32_t* mask = cell.masks[cell.lines[line]];
      const std::uint32_t background = cell.background, change = cell.foreground ^ background;
      for (int d = 0; d < Dots; ++d) dot[d] = background ^ (change & mask[d]);
      dot += Dots;
    }
  }
}

// The cursor covers its scan lines of the cell, every dot of them, in the
// colour the cell's foreground shows in: text hidden by its blink hides the
// cursor with it.
void DrawCursor(const std::uint32_t colours[16], const RenderOptions& options, int dots,
                ScreenPicture& picture) {
  if (!CursorOnScreen()) return;
  const int column = Pc.cursorColumn, row = Pc.cursorRow;
  const int first = Pc.cursorStart & 0x1F, last = std::min(Pc.cursorEnd & 0x1F, CellLines - 1);
  const std::uint8_t attribute = ScreenCells[(row * TextColumns + column) * 2 + 1];
  const std::uint32_t colour =
      colours[ColoursOfAttribute(attribute, IceColours(), options.blinkShown).foreground];
  for (int line = first; line <= last; ++line) {
    std::uint32_t* dot = picture.pixels.data() + (row * CellLines + line) * picture.width + column * dots;
    std::fill_n(dot, dots, colour);
  }
}

}  // namespace

void RenderCellRow(const VgaFont& font, const CellRowLook& look, const std::uint8_t* cells, int columns,
                   std::uint32_t* out, std::size_t stride) {
  const int dots = look.dotsPerCell == 8 ? 8 : 9;
  for (int first = 0; first < columns; first += RunCells) {
    const int count = std::min(RunCells, columns - first);
    CellLook run[RunCells];
    for (int c = 0; c < count; ++c) {
      const std::uint8_t* cell = cells + (first + c) * 2;
      const AttributeColours shown = ColoursOfAttribute(cell[1], look.iceColours, look.blinkShown);
      run[c] = {font.rows[cell[0]].data(), Masks.of[cell[0] >= 0xC0 && cell[0] <= 0xDF],
                look.colours[shown.foreground], look.colours[shown.background]};
    }
    std::uint32_t* at = out + static_cast<std::size_t>(first) * dots;
    if (dots == 9)
      DrawRun<9>(run, count, at, stride);
    else
      DrawRun<8>(run, count, at, stride);
  }
}

void DacColours(std::uint32_t colours[16]) {
  for (int c = 0; c < 16; ++c) colours[c] = DacRgb(Pc.dac[DacIndexOfColour(c)]);
}

void RenderScreen(const VgaFont& font, const RenderOptions& options, ScreenPicture& picture) {
  const int dots = options.dotsPerCell == 8 ? 8 : 9;
  picture.width = TextColumns * dots;
  picture.height = TextRows * CellLines;
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);

  CellRowLook look{dots, IceColours(), options.blinkShown, {}};
  DacColours(look.colours);
  for (int row = 0; row < TextRows; ++row)
    RenderCellRow(font, look, ScreenCells + row * TextColumns * 2, TextColumns,
                  picture.pixels.data() + static_cast<std::size_t>(row) * CellLines * picture.width,
                  picture.width);
  if (options.cursorShown) DrawCursor(look.colours, options, dots, picture);
}

std::uint64_t ScreenBlinkTicks() {
  if (CursorOnScreen()) return CursorBlinkTicks;
  if (IceColours()) return 0;
  for (int cell = 0; cell < TextColumns * TextRows; ++cell)
    if (ScreenCells[cell * 2 + 1] & 0x80) return TextBlinkTicks;
  return 0;
}
