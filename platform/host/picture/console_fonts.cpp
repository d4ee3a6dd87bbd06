#include "platform/host/picture/console_fonts.h"

#include "platform/host/picture/code_page_file.h"
#include "platform/host/picture/vga_font_file.h"
#include "platform/pc/character_generator.h"
#include "platform/pc/virtual_pc.h"

const char* const ConsoleFontDirectory = "/usr/share/consolefonts";

ConsoleFonts::ConsoleFonts(std::string directory, std::string standardPath)
    : directory_(std::move(directory)), standardPath_(std::move(standardPath)) {}

bool ConsoleFonts::Font(int codePage, int lines, std::vector<std::uint8_t>& rows) {
  const VgaFont* font = Find(codePage, lines);
  if (!font) return false;
  rows.clear();
  for (const auto& glyph : font->rows)
    rows.insert(rows.end(), glyph.begin(), glyph.begin() + lines);
  return true;
}

const VgaFont* ConsoleFonts::Find(int codePage, int lines) {
  const std::pair key{codePage, lines};
  auto at = found_.find(key);
  if (at == found_.end()) at = found_.emplace(key, Read(codePage, lines)).first;
  return at->second ? &*at->second : nullptr;
}

std::optional<VgaFont> ConsoleFonts::Read(int codePage, int lines) {
  std::string problem;
  const std::string page = std::to_string(codePage), height = std::to_string(lines);
  if (codePage == StandardCodePage) {
    if (lines == MostGlyphLines) return LoadVgaFont(standardPath_, problem);
    std::optional<VgaFont> font =
        LoadVgaFont(directory_ + "/Uni2-VGA" + height + ".psf.gz", problem, lines);
    const VgaFont* standard = font ? Find(StandardCodePage, MostGlyphLines) : nullptr;
    if (!standard) return std::nullopt;
    // No font here has every code of the page at these heights: what the
    // table lacks, or shows blank where the standard font draws, is made
    // from the standard font's glyph (docs/quirks.md).
    const std::array<std::uint8_t, 16> blank{};
    for (int code = 0; code < 256; ++code)
      if (font->lacking[code] || (font->rows[code] == blank && standard->rows[code] != blank)) {
        ScaleGlyph(standard->rows[code].data(), MostGlyphLines, font->rows[code].data(), lines);
        font->lacking[code] = false;
      }
    return font;
  }
  // The page's fonts hold its glyphs in its own order, whatever their table.
  if (std::optional<VgaFont> font =
          LoadVgaFont(directory_ + "/cp" + page + "-8x" + height + ".psf.gz", problem, lines,
                      GlyphOrder::AsStored))
    return font;
  std::vector<std::uint8_t> bytes;
  if (!ReadFontFile(directory_ + "/" + page + ".cp", bytes, problem)) return std::nullopt;
  return ParseCodePageFile(bytes, lines, problem);
}
