#pragma once
// XBin (.XB): a header "XBIN" 26 with the width, height, font height and
// flags, then the palette, the font (256 or 512 glyphs) and the cells,
// each where the flags say, the cells plain or compressed in runs.

#include <cstdint>
#include <span>

#include "packview/formats/art_picture.h"
#include "packview/sauce/sauce_info.h"

// A width or height past the bounds, or a font 0 or more than 32 lines
// high, is refused with nothing read.
void ReadXBin(std::span<const std::uint8_t> file, const SauceInfo* sauce, ArtPicture& picture);
