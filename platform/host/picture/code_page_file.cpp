#include "platform/host/picture/code_page_file.h"

#include <algorithm>

namespace {

using Bytes = std::span<const std::uint8_t>;

int Little16(Bytes bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }

// The entry header (28 bytes: its size, the next entry, the device type and
// name, the code page, ...) and the information header after it: version,
// the number of fonts and their bytes. Each font: height, width, two aspect
// bytes, the number of characters, then the glyphs.
constexpr std::size_t EntryHeaderBytes = 28;
constexpr std::size_t InformationBytes = 6;
constexpr std::size_t FontHeaderBytes = 6;
constexpr int MostFonts = 16;

}  // namespace

std::optional<VgaFont> ParseCodePageFile(Bytes bytes, int lines, std::string& problem) {
  if (bytes.size() < EntryHeaderBytes + InformationBytes ||
      Little16(bytes, 0) != EntryHeaderBytes) {
    problem = "it is not a code page font file";
    return std::nullopt;
  }
  const int fonts = Little16(bytes, EntryHeaderBytes + 2);
  std::size_t at = EntryHeaderBytes + InformationBytes;
  for (int font = 0; font < std::min(fonts, MostFonts); ++font) {
    if (bytes.size() - at < FontHeaderBytes) break;
    const int height = bytes[at], width = bytes[at + 1], characters = Little16(bytes, at + 4);
    at += FontHeaderBytes;
    const std::size_t size = static_cast<std::size_t>(height) * characters;
    if (width != 8 || bytes.size() - at < size) break;
    if (height == lines && characters >= 256) {
      VgaFont parsed{};
      parsed.lines = lines;
      for (int glyph = 0; glyph < 256; ++glyph)
        std::copy_n(bytes.begin() +
                        static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(glyph) * height),
                    height, parsed.rows[glyph].begin());
      return parsed;
    }
    at += size;
  }
  problem = "it holds no font of 8 x " + std::to_string(lines) + " dots";
  return std::nullopt;
}
