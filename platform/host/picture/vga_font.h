#pragma once
// The glyphs of a console font file (PSF 1 or 2): 256 of 8 dots by 8 to 16
// lines, in code page 437 order through the font's Unicode table, or in
// the file's own order for a font of another code page.

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct VgaFont {
  // rows[glyph][line]: bit 7 is the leftmost dot; lines past `lines` blank.
  std::array<std::array<std::uint8_t, 16>, 256> rows;
  int lines = 16;
  std::bitset<256> lacking;  // characters the table has no glyph of
};

enum class GlyphOrder {
  CodePage437,  // through the font's Unicode table, when it has one
  AsStored,     // the first 256 glyphs as the file holds them
};

// The font of `lines` lines held in the bytes of a font file, already
// uncompressed; on failure `problem` says what is wrong, without a file
// name. A character the font's table lacks takes its glyph for U+FFFD,
// else for '?', else a blank; a font without a table gives its first 256
// glyphs in order.
std::optional<VgaFont> ParseVgaFont(std::span<const std::uint8_t> bytes, std::string& problem,
                                    int lines = 16, GlyphOrder order = GlyphOrder::CodePage437);
