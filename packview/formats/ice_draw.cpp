/*
 * Reads the width from the header, the font and palette from a tail of fixed size, and the
 * run-coded cells from what lies between. A refused header leaves the picture started with width
 * 0. PutRuns fills cells by a running index that ignores rows, so a run may cross from one row to
 * the next.
 */
#include "packview/formats/ice_draw.h"

namespace {

constexpr std::size_t HeaderBytes = 12;
constexpr int FontHeight = 16;
constexpr std::size_t FontBytes = 256 * FontHeight;
constexpr std::size_t PaletteBytes = 48;
constexpr std::size_t TailBytes = FontBytes + PaletteBytes;

int Word(const std::uint8_t* bytes) { return bytes[0] | bytes[1] << 8; }

// Cells one after another, a pair 1, 0 followed by a count word and the
// pair it repeats.
void PutRuns(std::span<const std::uint8_t> bytes, ArtPicture& picture) {
  std::size_t cell = 0, at = 0;
  // As at stays within the size, the subtraction cannot wrap; a single odd byte at the end is
  // passed over.
  while (bytes.size() - at >= 2) {
    std::size_t count = 1;
    const std::uint8_t* pair = &bytes[at];
    if (pair[0] == 1 && pair[1] == 0) {
      if (bytes.size() - at < 6) {
        picture.stopped = "ends in a run at byte " + std::to_string(HeaderBytes + at);
        return;
      }
      // The bytes 1, 0, 5, 0, 65, 7 give five cells of character 65, attribute 7, and take 6 bytes
      // in all. A count of 0 writes nothing.
      count = Word(pair + 2);
      pair += 4;
      at += 4;
    }
    at += 2;
    // The cells' address is taken after MakeRoom, which may have to enlarge them; fewer cells than
    // asked for end the reading.
    const std::size_t fits = MakeRoom(picture, cell, count);
    for (std::uint8_t* out = picture.cells.data() + 2 * cell;
         out != picture.cells.data() + 2 * (cell + fits); out += 2) {
      out[0] = pair[0];
      out[1] = pair[1];
    }
    cell += fits;
    if (fits < count) return;
  }
}

}  // namespace

// The width from the right corner; font and palette at the end
// (docs/quirks.md).
void ReadIceDraw(std::span<const std::uint8_t> file, const SauceInfo* sauce, ArtPicture& picture) {
  StartPicture(picture, 0);
  const auto bytes = ArtBytes(file, sauce);
  if (bytes.size() < HeaderBytes || bytes[0] != 4 || bytes[1] != '1' || bytes[2] != '.') {
    picture.stopped = "no iCE Draw header";
    return;
  }
  // The header holds the last column counted from 0, so 79 means 80 columns.
  const int width = Word(&bytes[8]) + 1;
  if (width > MaxArtColumns) {
    picture.stopped = "a width of " + std::to_string(width) + " is past the bounds, " +
                      std::to_string(MaxArtColumns);
    return;
  }
  StartPicture(picture, width);
  picture.iceColours = true;
  // Without room for a tail, the rest is read as cells and the picture keeps its own font and
  // palette. A message from PutRuns replaces this one.
  if (bytes.size() < HeaderBytes + TailBytes) {
    picture.stopped = "too short for its font and palette";
    PutRuns(bytes.subspan(HeaderBytes), picture);
    return;
  }
  // The check above puts the tail at or after the header's end, so the length of the cells cannot
  // wrap below 0.
  const std::size_t tail = bytes.size() - TailBytes;
  picture.font = FontFromBytes(&bytes[tail], FontHeight, 256);
  picture.palette = PaletteFromBytes(&bytes[tail + FontBytes]);
  PutRuns(bytes.subspan(HeaderBytes, tail - HeaderBytes), picture);
}
