/*
 * Starts a picture of the width the record gives and copies the art bytes into it as ready-made
 * cells, with no cursor or commands involved.
 */
#include "packview/formats/binary_text.h"

namespace {

constexpr int DefaultWidth = 160;

// 160 unless the record says (docs/quirks.md).
int WidthOf(const SauceInfo* sauce) {
  // A FileType of 40 gives 80 columns; 0 would give none, so it takes the default.
  if (sauce && sauce->dataType == SauceBinaryText && sauce->fileType != 0)
    return 2 * sauce->fileType;
  return DefaultWidth;
}

}  // namespace

void ReadBinaryText(std::span<const std::uint8_t> file, const SauceInfo* sauce,
                    ArtPicture& picture) {
  StartPicture(picture, WidthOf(sauce));
  picture.iceColours = sauce && SauceIce(*sauce);
  PutCellRows(picture, ArtBytes(file, sauce), MaxArtRows + 1);
}
