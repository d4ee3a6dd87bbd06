#include "platform/host/picture/piece_rows.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/host/picture/area_average.h"
#include "platform/pc/display_hardware.h"
#include "platform/pc/virtual_pc.h"

namespace {

// How the cells' lines become the picture's: each `from` of them drawn as
// `to` (the stretch and the scale together), each `scale` dots wide.
struct Layout {
  CellRowLook row;
  int lines;  // of a row of cells
  int width;  // of the cells, dot for dot
  std::int64_t from, to;
  int scale;
  bool thumbnail;
};

Layout LayoutOf(const PieceLook& look) {
  Layout layout{};
  layout.thumbnail = look.thumbnailWidth > 0;
  layout.scale = layout.thumbnail ? 1 : std::clamp(look.scale, 1, 8);
  // Full size the pixels are the colours' numbers, written with the
  // palette; a thumbnail's means need the colours themselves.
  layout.row = {
      look.dotsPerCell == 8 ? 8 : 9, look.iceColours, look.blinkShown, {}, look.fontMemory};
  for (int c = 0; c < 16; ++c)
    layout.row.colours[c] = layout.thumbnail ? look.colours[c] : static_cast<std::uint32_t>(c);
  layout.lines = CellRowLines(layout.row);
  layout.from = std::max(1, look.stretchFrom);
  layout.to = static_cast<std::int64_t>(std::max(1, look.stretchTo)) * layout.scale;
  return layout;
}

// The picture's lines above the cells' line `line`: line n is drawn on
// those whose place, counted back in the cells' lines, falls in it.
std::int64_t LinesAbove(const Layout& layout, std::int64_t line) {
  return (line * layout.to + layout.from - 1) / layout.from;
}

std::int64_t CellLinesOf(const Layout& layout, const PieceCells& cells) {
  return static_cast<std::int64_t>(cells.rows) * layout.lines;
}

}  // namespace

PieceLook ShownPieceLook(const RenderOptions& options) {
  PieceLook look;
  look.dotsPerCell = CellDots(options);
  look.iceColours = IceColours();
  DacColours(look.colours);
  look.fontMemory = true;
  // The screen's 80 columns fill the monitor's width, its lines the
  // height, whatever the piece's own size (docs/quirks.md).
  if (Pc.aspect == DisplayAspect::Stretched) {
    look.stretchFrom = Pc.scanLines;
    look.stretchTo = MonitorLines(TextColumns * look.dotsPerCell, Pc.scanLines);
  }
  return look;
}

PieceSize PiecePictureSize(const PieceLook& look, const PieceCells& cells) {
  const Layout layout = LayoutOf(look);
  const int width = cells.columns * layout.row.dotsPerCell;
  const int height = static_cast<int>(LinesAbove(layout, CellLinesOf(layout, cells)));
  if (layout.thumbnail)
    return {std::min(look.thumbnailWidth, width),
            AreaAverage::OutHeightOf(width, height, look.thumbnailWidth), false};
  return {width * layout.scale, height, true};
}

bool DrawPieceRows(const VgaFont& font, const PieceLook& look, const PieceCells& cells,
                   const std::function<bool(const std::uint32_t*)>& line) {
  const Layout layout = LayoutOf(look);
  const int width = cells.columns * layout.row.dotsPerCell;
  std::optional<AreaAverage> shrink;
  if (layout.thumbnail)
    shrink.emplace(width, static_cast<int>(LinesAbove(layout, CellLinesOf(layout, cells))),
                   look.thumbnailWidth, line);

  std::vector<std::uint32_t> band(static_cast<std::size_t>(width) * layout.lines);
  std::vector<std::uint32_t> wide(static_cast<std::size_t>(width) * layout.scale);
  std::int64_t cellLine = 0, drawn = 0;
  for (std::size_t r = 0; r < cells.rows; ++r) {
    RenderCellRow(font, layout.row, cells.row(r), cells.columns, band.data(),
                  static_cast<std::size_t>(width));
    for (int l = 0; l < layout.lines; ++l) {
      const std::uint32_t* pixels = band.data() + static_cast<std::size_t>(l) * width;
      const std::int64_t below = LinesAbove(layout, ++cellLine);
      const std::int64_t copies = below - drawn;
      drawn = below;
      if (copies > 0 && layout.scale > 1) {
        for (int x = 0; x < width; ++x)
          std::fill_n(wide.data() + static_cast<std::size_t>(x) * layout.scale, layout.scale,
                      pixels[x]);
        pixels = wide.data();
      }
      for (std::int64_t copy = 0; copy < copies; ++copy)
        if (!(shrink ? shrink->Add(pixels) : line(pixels))) return false;
    }
  }
  return true;
}
