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
  const std::uint8_t* lines;        // the glyph's rows
  const std::uint32_t (*masks)[9];  // the masks of its kind of character
  std::uint32_t foreground;
  std::uint32_t background;
};

// A run of at most RunCells cells, line by line, so that the picture is
// written in order.
constexpr int RunCells = 80;

template <int Dots>
void DrawRun(const CellLook* cells, int count, int lines, std::uint32_t* out, std::size_t stride) {
  for (int line = 0; line < lines; ++line, out += stride) {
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
void DrawCursor(const std::uint32_t colours[16], const RenderOptions& options, int dots, int lines,
                int rows, ScreenPicture& picture) {
  if (!CursorOnScreen() || Pc.cursorRow >= rows) return;
  const int column = Pc.cursorColumn, row = Pc.cursorRow;
  const int first = Pc.cursorStart & 0x1F, last = std::min(Pc.cursorEnd & 0x1F, lines - 1);
  const std::uint8_t attribute = ScreenCells[(row * TextColumns + column) * 2 + 1];
  const std::uint32_t colour =
      colours[ColoursOfAttribute(attribute, IceColours(), options.blinkShown).foreground];
  for (int line = first; line <= last; ++line) {
    std::uint32_t* dot =
        picture.pixels.data() + (row * lines + line) * picture.width + column * dots;
    std::fill_n(dot, dots, colour);
  }
}

// The glyph of a cell: from font memory once a program has loaded it, the
// set its attribute's bit 3 picks when there are two; else the BIOS's own,
// as the host holds it.
const std::uint8_t* Glyph(const VgaFont& font, std::uint8_t character, std::uint8_t attribute) {
  if (!Pc.glyphsLoaded) return font.rows[character].data();
  return Pc.glyphs[Pc.twoGlyphSets ? attribute >> 3 & 1 : 0][character];
}

// The character height as the VGA draws it.
int GlyphLinesShown() { return std::clamp<int>(Pc.glyphLines, FewestGlyphLines, MostGlyphLines); }

}  // namespace

int CellDots(const RenderOptions& options) {
  if (options.vgaSpacing) return Pc.dotsPerCharacter == 8 ? 8 : 9;
  return options.dotsPerCell == 8 ? 8 : 9;
}

int CellRowLines(const CellRowLook& look) {
  return look.fontMemory ? GlyphLinesShown() : CellLines;
}

void RenderCellRow(const VgaFont& font, const CellRowLook& look, const std::uint8_t* cells,
                   int columns, std::uint32_t* out, std::size_t stride) {
  const int dots = look.dotsPerCell == 8 ? 8 : 9;
  const int lines = CellRowLines(look);
  for (int first = 0; first < columns; first += RunCells) {
    const int count = std::min(RunCells, columns - first);
    CellLook run[RunCells];
    for (int c = 0; c < count; ++c) {
      const std::uint8_t* cell = cells + (first + c) * 2;
      const AttributeColours shown = ColoursOfAttribute(cell[1], look.iceColours, look.blinkShown);
      const std::uint8_t* glyph =
          look.fontMemory ? Glyph(font, cell[0], cell[1]) : font.rows[cell[0]].data();
      run[c] = {glyph, Masks.of[cell[0] >= 0xC0 && cell[0] <= 0xDF], look.colours[shown.foreground],
                look.colours[shown.background]};
    }
    std::uint32_t* at = out + static_cast<std::size_t>(first) * dots;
    if (dots == 9)
      DrawRun<9>(run, count, lines, at, stride);
    else
      DrawRun<8>(run, count, lines, at, stride);
  }
}

void DacColours(std::uint32_t colours[16]) {
  for (int c = 0; c < 16; ++c) colours[c] = DacRgb(Pc.dac[DacIndexOfColour(c)]);
}

void RenderScreen(const VgaFont& font, const RenderOptions& options, ScreenPicture& picture) {
  const int dots = CellDots(options);
  const int lines = GlyphLinesShown();
  // The display's lines hold as many rows as fit; those below the screen's
  // last row stay black (docs/quirks.md).
  const int rows = std::min(Pc.textRows, Pc.scanLines / lines);
  picture.width = TextColumns * dots;
  picture.height = Pc.scanLines;
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  std::fill(picture.pixels.begin() + static_cast<std::ptrdiff_t>(rows) * lines * picture.width,
            picture.pixels.end(), 0);

  std::uint32_t colours[16];
  DacColours(colours);
  const bool ice = IceColours();

  for (int row = 0; row < rows; ++row) {
    CellLook cells[TextColumns];
    for (int column = 0; column < TextColumns; ++column) {
      const std::uint8_t* cell = ScreenCells + (row * TextColumns + column) * 2;
      const AttributeColours shown = ColoursOfAttribute(cell[1], ice, options.blinkShown);
      cells[column] = {Glyph(font, cell[0], cell[1]), Masks.of[cell[0] >= 0xC0 && cell[0] <= 0xDF],
                       colours[shown.foreground], colours[shown.background]};
    }
    std::uint32_t* out =
        picture.pixels.data() + static_cast<std::size_t>(row) * lines * picture.width;
    if (dots == 9)
      DrawRun<9>(cells, TextColumns, lines, out, picture.width);
    else
      DrawRun<8>(cells, TextColumns, lines, out, picture.width);
  }
  if (options.cursorShown) DrawCursor(colours, options, dots, lines, rows, picture);
}

int MonitorLines(int width, int lines) { return std::max(lines, width * 3 / 4); }

void StretchToMonitor(ScreenPicture& picture) {
  const int height = MonitorLines(picture.width, picture.height);
  if (height == picture.height) return;
  const int from = picture.height;
  picture.height = height;
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * height);
  // From the bottom up each line comes from one at or above it, not yet
  // overwritten.
  for (int line = height - 1; line >= 0; --line) {
    const int source = line * from / height;
    std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(source) * picture.width,
                picture.width,
                picture.pixels.begin() + static_cast<std::ptrdiff_t>(line) * picture.width);
  }
}

std::uint64_t ScreenBlinkTicks() {
  if (CursorOnScreen()) return CursorBlinkTicks;
  if (IceColours()) return 0;
  for (int cell = 0; cell < TextColumns * Pc.textRows; ++cell)
    if (ScreenCells[cell * 2 + 1] & 0x80) return TextBlinkTicks;
  return 0;
}
