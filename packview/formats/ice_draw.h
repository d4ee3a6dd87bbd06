#pragma once
// iCE Draw (.IDF): a header 4 "1.4" with the corners of the piece, cells in
// runs, then an 8x16 font of 256 glyphs and a 48-byte palette at the end.
// iCE colours always.

#include <cstdint>
#include <span>

#include "packview/formats/art_picture.h"
#include "packview/sauce/sauce_info.h"

// The width is the right corner's column + 1; one past the bounds is
// refused with nothing read.
void ReadIceDraw(std::span<const std::uint8_t> file, const SauceInfo* sauce, ArtPicture& picture);
