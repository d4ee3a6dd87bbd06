/*
 * Reads a file of fixed layout, checking once that the header is whole before the palette, font
 * and cells are taken from their set offsets.
 */
#include "packview/formats/artworx.h"

#include "platform/pc/virtual_pc.h"

namespace {

constexpr int Width = 80;
constexpr std::size_t PaletteOffset = 1;
constexpr std::size_t PaletteBytes = 64 * 3;
constexpr std::size_t FontOffset = PaletteOffset + PaletteBytes;
constexpr int FontHeight = 16;
constexpr std::size_t FontBytes = 256 * FontHeight;
// 1 + 192 + 4096 = 4289, the least length that passes the header check; a file of just that length
// gives a picture with no rows.
constexpr std::size_t CellsOffset = FontOffset + FontBytes;

// The entries the text colours show through the standard registers
// (docs/quirks.md).
ArtPalette TextColoursOf(const std::uint8_t* ega) {
  ArtPalette palette;
  for (int colour = 0; colour < 16; ++colour)
    palette[colour] = EntryFromBytes(ega + 3 * DacIndexOfColour(colour));
  return palette;
}

}  // namespace

void ReadArtworx(std::span<const std::uint8_t> file, const SauceInfo* sauce, ArtPicture& picture) {
  StartPicture(picture, Width);
  picture.iceColours = true;
  const auto bytes = ArtBytes(file, sauce);
  if (bytes.size() < CellsOffset) {
    picture.stopped = "ends in its header, at byte " + std::to_string(bytes.size());
    return;
  }
  picture.palette = TextColoursOf(bytes.data() + PaletteOffset);
  picture.font = FontFromBytes(bytes.data() + FontOffset, FontHeight, 256);
  // Asks for one row beyond the bound so that a longer file fails in GrowPicture and sets stopped;
  // with MaxArtRows it would be cut without a word.
  PutCellRows(picture, bytes.subspan(CellsOffset), MaxArtRows + 1);
}
