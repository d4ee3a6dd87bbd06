#include "platform/host/picture/piece_picture.h"

#include <algorithm>
#include <optional>

#include "platform/host/picture/area_average.h"
#include "platform/host/picture/png_rows.h"

bool WritePiecePng(const VgaFont& font, const PieceLook& look, const PieceCells& cells,
                   const std::vector<std::pair<std::string, std::string>>& texts, int fd,
                   std::string& problem) {
  const int dots = look.dotsPerCell == 8 ? 8 : 9;
  const bool thumbnail = look.thumbnailWidth > 0;
  const int scale = thumbnail ? 1 : std::clamp(look.scale, 1, 8);

  // Full size the pixels are the colours' numbers, written with the palette;
  // a thumbnail's means need the colours themselves.
  CellRowLook row{dots, look.iceColours, look.blinkShown, {}, look.fontMemory};
  for (int c = 0; c < 16; ++c)
    row.colours[c] = thumbnail ? look.colours[c] : static_cast<std::uint32_t>(c);
  const int lines = CellRowLines(row);
  const int width = cells.columns * dots;
  const int height = static_cast<int>(cells.rows) * lines;

  PngRows png;
  PngHeader header;
  header.texts = texts;
  std::optional<AreaAverage> shrink;
  if (thumbnail) {
    shrink.emplace(width, height, look.thumbnailWidth,
                   [&](const std::uint32_t* line) { return png.WriteRow(line, problem); });
    header.width = std::min(look.thumbnailWidth, width);
    header.height = shrink->OutHeight();
  } else {
    header.width = width * scale;
    header.height = height * scale;
    header.palette.assign(look.colours, look.colours + 16);
  }
  if (!png.Start(fd, header, problem)) return false;

  std::vector<std::uint32_t> band(static_cast<std::size_t>(width) * lines);
  std::vector<std::uint32_t> wide(static_cast<std::size_t>(header.width));
  for (std::size_t r = 0; r < cells.rows; ++r) {
    RenderCellRow(font, row, cells.row(r), cells.columns, band.data(),
                  static_cast<std::size_t>(width));
    for (int line = 0; line < lines; ++line) {
      const std::uint32_t* pixels = band.data() + static_cast<std::size_t>(line) * width;
      if (thumbnail) {
        if (!shrink->Add(pixels)) return false;
        continue;
      }
      if (scale > 1) {
        for (int x = 0; x < width; ++x) std::fill_n(wide.data() + x * scale, scale, pixels[x]);
        pixels = wide.data();
      }
      for (int copy = 0; copy < scale; ++copy)
        if (!png.WriteRow(pixels, problem)) return false;
    }
  }
  return png.Finish(problem);
}
