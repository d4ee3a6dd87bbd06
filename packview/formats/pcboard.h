#pragma once
// PCBoard text (.PCB): text with colour codes "@X" and two hexadecimal
// digits, background then foreground, and "@CLS@", which clears the
// picture. Anything else is text; the text ends at the first end-of-file
// byte (26).

#include <cstdint>
#include <span>

#include "packview/formats/art_picture.h"
#include "packview/sauce/sauce_info.h"

// Attribute bit 7 blinks unless the record asks for iCE colours.
void ReadPcBoard(std::span<const std::uint8_t> file, const SauceInfo* sauce, ArtPicture& picture);
