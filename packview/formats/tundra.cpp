/*
 * Draws Tundra bytes through a CharacterStream, reducing 24-bit colours to the 16 that an
 * attribute can name. ReadTundra works out a command's full length before it reads any operand,
 * then moves the cursor or draws a glyph. A new colour stays in the stream for the plain glyphs
 * that follow.
 */
#include "packview/formats/tundra.h"

#include <string_view>

#include "packview/formats/character_stream.h"
#include "packview/formats/nearest_colour.h"

namespace {

constexpr std::string_view Id("\x18TUNDRA24", 9);
constexpr std::uint8_t Position = 1, Foreground = 2, Background = 4;

std::uint32_t Big(const std::uint8_t* bytes) {
  // The first byte is widened to unsigned before its shift, since a high byte moved up 24 bits
  // would not fit an int.
  return std::uint32_t{bytes[0]} << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

// A colour word 0, red, green, blue, as its nearest entry.
std::uint8_t ColourOf(const std::uint8_t* word) {
  return NearestPaletteEntry(StandardPalette(), word[1], word[2], word[3]);
}

}  // namespace

// A move outside the piece stops the reading (docs/quirks.md).
void ReadTundra(std::span<const std::uint8_t> file, const SauceInfo* sauce, ArtPicture& picture) {
  const auto bytes = ArtBytes(file, sauce);
  CharacterStream stream = StartCharacterStream(picture, CharacterWidth(sauce));
  picture.iceColours = true;
  if (bytes.size() < Id.size() ||
      std::string_view(reinterpret_cast<const char*>(bytes.data()), Id.size()) != Id) {
    picture.stopped = "no Tundra Draw header";
    return;
  }
  std::size_t at = Id.size();
  while (at < bytes.size()) {
    const std::uint8_t command = bytes[at];
    // The commands are bits, so 6 is foreground and background together.
    const bool colours =
        command == Foreground || command == Background || command == (Foreground | Background);
    // Lengths count the command itself: 9 for a move, 6 for one colour (command, glyph, 4-byte
    // word), 10 for both.
    const std::size_t needs =
        command == Position ? 9
        : colours ? 2 + 4 * ((command & Foreground ? 1 : 0) + (command & Background ? 1 : 0))
                  : 1;
    if (bytes.size() - at < needs) {
      picture.stopped = "ends in a command at byte " + std::to_string(at);
      return;
    }
    const std::uint8_t* operands = &bytes[at + 1];
    at += needs;
    if (command == Position) {
      const std::uint32_t row = Big(operands), column = Big(operands + 4);
      // The words are compared unsigned, before the casts to int, so a huge value is refused and
      // cannot turn negative.
      if (row >= MaxArtRows || column >= static_cast<std::uint32_t>(picture.width)) {
        picture.stopped = "a move to row " + std::to_string(row) + ", column " +
                          std::to_string(column) + ", past the bounds, at byte " +
                          std::to_string(at - needs);
        return;
      }
      stream.row = static_cast<int>(row);
      stream.column = static_cast<int>(column);
      continue;
    }
    if (!colours) {
      // StreamGlyph and not StreamText: here 13 and 10 are glyphs and do not move the cursor.
      if (!StreamGlyph(stream, command)) return;
      continue;
    }
    // The words follow the glyph, foreground first, so the background's word lies 4 bytes further
    // on when both are given.
    const std::uint8_t* word = operands + 1;
    std::uint8_t attribute = stream.attribute;
    if (command & Foreground) {
      // The other half is kept: 0x1E with new foreground 4 becomes 0x14.
      attribute = static_cast<std::uint8_t>((attribute & 0xF0) | ColourOf(word));
      word += 4;
    }
    if (command & Background)
      attribute = static_cast<std::uint8_t>((attribute & 0x0F) | ColourOf(word) << 4);
    stream.attribute = attribute;
    if (!StreamGlyph(stream, operands[0])) return;
  }
}
