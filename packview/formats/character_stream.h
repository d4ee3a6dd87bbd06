#pragma once
// Character streams written to a picture as art mode draws text: a glyph
// at the cursor, which then moves right and at the width to the next row's
// start; carriage return to the row's start, line feed to the next row;
// every other byte, a control byte too, drawn as its code page 437 glyph.

#include <cstdint>

#include "packview/formats/art_picture.h"
#include "packview/sauce/sauce_info.h"

struct CharacterStream {
  ArtPicture* picture = nullptr;
  int column = 0;
  int row = 0;
  std::uint8_t attribute = BlankAttribute;
};

// The width of character art: the record's TInfo1 from 1 to the bounds,
// else 80.
int CharacterWidth(const SauceInfo* sauce);

// A stream on picture, which starts width columns wide and empty.
CharacterStream StartCharacterStream(ArtPicture& picture, int width);

// The glyph of character at the cursor in the stream's attribute. False,
// with stopped said, past the bounds.
bool StreamGlyph(CharacterStream& stream, std::uint8_t character);

// A byte of text: 13 and 10 move the cursor, others are glyphs.
bool StreamText(CharacterStream& stream, std::uint8_t byte);
