#pragma once
// Avatar/0 (.AVT): text with control bytes 12 (clear, attribute 3), 25
// (a glyph repeated) and 22 followed by a command: 1 an attribute, 2 blink
// on, 3 to 6 a step up, down, left or right, 7 clear to the end of the
// row, 8 a move to a row and column (from 1). The text ends at the first
// end-of-file byte (26) that is not a command's operand.

#include <cstdint>
#include <span>

#include "packview/formats/art_picture.h"
#include "packview/sauce/sauce_info.h"

void ReadAvatar(std::span<const std::uint8_t> file, const SauceInfo* sauce, ArtPicture& picture);
