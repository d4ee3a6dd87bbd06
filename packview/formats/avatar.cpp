/*
 * Turns Avatar text into a picture in one pass over the art bytes, with the cursor and attribute
 * held in a CharacterStream. ReadAvatar sorts a byte into clear, repeat, command or plain text,
 * and checks that its operands are present before they are read. Carry applies a command to the
 * stream, while glyphs go through StreamGlyph or StreamText. A false result from any of these ends
 * the reading and leaves what was drawn so far.
 */
#include "packview/formats/avatar.h"

#include <algorithm>

#include "packview/formats/character_stream.h"

namespace {

constexpr std::uint8_t EndOfFile = 26;
constexpr std::uint8_t Clear = 12, Repeat = 25, Command = 22;
constexpr std::uint8_t ClearedAttribute = 3;

// Bytes each command takes after its own.
std::size_t OperandsOf(std::uint8_t command) {
  switch (command) {
    case 1:
      return 1;
    case 8:
      return 2;
    default:
      return 0;
  }
}

// A command of 22, bit 7 of an attribute dropped and moves kept inside
// the piece (docs/quirks.md); false, with stopped said, past the bounds.
bool Carry(CharacterStream& stream, std::uint8_t command, const std::uint8_t* operands) {
  ArtPicture& picture = *stream.picture;
  switch (command) {
    case 1:
      stream.attribute = operands[0] & 0x7F;
      break;
    case 2:
      stream.attribute |= 0x80;
      break;
    case 3:
      stream.row = std::max(stream.row - 1, 0);
      break;
    case 4:
      // No upper limit is applied here; GrowPicture is asked about the row when something is next
      // written to it.
      ++stream.row;
      break;
    case 5:
      stream.column = std::max(stream.column - 1, 0);
      break;
    case 6:
      stream.column = std::min(stream.column + 1, picture.width - 1);
      break;
    case 7: {
      // Moves do not grow the picture, so the row may not exist yet; room is made before the
      // cell's address is worked out.
      if (!GrowPicture(picture, stream.row)) return false;
      std::uint8_t* cell =
          picture.cells.data() + 2 * (static_cast<std::size_t>(stream.row) * picture.width);
      for (int column = stream.column; column < picture.width; ++column) {
        cell[2 * column] = BlankCharacter;
        cell[2 * column + 1] = stream.attribute;
      }
      break;
    }
    case 8:
      // Positions count from 1 in the file and from 0 here, and a 0 is taken as 1: operands 0, 5
      // give row 0, column 4.
      stream.row = std::max(operands[0], std::uint8_t{1}) - 1;
      stream.column = std::min(std::max(operands[1], std::uint8_t{1}) - 1, picture.width - 1);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

void ReadAvatar(std::span<const std::uint8_t> file, const SauceInfo* sauce, ArtPicture& picture) {
  const auto bytes = ArtBytes(file, sauce);
  CharacterStream stream = StartCharacterStream(picture, CharacterWidth(sauce));
  for (std::size_t at = 0; at < bytes.size();) {
    const std::uint8_t byte = bytes[at++];
    if (byte == EndOfFile) return;
    if (byte == Clear) {
      // The new stream puts the cursor back at the top left with BlankAttribute, so the attribute
      // is set after it.
      stream = StartCharacterStream(picture, picture.width);
      stream.attribute = ClearedAttribute;
      continue;
    }
    if (byte == Repeat || byte == Command) {
      // The length of a command depends on the byte after the 22: a move (22, 8, row, column)
      // needs 3 more. With no byte left the need is 1, which the check below refuses.
      const std::size_t needs = byte == Repeat      ? 2
                                : at < bytes.size() ? 1 + OperandsOf(bytes[at])
                                                    : 1;
      if (bytes.size() - at < needs) {
        picture.stopped = "ends in a command at byte " + std::to_string(at - 1);
        return;
      }
      const std::uint8_t* operands = &bytes[at];
      at += needs;
      if (byte == Repeat) {
        for (int count = operands[1]; count > 0; --count)
          if (!StreamGlyph(stream, operands[0])) return;
      } else if (!Carry(stream, operands[0], operands + 1)) {
        return;
      }
      continue;
    }
    if (!StreamText(stream, byte)) return;
  }
}
