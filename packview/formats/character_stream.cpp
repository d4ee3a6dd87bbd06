/*
 * Keeps the cursor and attribute with which the text-like readers draw. A stream points at the
 * caller's picture, which must outlive it, and starting one starts that picture again too.
 */
#include "packview/formats/character_stream.h"

namespace {

constexpr int DefaultWidth = 80;

}  // namespace

int CharacterWidth(const SauceInfo* sauce) {
  if (sauce && sauce->dataType == SauceCharacter && sauce->tInfo[0] >= 1 &&
      sauce->tInfo[0] <= MaxArtColumns)
    return sauce->tInfo[0];
  return DefaultWidth;
}

CharacterStream StartCharacterStream(ArtPicture& picture, int width) {
  StartPicture(picture, width);
  return CharacterStream{&picture};
}

// The last column moves the cursor on at once (docs/quirks.md).
bool StreamGlyph(CharacterStream& stream, std::uint8_t character) {
  ArtPicture& picture = *stream.picture;
  // Room for the row comes first, because the address below is only valid once the row exists. At
  // width 80, row 1, column 2 is byte 2 * (80 + 2) = 164.
  if (!GrowPicture(picture, stream.row)) return false;
  std::uint8_t* cell = picture.cells.data() +
                       2 * (static_cast<std::size_t>(stream.row) * picture.width + stream.column);
  cell[0] = character;
  cell[1] = stream.attribute;
  if (++stream.column == picture.width) {
    stream.column = 0;
    ++stream.row;
  }
  return true;
}

bool StreamText(CharacterStream& stream, std::uint8_t byte) {
  if (byte == '\r') {
    stream.column = 0;
    return true;
  }
  if (byte == '\n') {
    // The column stays, so a lone line feed goes straight down.
    ++stream.row;
    return true;
  }
  return StreamGlyph(stream, byte);
}
