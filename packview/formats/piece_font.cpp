#include "packview/formats/piece_font.h"

#include "platform/pc/character_generator.h"
#include "platform/pc/display_hardware.h"
#include "platform/pc/virtual_pc.h"

namespace {

int SetsOf(const ArtFont& font) { return font.glyphs == 2 * GlyphsPerSet ? 2 : 1; }

}  // namespace

bool PieceFontFits(const ArtFont& font) {
  return font.height >= FewestGlyphLines && font.height <= MostGlyphLines &&
         font.bitmap.size() >= static_cast<std::size_t>(SetsOf(font)) * GlyphsPerSet * font.height;
}

// A font the VGA cannot hold is left for the record's (docs/quirks.md).
bool UsePieceFont(const ArtFont& font) {
  if (!PieceFontFits(font)) return false;
  const int sets = SetsOf(font);
  const std::size_t setBytes = static_cast<std::size_t>(GlyphsPerSet) * font.height;
  for (int set = 0; set < sets; ++set)
    LoadGlyphs(set, 0, GlyphsPerSet, font.height,
               std::span(font.bitmap).subspan(set * setBytes, setBytes));
  UseTwoGlyphSets(sets == 2);
  SetScanLines(font.height == 14 ? 350 : 400);
  // The file's glyphs are 8 dots wide: a 9th column would split them.
  SetDotsPerCharacter(8);
  return true;
}
