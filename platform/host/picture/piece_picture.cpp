/*
 * Joins the row drawer to the PNG writer: each line drawn goes straight into WriteRow, and the
 * first step that fails skips the rest.
 */
#include "platform/host/picture/piece_picture.h"

#include "platform/host/picture/png_rows.h"

bool WritePiecePng(const VgaFont& font, const PieceLook& look, const PieceCells& cells,
                   const std::vector<std::pair<std::string, std::string>>& texts, int fd,
                   std::string& problem) {
  const PieceSize size = PiecePictureSize(look, cells);
  PngHeader header;
  header.width = size.width;
  header.height = size.height;
  header.texts = texts;
  // Left empty for a thumbnail, which makes PngRows take each pixel as RGB.
  if (size.numbered) header.palette.assign(look.colours, look.colours + 16);
  PngRows png;
  return png.Start(fd, header, problem) &&
         DrawPieceRows(font, look, cells,
                       [&](const std::uint32_t* line) { return png.WriteRow(line, problem); }) &&
         png.Finish(problem);
}
