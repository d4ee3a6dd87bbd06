#include "packview/formats/piece_font.h"

#include "platform/pc/character_generator.h"
#include "platform/pc/display_hardware.h"
#include "platform/pc/virtual_pc.h"

// A font the VGA cannot hold is left for the record's (docs/quirks.md).
bool UsePieceFont(const ArtFont& font) {
  const int sets = font.glyphs == 2 * GlyphsPerSet ? 2 : 1;
  const std::size_t setBytes = static_cast<std::size_t>(GlyphsPerSet) * font.height;
  if (font.height < FewestGlyphLines || font.height > MostGlyphLines ||
      font.bitmap.size() < sets * setBytes)
    return false;
  for (int set = 0; set < sets; ++set)
    LoadGlyphs(set, 0, GlyphsPerSet, font.height,
               std::span(font.bitmap).subspan(set * setBytes, setBytes));
  UseTwoGlyphSets(sets == 2);
  SetScanLines(font.height == 14 ? 350 : 400);
  // The file's glyphs are 8 dots wide: a 9th column would split them.
  SetDotsPerCharacter(8);
  return true;
}
