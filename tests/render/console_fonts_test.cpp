// The fonts of code pages as the host finds them: DOS code page files and
// PSF fonts made here byte by byte, the 8- and 14-line code page 437 fonts
// completed from the 16-line one, and the installed fonts when they are
// there.

#include "platform/host/picture/console_fonts.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/picture/code_page_file.h"
#include "platform/host/picture/vga_font_file.h"
#include "platform/pc/character_generator.h"
#include "platform/pc/cp437.h"
#include "tests/support/program_run.h"

namespace {

// Line `line` of glyph `code` in a made font: the code, and the height on
// the first line, so that a glyph shows where it came from.
std::uint8_t MadeLine(int code, int line, int lines) {
  return static_cast<std::uint8_t>(line == 0 ? lines : code);
}

void Put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8 & 0xFF);
}

// A code page file of one page holding fonts of these heights.
std::string CodePageFile(const std::vector<int>& heights, int codePage) {
  std::string out;
  Put16(out, 28);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, 1);
  out += "EGA     ";
  Put16(out, static_cast<unsigned>(codePage));
  out.append(10, '\0');
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(heights.size()));
  Put16(out, 0);
  for (int lines : heights) {
    out += static_cast<char>(lines);
    out += static_cast<char>(8);
    Put16(out, 0);
    Put16(out, 256);
    for (int code = 0; code < 256; ++code)
      for (int line = 0; line < lines; ++line)
        out += static_cast<char>(MadeLine(code, line, lines));
  }
  return out;
}

// A PSF 1 font of 256 made glyphs; with a table, glyph g shows code page
// 437's character 255 - g, and those of `left` none.
std::string Psf1(int lines, bool table, const std::vector<int>& left = {}) {
  std::string out = {0x36, 0x04, static_cast<char>(table ? 0x02 : 0x00), static_cast<char>(lines)};
  for (int code = 0; code < 256; ++code)
    for (int line = 0; line < lines; ++line) out += static_cast<char>(MadeLine(code, line, lines));
  if (table)
    for (int glyph = 0; glyph < 256; ++glyph) {
      const int code = 255 - glyph;
      if (std::find(left.begin(), left.end(), code) == left.end())
        Put16(out, Cp437CodePoint(static_cast<std::uint8_t>(code)));
      Put16(out, 0xFFFF);
    }
  return out;
}

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(CodePageFile, EachFontOfTheFileByItsHeight) {
  const std::string file = CodePageFile({16, 14, 8}, 737);
  for (int lines : {16, 14, 8}) {
    SCOPED_TRACE(lines);
    std::string problem;
    const std::optional<VgaFont> font = ParseCodePageFile(Bytes(file), lines, problem);
    ASSERT_TRUE(font) << problem;
    EXPECT_EQ(font->lines, lines);
    for (int code : {0, 0x41, 0x9B, 0xFF}) {
      for (int line = 0; line < lines; ++line)
        ASSERT_EQ(font->rows[code][line], MadeLine(code, line, lines));
      for (int line = lines; line < 16; ++line) ASSERT_EQ(font->rows[code][line], 0);
    }
  }
}

TEST(CodePageFile, WhatIsNotOneOrIsCutShortGivesNoFont) {
  const std::string whole = CodePageFile({16, 8}, 737);
  struct Case {
    const char* what;
    std::string bytes;
    int lines;
    const char* problem;
  } cases[] = {
      {"empty", "", 16, "it is not a code page font file"},
      {"a PSF font", Psf1(16, false), 16, "it is not a code page font file"},
      {"no such height", whole, 14, "it holds no font of 8 x 14 dots"},
      {"cut inside the second font", whole.substr(0, whole.size() - 1), 8,
       "it holds no font of 8 x 8 dots"},
      {"cut inside a font's header", whole.substr(0, 36), 16, "it holds no font of 8 x 16 dots"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string problem;
    EXPECT_FALSE(ParseCodePageFile(Bytes(c.bytes), c.lines, problem));
    EXPECT_EQ(problem, c.problem);
  }
}

class ConsoleFontFiles : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) {
    WriteFileBytes(dir_.Path() + "/" + name, bytes);
  }
  TempDir dir_;
};

