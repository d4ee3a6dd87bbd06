/*
 * Checks the header, then walks the optional palette and font with one offset, which has to pass
 * both to reach the cells. The cells are either unpacked by Decompress or copied by PutCellRows.
 * Refusals before the second StartPicture leave a picture of width 0; a palette or font cut short
 * leaves one of the right width but without cells.
 */
#include "packview/formats/xbin.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view Id("XBIN\x1A", 5);
constexpr std::size_t HeaderBytes = 11;
constexpr std::uint8_t HasPalette = 1, HasFont = 2, Compressed = 4, NoBlink = 8, Has512 = 16;
constexpr int MaxFontHeight = 32;

int Word(const std::uint8_t* bytes) { return bytes[0] | bytes[1] << 8; }

std::string EndsIn(const char* part) { return std::string("ends in its ") + part; }

// Runs of up to 64 cells (docs/quirks.md): the top two bits of a count byte say whether the
// run repeats its character, its attribute, both or neither. Runs may cross
// rows; the cells stop at width * height. False with stopped said where the
// bytes end first.
bool Decompress(std::span<const std::uint8_t> bytes, int height, ArtPicture& picture) {
  // A height of 0 gives a total of 0, so the loop is skipped and the result is true.
  const std::size_t total = static_cast<std::size_t>(picture.width) * height;
  std::size_t cell = 0, at = 0;
  while (cell < total) {
    if (at >= bytes.size()) break;
    const std::uint8_t count = bytes[at++];
    const int kind = count >> 6;
    // The low six bits hold the run less one. Count byte 0x45 is kind 1 with a run of 5 + 1 = 6,
    // and a run past the last cell is cut to what remains.
    const std::size_t run = std::min<std::size_t>((count & 63) + 1, total - cell);
    // For a run of 6 the kinds 0 to 3 need 12, 7, 7 and 2 bytes. As the run is already cut, a last
    // run that is too long needs data just for the cells it fills.
    const std::size_t needs = kind == 0 ? 2 * run : kind == 3 ? 2 : 1 + run;
    if (bytes.size() - at < needs) break;
    // The pointer below is taken after this call, since making room may move the cells.
    if (MakeRoom(picture, cell, run) < run) return false;
    std::uint8_t* out = picture.cells.data() + 2 * cell;
    const std::uint8_t* in = bytes.data() + at;
    for (std::size_t i = 0; i < run; ++i) {
      switch (kind) {
        case 0:
          // Kind 0 stores whole pairs; 1 gives the character once and then the attributes, 2 the
          // attribute once and then the characters, 3 one pair for the whole run.
          out[2 * i] = in[2 * i], out[2 * i + 1] = in[2 * i + 1];
          break;
        case 1:
          out[2 * i] = in[0], out[2 * i + 1] = in[1 + i];
          break;
        case 2:
          out[2 * i] = in[1 + i], out[2 * i + 1] = in[0];
          break;
        default:
          out[2 * i] = in[0], out[2 * i + 1] = in[1];
          break;
      }
    }
    at += needs;
    cell += run;
  }
  // The loop also leaves here when the bytes run out; cells written before that stay in the
  // picture.
  if (cell == total) return true;
  picture.stopped =
      "compressed cells end at cell " + std::to_string(cell) + " of " + std::to_string(total);
  return false;
}

}  // namespace

void ReadXBin(std::span<const std::uint8_t> file, const SauceInfo* sauce, ArtPicture& picture) {
  StartPicture(picture, 0);
  const auto bytes = ArtBytes(file, sauce);
  if (bytes.size() < HeaderBytes ||
      std::string_view(reinterpret_cast<const char*>(bytes.data()), Id.size()) != Id) {
    picture.stopped = "no XBin header";
    return;
  }
  const int width = Word(&bytes[5]), height = Word(&bytes[7]), fontHeight = bytes[9];
  const std::uint8_t flags = bytes[10];
  if (width == 0) {
    picture.stopped = "a width of 0";
    return;
  }
  if (width > MaxArtColumns || height > MaxArtRows) {
    picture.stopped = std::to_string(width) + " x " + std::to_string(height) +
                      " is past the bounds, " + std::to_string(MaxArtColumns) + " x " +
                      std::to_string(MaxArtRows);
    return;
  }
  // The font height matters just when a font follows; without one it may hold anything.
  if ((flags & HasFont) && (fontHeight == 0 || fontHeight > MaxFontHeight)) {
    picture.stopped = "a font " + std::to_string(fontHeight) + " lines high";
    return;
  }
  StartPicture(picture, width);
  picture.iceColours = (flags & NoBlink) != 0;
  std::size_t at = HeaderBytes;
  if (flags & HasPalette) {
    if (bytes.size() - at < 48) {
      picture.stopped = EndsIn("palette");
      return;
    }
    picture.palette = PaletteFromBytes(&bytes[at]);
    at += 48;
  }
  if (flags & HasFont) {
    // The 512 flag has effect only with a font: 512 glyphs of 16 lines take 8192 bytes.
    const int glyphs = flags & Has512 ? 512 : 256;
    const std::size_t size = static_cast<std::size_t>(glyphs) * fontHeight;
    if (bytes.size() - at < size) {
      picture.stopped = EndsIn("font");
      return;
    }
    picture.font = FontFromBytes(&bytes[at], fontHeight, glyphs);
    at += size;
  }
  const auto cells = bytes.subspan(at);
  if (flags & Compressed) {
    Decompress(cells, height, picture);
    return;
  }
  // A true result can still mean too few rows, so the height reached is compared with the
  // header's.
  if (PutCellRows(picture, cells, height) && picture.height < height)
    picture.stopped =
        "cells end at row " + std::to_string(picture.height) + " of " + std::to_string(height);
}
