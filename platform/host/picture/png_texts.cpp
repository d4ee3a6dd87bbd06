/*
 * Turns a piece's title, author and group from code page 437 into the keyword and Latin-1 pairs
 * that PngHeader takes.
 */
#include "platform/host/picture/png_texts.h"

#include "platform/pc/cp437.h"

namespace {

std::string Latin1(const std::string& cp437) {
  std::string text;
  for (const char c : cp437) {
    const char32_t point = Cp437CodePoint(static_cast<std::uint8_t>(c));
    // Latin-1's printable points keep their number: 0x82 (é) becomes E9, while 0xC4, a box line at
    // U+2500, becomes a question mark.
    text += point >= 32 && point <= 0xFF && (point < 0x7F || point >= 0xA0)
                ? static_cast<char>(point)
                : '?';
  }
  return text;
}

}  // namespace

// Only the fields that hold something (docs/quirks.md).
std::vector<std::pair<std::string, std::string>> PngTextChunks(const PieceTexts& texts) {
  std::vector<std::pair<std::string, std::string>> chunks;
  for (const auto& [key, text] :
       {std::pair{"Title", &texts.title}, std::pair{"Author", &texts.author},
        std::pair{"Group", &texts.group}})
    if (!text->empty()) chunks.emplace_back(key, Latin1(*text));
  return chunks;
}