TEST_F(ConsoleFontFiles, APagesFontsComeInItsOwnOrderFromEitherKindOfFile) {
  // The table of a page's font speaks of that page's characters: its glyphs
  // stand in the page's order whatever it says.
  Write("cp850-8x8.psf.gz", Psf1(8, true));
  Write("737.cp", CodePageFile({16, 14, 8}, 737));
  ConsoleFonts fonts(dir_.Path(), dir_.Path() + "/none.psf");
  struct Case {
    int codePage, lines;
    bool found;
  } cases[] = {{850, 8, true}, {850, 16, false}, {737, 14, true}, {737, 8, true}, {852, 16, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.codePage << " at " << c.lines);
    std::vector<std::uint8_t> rows;
    ASSERT_EQ(fonts.Font(c.codePage, c.lines, rows), c.found);
    if (!c.found) continue;
    ASSERT_EQ(rows.size(), 256u * c.lines);
    for (int code = 0; code < 256; ++code)
      for (int line = 0; line < c.lines; ++line)
        ASSERT_EQ(rows[code * c.lines + line], MadeLine(code, line, c.lines)) << code;
  }
}

TEST_F(ConsoleFontFiles, CodePage437MakesWhatItsShortFontsLackFromTheStandardOnes) {
  const std::vector<int> left = {0x9E, 0xA9, 0xEC};
  Write("Uni2-VGA8.psf.gz", Psf1(8, true, left));
  Write("standard.psf", Psf1(16, true));
  ConsoleFonts fonts(dir_.Path(), dir_.Path() + "/standard.psf");
  const VgaFont* standard = fonts.Find(437, 16);
  const VgaFont* eight = fonts.Find(437, 8);
  ASSERT_TRUE(standard && eight);
  EXPECT_TRUE(eight->lacking.none());
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const bool made = std::find(left.begin(), left.end(), code) != left.end();
    std::uint8_t scaled[8];
    ScaleGlyph(standard->rows[code].data(), 16, scaled, 8);
    // Glyph 255 - code of each font shows the code; byte 0 is a blank, as
    // 0x20 is, whose glyph comes first.
    const int glyph = 255 - (code == 0 ? 0x20 : code);
    for (int line = 0; line < 8; ++line)
      ASSERT_EQ(eight->rows[code][line], made ? scaled[line] : MadeLine(glyph, line, 8)) << line;
  }
  EXPECT_FALSE(fonts.Find(437, 14)) << "no 14-line font to complete";
}

// The fonts installed here: console-data's and console-setup-linux's.
TEST(InstalledConsoleFonts, EveryCodeOfCodePage437HasAGlyphAtEveryHeight) {
  const std::string uni2 = std::string(ConsoleFontDirectory) + "/Uni2-VGA8.psf.gz";
  if (!std::filesystem::exists(uni2) || !std::filesystem::exists(VgaFontPath()))
    GTEST_SKIP() << "console-setup-linux or console-data is not installed";
  ConsoleFonts fonts(ConsoleFontDirectory, VgaFontPath());
  const VgaFont* standard = fonts.Find(437, 16);
  ASSERT_TRUE(standard);
  for (int lines : {8, 14}) {
    SCOPED_TRACE(lines);
    const VgaFont* font = fonts.Find(437, lines);
    ASSERT_TRUE(font);
    const std::array<std::uint8_t, 16> blank{};
    // A code drawn in the standard font is drawn at every height, and one
    // blank there is blank here too.
    for (int code = 0; code < 256; ++code)
      EXPECT_EQ(font->rows[code] == blank, standard->rows[code] == blank) << std::hex << code;
    EXPECT_NE(font->rows[0xEC], blank) << "infinity, which console-setup's fonts lack";
  }
}

TEST(InstalledConsoleFonts, OtherPagesShowTheirOwnCharacters) {
  ConsoleFonts fonts(ConsoleFontDirectory, VgaFontPath());
  const VgaFont* standard = fonts.Find(437, 16);
  if (!standard ||
      !std::filesystem::exists(std::string(ConsoleFontDirectory) + "/cp850-8x16.psf.gz"))
    GTEST_SKIP() << "console-data is not installed";
  // 0x9B: the cent sign in code page 437, o with a stroke in 850 and 865,
  // a Cyrillic letter in 866; 0x41 'A' in each.
  for (int page : {850, 857, 865, 866}) {
    SCOPED_TRACE(page);
    const VgaFont* font = fonts.Find(page, 16);
    ASSERT_TRUE(font);
    EXPECT_NE(font->rows[0x9B], standard->rows[0x9B]);
    EXPECT_EQ(font->rows[0x41], standard->rows[0x41]);
  }
  for (int page : {737, 850}) EXPECT_TRUE(fonts.Find(page, 8)) << page;
  EXPECT_FALSE(fonts.Find(866, 8)) << "console-data has it at 16 lines only";
}

}  // namespace
