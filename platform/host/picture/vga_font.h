#pragma once
// The VGA's character generator: 256 glyphs of 8 x 16 dots in code page 437
// order, taken from the bytes of a console font file (PSF 1 or 2) through
// the font's Unicode table.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct VgaFont {
  // rows[glyph][line]: bit 7 is the leftmost dot.
  std::array<std::array<std::uint8_t, 16>, 256> rows;
};

// The font held in the bytes of a font file, already uncompressed; on
// failure `problem` says what is wrong, without a file name. A character
// the font's table lacks takes its glyph for U+FFFD, else for '?', else a
// blank; a font without a table gives its first 256 glyphs in order.
std::optional<VgaFont> ParseVgaFont(std::span<const std::uint8_t> bytes, std::string& problem);
