#pragma once
// The palette entry nearest a 24-bit colour, for colours the VGA's 16 text
// colours cannot show.

#include <cstdint>

#include "packview/formats/art_picture.h"

// The entry of palette nearest red, green, blue (0-255 each), of its first
// `entries`: the least sum of squared differences once the entry's 6-bit
// values are scaled to 8 bits; of equals, the lowest.
std::uint8_t NearestPaletteEntry(const ArtPalette& palette, std::uint8_t red, std::uint8_t green,
                                 std::uint8_t blue, int entries = 16);
