// The character generator as a program loads it: glyphs into either set at
// a height of 8 to 16 lines, codes left alone keeping the BIOS's glyphs,
// the fonts of code pages from the host at the height asked or scaled from
// 16 lines, and the standard font back.

#include "platform/pc/character_generator.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/display_hardware.h"
#include "tests/support/table_fonts.h"
#include "tests/support/virtual_pc_fixture.h"

namespace {

class CharacterGenerator : public VirtualPcTest {
 protected:
  void SetUp() override {
    VirtualPcTest::SetUp();
    fonts_.fonts[{437, 16}] = MarkedFont(16, 0xA0);
    fonts_.fonts[{850, 16}] = MarkedFont(16, 0xB0);
    fonts_.fonts[{850, 8}] = MarkedFont(8, 0xB8);
    UseCodePageFonts(fonts_);
  }

  TableFonts fonts_;
};

TEST_F(CharacterGenerator, PowersOnWithTheBiosFontIn9DotCellsOn400Lines) {
  EXPECT_FALSE(Pc.glyphsLoaded);
  EXPECT_FALSE(Pc.twoGlyphSets);
  EXPECT_EQ(Pc.glyphLines, 16);
  EXPECT_EQ(Pc.dotsPerCharacter, 9);
  EXPECT_EQ(Pc.scanLines, 400);
  EXPECT_EQ(Pc.aspect, DisplayAspect::Usual);
}

TEST_F(CharacterGenerator, GlyphsLoadIntoTheirSetAndCodesAndSetTheHeight) {
  const std::vector<std::uint8_t> rows = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                          11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  ASSERT_TRUE(LoadGlyphs(1, 0x41, 2, 10, rows));
  EXPECT_TRUE(Pc.glyphsLoaded);
  EXPECT_EQ(Pc.glyphLines, 10);
  for (int line = 0; line < 10; ++line) {
    EXPECT_EQ(Pc.glyphs[1][0x41][line], line + 1);
    EXPECT_EQ(Pc.glyphs[1][0x42][line], line + 11);
  }
  for (int line = 10; line < GlyphSlotBytes; ++line) EXPECT_EQ(Pc.glyphs[1][0x41][line], 0) << line;
  // The codes and the set left alone hold the BIOS's glyphs.
  EXPECT_EQ(Pc.glyphs[1][0x43][0], 0xA0);
  EXPECT_EQ(Pc.glyphs[1][0x43][5], 0x43);
  EXPECT_EQ(Pc.glyphs[0][0x41][5], 0x41);
}

TEST_F(CharacterGenerator, GlyphsOutOfRangeLoadNothing) {
  const std::vector<std::uint8_t> rows(256 * 16, 0xFF);
  struct Case {
    int set, first, count, lines;
    std::size_t bytes;
  } cases[] = {
      {2, 0, 1, 16, 16}, {-1, 0, 1, 16, 16}, {0, 255, 2, 16, 32}, {0, -1, 1, 16, 16},
      {0, 0, 0, 16, 0},  {0, 0, 1, 7, 7},    {0, 0, 1, 17, 17},   {0, 0, 2, 8, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.set << " " << c.first << " " << c.count << " " << c.lines);
    EXPECT_FALSE(LoadGlyphs(c.set, c.first, c.count, c.lines, std::span(rows.data(), c.bytes)));
    EXPECT_FALSE(Pc.glyphsLoaded);
    EXPECT_EQ(Pc.glyphLines, 16);
  }
}

TEST_F(CharacterGenerator, ACodePageFontComesAtItsHeightOrScaledFrom16Lines) {
  ASSERT_TRUE(LoadCodePageFont(850, 8));
  EXPECT_EQ(Pc.glyphLines, 8);
  EXPECT_EQ(Pc.glyphs[0][0x9B][0], 0xB8) << "the host's own 8-line font";
  EXPECT_EQ(Pc.glyphs[0][0x9B][7], 0x9B);

  ASSERT_TRUE(LoadCodePageFont(850, 14, 1));
  EXPECT_EQ(Pc.glyphLines, 14);
  // 16 lines on 14: the first line of the new glyph takes the first two.
  EXPECT_EQ(Pc.glyphs[1][0x9B][0], 0xB0 | 0x9B);
  EXPECT_EQ(Pc.glyphs[1][0x9B][1], 0x9B);
  EXPECT_EQ(Pc.glyphs[1][0x9B][13], 0x9B);
  EXPECT_EQ(Pc.glyphs[0][0x9B][0], 0xB8) << "the other set is untouched";
}

TEST_F(CharacterGenerator, APageTheHostLacksChangesNothing) {
  EXPECT_FALSE(LoadCodePageFont(852, 16));
  EXPECT_FALSE(LoadCodePageFont(850, 7));
  EXPECT_FALSE(Pc.glyphsLoaded);
  EXPECT_EQ(Pc.glyphLines, 16);
}

TEST_F(CharacterGenerator, TheStandardFontComesBackInOneSet) {
  ASSERT_TRUE(LoadCodePageFont(850, 8));
  UseTwoGlyphSets(true);
  LoadStandardFont();
  EXPECT_FALSE(Pc.glyphsLoaded);
  EXPECT_FALSE(Pc.twoGlyphSets);
  EXPECT_EQ(Pc.glyphLines, 16);
}

TEST_F(CharacterGenerator, DisplaySettingsTakeOnlyWhatTheHardwareHas) {
  SetDotsPerCharacter(8);
  EXPECT_EQ(Pc.dotsPerCharacter, 8);
  SetDotsPerCharacter(7);
  EXPECT_EQ(Pc.dotsPerCharacter, 9);
  SetScanLines(350);
  EXPECT_EQ(Pc.scanLines, 350);
  SetScanLines(480);
  EXPECT_EQ(Pc.scanLines, 400);
  SetDisplayAspect(DisplayAspect::Square);
  EXPECT_EQ(Pc.aspect, DisplayAspect::Square);
}

TEST(ScaleGlyph, EveryDotOfTheLinesCoveredIsKept) {
  const std::uint8_t glyph[16] = {0x80, 0x01, 0, 0, 0x10, 0, 0, 0x08, 0, 0, 0, 0, 0x7E, 0, 0, 0x42};
  struct Case {
    int lines;
    std::vector<std::uint8_t> scaled;
  } cases[] = {
      {16, {0x80, 0x01, 0, 0, 0x10, 0, 0, 0x08, 0, 0, 0, 0, 0x7E, 0, 0, 0x42}},
      {8, {0x81, 0, 0x10, 0x08, 0, 0, 0x7E, 0x42}},
      // Sixteen on fourteen: two pairs meet, the rest stand alone.
      {14, {0x81, 0, 0, 0x10, 0, 0, 0x08, 0, 0, 0, 0x7E, 0, 0, 0x42}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    std::vector<std::uint8_t> scaled(c.lines);
    ScaleGlyph(glyph, 16, scaled.data(), c.lines);
    EXPECT_EQ(scaled, c.scaled);
  }
  // Taller: each line repeats the one it falls on.
  const std::uint8_t small[2] = {0xF0, 0x0F};
  std::uint8_t tall[4];
  ScaleGlyph(small, 2, tall, 4);
  EXPECT_EQ(std::vector<std::uint8_t>(tall, tall + 4),
            (std::vector<std::uint8_t>{0xF0, 0xF0, 0x0F, 0x0F}));
}

}  // namespace
