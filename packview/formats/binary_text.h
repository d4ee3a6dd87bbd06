#pragma once
// Binary text (.BIN): the screen's own character/attribute pairs, row
// after row, with no header.

#include <cstdint>
#include <span>

#include "packview/formats/art_picture.h"
#include "packview/sauce/sauce_info.h"

// The width is twice a BinaryText record's FileType, else 160; iCE colours
// as the record's flag says.
void ReadBinaryText(std::span<const std::uint8_t> file, const SauceInfo* sauce,
                    ArtPicture& picture);
