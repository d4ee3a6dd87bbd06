#pragma once
// The font a piece's file carries (XBin, ArtWorx, iCE Draw) as the VGA
// holds it while the piece is shown; it wins over the font its SAUCE
// record names.

#include "packview/formats/art_picture.h"

// Whether the character generator can hold the font: 8 to 16 lines, and a
// bitmap that holds its glyphs.
bool PieceFontFits(const ArtFont& font);

// Loads the font into the character generator, its second 256 glyphs into
// the second set, which attribute bit 3 then picks; the display shows it on
// the lines 25 rows of it take on the VGA (350 for 14 lines, else 400).
// False, and nothing changed, for a font of fewer than 8 or more than 16
// lines, which the character generator cannot hold, or one whose bitmap
// falls short of its glyphs.
bool UsePieceFont(const ArtFont& font);
