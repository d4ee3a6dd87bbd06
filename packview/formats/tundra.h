#pragma once
// Tundra Draw (.TND): a header 24 "TUNDRA24", then glyphs in a stream with
// commands among them: 1 moves to a row and column (32-bit words, high
// byte first), 2, 4 and 6 draw a glyph in a new foreground, background or
// both, each a 24-bit colour. A colour is drawn in the nearest of the
// standard palette's 16 entries; the background may take all 16.

#include <cstdint>
#include <span>

#include "packview/formats/art_picture.h"
#include "packview/sauce/sauce_info.h"

void ReadTundra(std::span<const std::uint8_t> file, const SauceInfo* sauce, ArtPicture& picture);
