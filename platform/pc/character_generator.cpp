/*
 * Fills the font memory in Pc and sets the character height that goes with it. Every glyph a
 * caller supplies goes in through LoadGlyphs, whether it brings its own rows or LoadCodePageFont
 * fetches them from the host. The standard font is fetched lazily: glyphsLoaded tells whether font
 * memory has been filled, and the first load after it was cleared puts the standard glyphs
 * underneath.
 */
#include "platform/pc/character_generator.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/pc/virtual_pc.h"
#include "platform/seam/code_page_fonts.h"

namespace {

// Font memory until a program loads glyphs holds the BIOS's set, which the
// host keeps: codes a program leaves alone keep those glyphs, in both sets
// (blanks on a host without fonts).
void TakeStandardGlyphs() {
  // Cleared first, so that the early return below leaves blanks.
  std::memset(Pc.glyphs, 0, sizeof Pc.glyphs);
  Pc.glyphsLoaded = true;
  std::vector<std::uint8_t> rows;
  CodePageFonts* fonts = HostCodePageFonts();
  if (!fonts || !fonts->Font(StandardCodePage, MostGlyphLines, rows) ||
      rows.size() < static_cast<std::size_t>(GlyphsPerSet) * MostGlyphLines)
    return;
  for (auto& set : Pc.glyphs)
    for (int glyph = 0; glyph < GlyphsPerSet; ++glyph)
      std::memcpy(set[glyph], rows.data() + glyph * MostGlyphLines, MostGlyphLines);
}

}  // namespace

bool LoadGlyphs(int set, int first, int count, int lines, std::span<const std::uint8_t> rows) {
  // Everything is checked before font memory is touched. Codes may not run past the set's end:
  // first 250 with count 7 is refused.
  if (set < 0 || set >= GlyphSets || first < 0 || count < 1 || first + count > GlyphsPerSet ||
      lines < FewestGlyphLines || lines > MostGlyphLines ||
      rows.size() < static_cast<std::size_t>(count) * lines)
    return false;
  // Must come before the copying, since it overwrites both sets.
  if (!Pc.glyphsLoaded) TakeStandardGlyphs();
  for (int glyph = 0; glyph < count; ++glyph) {
    std::uint8_t* slot = Pc.glyphs[set][first + glyph];
    // A slot has room for the tallest glyph; clearing it leaves no lines of a taller one below a
    // shorter one.
    std::memset(slot, 0, GlyphSlotBytes);
    std::memcpy(slot, rows.data() + static_cast<std::size_t>(glyph) * lines,
                static_cast<std::size_t>(lines));
  }
  // One height serves both sets.
  Pc.glyphLines = static_cast<std::uint8_t>(lines);
  return true;
}

void UseTwoGlyphSets(bool on) { Pc.twoGlyphSets = on; }

bool LoadCodePageFont(int codePage, int lines, int set) {
  CodePageFonts* fonts = HostCodePageFonts();
  if (!fonts || lines < FewestGlyphLines || lines > MostGlyphLines) return false;
  std::vector<std::uint8_t> rows;
  const std::size_t whole = static_cast<std::size_t>(GlyphsPerSet) * MostGlyphLines;
  if (fonts->Font(codePage, lines, rows)) return LoadGlyphs(set, 0, GlyphsPerSet, lines, rows);
  // No font of the wanted height: the 16-line one is scaled glyph by glyph.
  if (!fonts->Font(codePage, MostGlyphLines, rows) || rows.size() < whole) return false;
  std::vector<std::uint8_t> scaled(static_cast<std::size_t>(GlyphsPerSet) * lines);
  for (int glyph = 0; glyph < GlyphsPerSet; ++glyph)
    ScaleGlyph(rows.data() + glyph * MostGlyphLines, MostGlyphLines, scaled.data() + glyph * lines,
               lines);
  return LoadGlyphs(set, 0, GlyphsPerSet, lines, scaled);
}

bool HasCodePageFont(int codePage, int lines) {
  CodePageFonts* fonts = HostCodePageFonts();
  std::vector<std::uint8_t> rows;
  return fonts && lines >= FewestGlyphLines && lines <= MostGlyphLines &&
         (fonts->Font(codePage, lines, rows) || fonts->Font(codePage, MostGlyphLines, rows));
}

void LoadStandardFont() {
  // Font memory itself stays as it is; the next LoadGlyphs refills it.
  Pc.glyphsLoaded = false;
  Pc.twoGlyphSets = false;
  Pc.glyphLines = MostGlyphLines;
}

void ScaleGlyph(const std::uint8_t* from, int fromLines, std::uint8_t* to, int toLines) {
  if (toLines > fromLines) {
    for (int line = 0; line < toLines; ++line) to[line] = from[line * fromLines / toLines];
    return;
  }
  std::fill_n(to, toLines, 0);
  for (int line = 0; line < fromLines; ++line) to[line * toLines / fromLines] |= from[line];
}
