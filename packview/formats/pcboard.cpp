/*
 * Cuts the art bytes at the end-of-file byte, then tries a colour code, a clear code and plain
 * text in that order at each position. Colour codes change the stream's attribute, which later
 * glyphs take up through StreamText.
 */
#include "packview/formats/pcboard.h"

#include <algorithm>
#include <string_view>

#include "packview/formats/character_stream.h"

namespace {

constexpr std::uint8_t EndOfFile = 26;
constexpr std::string_view ClearCode = "@CLS@";

int HexDigit(std::uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view text) {
  // The length is compared first, so that the view does not reach past the bytes; at must not
  // exceed their size.
  return bytes.size() - at >= text.size() &&
         std::string_view(reinterpret_cast<const char*>(&bytes[at]), text.size()) == text;
}

}  // namespace

// @X and @CLS@ only; the text ends at the first 26 (docs/quirks.md).
void ReadPcBoard(std::span<const std::uint8_t> file, const SauceInfo* sauce, ArtPicture& picture) {
  auto bytes = ArtBytes(file, sauce);
  bytes = bytes.first(
      static_cast<std::size_t>(std::find(bytes.begin(), bytes.end(), EndOfFile) - bytes.begin()));
  CharacterStream stream = StartCharacterStream(picture, CharacterWidth(sauce));
  picture.iceColours = sauce && SauceIce(*sauce);
  for (std::size_t at = 0; at < bytes.size();) {
    if (bytes[at] == '@' && bytes.size() - at >= 4 &&
        (bytes[at + 1] == 'X' || bytes[at + 1] == 'x')) {
      const int high = HexDigit(bytes[at + 2]), low = HexDigit(bytes[at + 3]);
      // "@X1F" sets attribute 0x1F. With a bad digit, as in "@XG1", the code is not taken and its
      // characters are drawn as text.
      if (high >= 0 && low >= 0) {
        stream.attribute = static_cast<std::uint8_t>(high << 4 | low);
        at += 4;
        continue;
      }
    }
    if (StartsWith(bytes, at, ClearCode)) {
      // Clearing starts both picture and stream again, so the colour in force is saved and put
      // back, and the iCE flag is set a second time.
      const std::uint8_t attribute = stream.attribute;
      stream = StartCharacterStream(picture, picture.width);
      picture.iceColours = sauce && SauceIce(*sauce);
      stream.attribute = attribute;
      at += ClearCode.size();
      continue;
    }
    if (!StreamText(stream, bytes[at++])) return;
  }
}
