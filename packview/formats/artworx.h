#pragma once
// Artworx ADF: a version byte, a 64-entry EGA palette, an 8x16 font of
// 256 glyphs, then 80-column binary text. iCE colours always.

#include <cstdint>
#include <span>

#include "packview/formats/art_picture.h"
#include "packview/sauce/sauce_info.h"

// The palette's 16 entries are those the text colours show through the
// attribute controller's standard registers.
void ReadArtworx(std::span<const std::uint8_t> file, const SauceInfo* sauce, ArtPicture& picture);
