// The picture every reader fills, and the pieces of files they share.

#include "packview/formats/art_picture.h"

#include "packview/sauce/sauce_info.h"

#include <algorithm>

namespace {

constexpr std::uint8_t EndOfFile = 26;

void StopAtTheBounds(ArtPicture& picture) {
  picture.stopped = "stopped at row " + std::to_string(MaxArtRows) + ", the most shown";
}

}  // namespace

const ArtPalette& StandardPalette() {
  static const ArtPalette palette{{{0, 0, 0},
                                   {0, 0, 42},
                                   {0, 42, 0},
                                   {0, 42, 42},
                                   {42, 0, 0},
                                   {42, 0, 42},
                                   {42, 21, 0},
                                   {42, 42, 42},
                                   {21, 21, 21},
                                   {21, 21, 63},
                                   {21, 63, 21},
                                   {21, 63, 63},
                                   {63, 21, 21},
                                   {63, 21, 63},
                                   {63, 63, 21},
                                   {63, 63, 63}}};
  return palette;
}

// Replacing the whole picture also drops the palette, font and stopped text of an earlier read.
void StartPicture(ArtPicture& picture, int width) {
  picture = ArtPicture{};
  picture.width = width;
}

// Rows are made as cells arrive, never ahead of them (docs/quirks.md).
bool GrowPicture(ArtPicture& picture, int row) {
  // Rows already made keep their cells, so a reader may ask for the same row again or go back up.
  if (row < picture.height) return true;
  if (row >= MaxArtRows) {
    StopAtTheBounds(picture);
    return false;
  }
  const std::size_t old = picture.cells.size();
  picture.cells.resize(2 * static_cast<std::size_t>(row + 1) * picture.width);
  // Only the appended cells are set, since resize fills them with zeros; earlier cells keep their
  // place as long as the width does not change.
  for (std::size_t i = old; i < picture.cells.size(); i += 2) {
    picture.cells[i] = BlankCharacter;
    picture.cells[i + 1] = BlankAttribute;
  }
  picture.height = row + 1;
  return true;
}

std::size_t MakeRoom(ArtPicture& picture, std::size_t cell, std::size_t count) {
  const std::size_t width = picture.width;
  const std::size_t limit = std::size_t{MaxArtRows} * width;
  // At width 80 the limit is 8,000,000 cells, so 20 cells from cell 7,999,990 on give 10 that fit.
  // Testing cell first keeps limit - cell from wrapping.
  const std::size_t fits = cell >= limit ? 0 : std::min(count, limit - cell);
  // Grows to the row of the last cell that fits: 4 cells from cell 158 at width 80 end in cell
  // 161, row 2.
  if (fits > 0) GrowPicture(picture, static_cast<int>((cell + fits - 1) / width));
  if (fits < count) StopAtTheBounds(picture);
  return fits;
}

bool PutCellRows(ArtPicture& picture, std::span<const std::uint8_t> pairs, int rows) {
  const std::size_t rowBytes = 2 * static_cast<std::size_t>(picture.width);
  const std::size_t bytes = pairs.size() / 2 * 2;
  // Rounds up so that a short last row counts: at width 80, 330 bytes make 3 rows, the last with 5
  // cells from the file and 75 blanks.
  const int count =
      static_cast<int>(std::min<std::size_t>((bytes + rowBytes - 1) / rowBytes, rows));
  if (count == 0) return true;
  const int first = picture.height;
  // Past the bounds, the rows up to them.
  if (!GrowPicture(picture, first + count - 1)) GrowPicture(picture, MaxArtRows - 1);
  // Only the rows added by this call take bytes, so pairs past the bounds are left out.
  const std::size_t room = (picture.height - first) * rowBytes;
  std::copy_n(pairs.data(), std::min(bytes, room), picture.cells.data() + first * rowBytes);
  // Also false when stopped was already set before this call.
  return picture.stopped.empty();
}

std::span<const std::uint8_t> ArtBytes(std::span<const std::uint8_t> file, const SauceInfo* sauce) {
  if (!sauce) return file;
  // artEnd has to lie within the file, as it serves as index and length just as it stands.
  std::size_t end = sauce->artEnd;
  if (end > 0 && file[end - 1] == EndOfFile) --end;
  return file.first(end);
}

PaletteEntry EntryFromBytes(const std::uint8_t* bytes) {
  return {static_cast<std::uint8_t>(bytes[0] & 63), static_cast<std::uint8_t>(bytes[1] & 63),
          static_cast<std::uint8_t>(bytes[2] & 63)};
}

ArtPalette PaletteFromBytes(const std::uint8_t* bytes) {
  ArtPalette palette;
  for (int i = 0; i < 16; ++i) palette[i] = EntryFromBytes(bytes + 3 * i);
  return palette;
}

ArtFont FontFromBytes(const std::uint8_t* bytes, int height, int glyphs) {
  ArtFont font;
  font.height = height;
  font.glyphs = glyphs;
  // Copies the bitmap, so the font does not depend on the file's bytes afterwards; the caller
  // makes sure height * glyphs bytes are there.
  font.bitmap.assign(bytes, bytes + static_cast<std::size_t>(height) * glyphs);
  return font;
}
