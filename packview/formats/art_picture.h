#pragma once
// A piece of art read from its file: a picture of cells at the piece's own
// width, with what the file says of how to show it (iCE colours, its own
// palette and font) and, for damaged input, where reading stopped.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/pc/display_hardware.h"

struct SauceInfo;

// What a file may claim and what is read: more is refused, never allocated.
inline constexpr int MaxArtColumns = 1000;
inline constexpr int MaxArtRows = 100000;

// 16 entries of 6-bit red, green, blue, as the VGA DAC takes them.
using ArtPalette = std::array<PaletteEntry, 16>;

struct ArtFont {
  int height = 16;                   // scan lines per glyph, 1 to 32
  int glyphs = 256;                  // 256 or 512
  std::vector<std::uint8_t> bitmap;  // glyphs * height bytes, a byte a line
};

struct ArtPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> cells;  // character, attribute; row-major
  bool iceColours = false;          // attribute bit 7 brightens, never blinks
  std::optional<ArtPalette> palette;
  std::optional<ArtFont> font;
  std::string stopped;  // empty when the whole file was read
};

// A blank cell: a space in light grey on black.
inline constexpr std::uint8_t BlankCharacter = ' ';
inline constexpr std::uint8_t BlankAttribute = 0x07;

// The standard text palette, the one a piece without its own shows.
const ArtPalette& StandardPalette();

// A picture width columns wide and empty.
void StartPicture(ArtPicture& picture, int width);

// The cells of a row, rows up to it made blank first. False, with stopped
// said, at a row past the bounds.
bool GrowPicture(ArtPicture& picture, int row);

// The bytes of a file that hold the art: those before its SAUCE trailer
// (and the end-of-file mark just before it) when sauce is given, else all.
std::span<const std::uint8_t> ArtBytes(std::span<const std::uint8_t> file, const SauceInfo* sauce);

// Room for count cells from cell on (counted row-major), rows grown to
// hold them up to the bounds: how many fit; fewer, with stopped said, past
// the bounds.
std::size_t MakeRoom(ArtPicture& picture, std::size_t cell, std::size_t count);

// Rows of character/attribute pairs at the picture's width, added below
// its rows, at most rows of them; a last row cut short is padded with
// blanks, an odd last byte dropped. False, with stopped said, where the
// bounds stop them.
bool PutCellRows(ArtPicture& picture, std::span<const std::uint8_t> pairs, int rows);

// Three bytes of red, green, blue; values above 63 keep their low six
// bits, as the DAC keeps them.
PaletteEntry EntryFromBytes(const std::uint8_t* bytes);

// A 48-byte palette of 16 such entries.
ArtPalette PaletteFromBytes(const std::uint8_t* bytes);

// A font of glyphs glyphs height lines high from its bitmap bytes.
ArtFont FontFromBytes(const std::uint8_t* bytes, int height, int glyphs);
