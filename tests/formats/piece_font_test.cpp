// A piece's own font into the character generator: 256 or 512 glyphs of
// the heights the VGA holds, on the display's lines for them; any other
// font changes nothing.

#include "packview/formats/piece_font.h"

#include <gtest/gtest.h>

#include "platform/pc/virtual_pc.h"

namespace {

// Glyph g's every line holds g's low byte, and its first the set it
// belongs to.
ArtFont MadeFont(int height, int glyphs, std::size_t cut = 0) {
  ArtFont font{height, glyphs, {}};
  for (int g = 0; g < glyphs; ++g)
    for (int line = 0; line < height; ++line)
      font.bitmap.push_back(static_cast<std::uint8_t>(line == 0 ? 0xF0 | g >> 8 : g));
  font.bitmap.resize(font.bitmap.size() - cut);
  return font;
}

class PieceFont : public ::testing::Test {
 protected:
  void SetUp() override { StartMachine(); }
};

TEST_F(PieceFont, ItsGlyphsGoIntoOneSetOrTwo) {
  struct Case {
    int height, glyphs, scanLines;
  } cases[] = {{8, 256, 400}, {14, 512, 350}, {16, 512, 400}, {10, 256, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.glyphs << " glyphs of " << c.height << " lines");
    StartMachine();
    ASSERT_TRUE(UsePieceFont(MadeFont(c.height, c.glyphs)));
    EXPECT_TRUE(Pc.glyphsLoaded);
    EXPECT_EQ(Pc.glyphLines, c.height);
    EXPECT_EQ(Pc.twoGlyphSets, c.glyphs == 512);
    EXPECT_EQ(Pc.scanLines, c.scanLines);
    for (int set = 0; set < c.glyphs / 256; ++set) {
      EXPECT_EQ(Pc.glyphs[set][0x41][0], 0xF0 | set);
      EXPECT_EQ(Pc.glyphs[set][0x41][c.height - 1], 0x41);
    }
  }
}

TEST_F(PieceFont, AFontTheVgaCannotHoldChangesNothing) {
  struct Case {
    const char* what;
    ArtFont font;
  } cases[] = {
      {"7 lines", MadeFont(7, 256)},
      {"17 lines", MadeFont(17, 256)},
      {"32 lines", MadeFont(32, 512)},
      {"a bitmap a byte short", MadeFont(16, 256, 1)},
      {"a second set cut short", MadeFont(8, 512, 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(UsePieceFont(c.font));
    EXPECT_FALSE(Pc.glyphsLoaded);
    EXPECT_FALSE(Pc.twoGlyphSets);
    EXPECT_EQ(Pc.glyphLines, 16);
    EXPECT_EQ(Pc.scanLines, 400);
  }
}

}  // namespace
