// ParseVgaFont over arbitrary bytes, at 16 lines and the shorter heights,
// through the table and in the file's order. Whatever the bytes, it must
// stay inside them and either refuse them with one line or give a font
// whose every glyph is one of the file's or a blank; a font without a table,
// or read in the file's order, its glyphs in that order.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "platform/host/picture/vga_font.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "vga_font_fuzz: %s\n", what);
  std::abort();
}

std::uint32_t Little32(const std::uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Where the glyphs stand, how many there are and whether a table follows,
// as the header says; false when it is no font at all.
bool Layout(const std::uint8_t* data, std::size_t size, std::size_t& offset, std::size_t& count,
            bool& table) {
  if (size >= 32 && std::memcmp(data, "\x72\xB5\x4A\x86", 4) == 0) {
    offset = Little32(data + 8);
    count = Little32(data + 16);
    table = data[12] & 1;
    return true;
  }
  if (size >= 4 && data[0] == 0x36 && data[1] == 0x04) {
    offset = 4;
    count = data[2] & 1 ? 512 : 256;
    table = data[2] & 6;
    return true;
  }
  return false;
}

// One parse at a height, in an order, checked.
void Check(const std::uint8_t* data, std::size_t size, int lines, GlyphOrder order) {
  std::string problem;
  const std::optional<VgaFont> font = ParseVgaFont(std::span(data, size), problem, lines, order);
  if (!font) {
    if (problem.empty() || problem.find('\n') != std::string::npos) Fail("problem");
    return;
  }
  std::size_t offset = 0, count = 0;
  bool table = false;
  if (!Layout(data, size, offset, count, table)) Fail("a font from bytes without a header");
  if (font->lines != lines) Fail("another height");
  const std::size_t glyphBytes = static_cast<std::size_t>(lines);
  if (offset > size || count > (size - offset) / glyphBytes) Fail("glyphs beyond the file");
  const bool inOrder = !table || order == GlyphOrder::AsStored;
  const std::array<std::uint8_t, 16> blank{};
  for (int b = 0; b < 256; ++b) {
    const auto& rows = font->rows[b];
    if (std::any_of(rows.begin() + lines, rows.end(), [](std::uint8_t d) { return d != 0; }))
      Fail("dots below the height");
    const auto isGlyph = [&](std::size_t g) {
      return std::equal(rows.begin(), rows.begin() + lines, data + offset + g * glyphBytes);
    };
    if (inOrder) {
      if (static_cast<std::size_t>(b) < count ? !isGlyph(b) : rows != blank)
        Fail("glyph out of order");
      continue;
    }
    bool found = rows == blank;
    for (std::size_t g = 0; g < count && !found; ++g) found = isGlyph(g);
    if (!found) Fail("a glyph the file does not hold");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check(data, size, 16, GlyphOrder::CodePage437);
  Check(data, size, 8, GlyphOrder::CodePage437);
  Check(data, size, 14, GlyphOrder::AsStored);
  return 0;
}
