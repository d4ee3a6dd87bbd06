// How a piece asks to be shown: the font names of SAUCE records and their
// flags, the looks they give with the fonts a host has, the name the panel
// shows, and the VGA as each look sets it up.

#include "packview/sauce/sauce_font.h"

#include <gtest/gtest.h>

#include "packview/sauce/sauce_info.h"
#include "platform/pc/virtual_pc.h"
#include "tests/support/table_fonts.h"
#include "tests/support/virtual_pc_fixture.h"

namespace {

class SauceFont : public VirtualPcTest {
 protected:
  void SetUp() override {
    VirtualPcTest::SetUp();
    for (int lines : {16, 14, 8}) fonts_.fonts[{437, lines}] = MarkedFont(lines, 0x43);
    fonts_.fonts[{850, 16}] = MarkedFont(16, 0x85);
    fonts_.fonts[{737, 14}] = MarkedFont(14, 0x73);
    UseCodePageFonts(fonts_);
  }
  TableFonts fonts_;
};

TEST_F(SauceFont, EachNameGivesItsModeAndCodePage) {
  struct Case {
    const char* name;
    int codePage, lines, scanLines;
    const char* shown;
  } cases[] = {
      {"", 437, 16, 400, "IBM VGA"},
      {"IBM VGA", 437, 16, 400, "IBM VGA"},
      {"IBM VGA 437", 437, 16, 400, "IBM VGA"},
      {"IBM VGA50", 437, 8, 400, "IBM VGA50"},
      {"IBM EGA", 437, 14, 350, "IBM EGA"},
      {"IBM EGA43", 437, 8, 350, "IBM EGA43"},
      {"IBM VGA 850", 850, 16, 400, "IBM VGA 850"},
      {"IBM VGA50 850", 850, 8, 400, "IBM VGA50 850"},  // its 16-line font scaled
      {"IBM EGA 737", 737, 14, 350, "IBM EGA 737"},
      // No font of the page: the mode in code page 437.
      {"IBM EGA 866", 437, 14, 350, "IBM EGA"},
      // Names of no font here: the standard one.
      {"Amiga Topaz 1", 437, 16, 400, "IBM VGA"},
      {"Amiga MicroKnight+", 437, 16, 400, "IBM VGA"},
      {"C64 PETSCII unshifted", 437, 16, 400, "IBM VGA"},
      {"IBM VGA25G", 437, 16, 400, "IBM VGA"},
      {"IBM VGA 85x", 437, 16, 400, "IBM VGA"},
      {"IBM VGA ", 437, 16, 400, "IBM VGA"},
      {"IBM EGA 850   ", 850, 14, 350, "IBM EGA 850"},  // trailing blanks aside
      {"IBM VGA50 850  ", 850, 8, 400, "IBM VGA50 850"},
      {"ibm vga 850", 437, 16, 400, "IBM VGA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ArtLook look = LookOfFont(c.name);
    EXPECT_EQ(look.codePage, c.codePage);
    EXPECT_EQ(look.lines, c.lines);
    EXPECT_EQ(look.scanLines, c.scanLines);
    EXPECT_EQ(FontShown(c.name), c.shown);
  }
}

TEST_F(SauceFont, WithoutFontsOfOtherHeightsEveryModeIsVga) {
  fonts_.fonts.clear();
  for (const char* name : {"IBM VGA50", "IBM EGA", "IBM EGA43 850"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(LookOfFont(name).lines, 16);
    EXPECT_EQ(FontShown(name), "IBM VGA");
  }
}

// A record of character art (1) or binary text (5) with these flags.
SauceInfo Record(std::uint8_t flags, const char* font = "",
                 std::uint8_t dataType = SauceCharacter) {
  SauceInfo info;
  info.dataType = dataType;
  info.flags = flags;
  info.fontName = font;
  return info;
}

TEST_F(SauceFont, TheFlagsGiveTheLetterSpacingAndTheAspect) {
  struct Case {
    std::uint8_t flags;
    int dots;
    DisplayAspect aspect;
  } cases[] = {
      {0x00, 9, DisplayAspect::Usual},  {0x01, 9, DisplayAspect::Usual},
      {0x02, 8, DisplayAspect::Usual},  {0x04, 9, DisplayAspect::Usual},
      {0x06, 9, DisplayAspect::Usual},  {0x12, 8, DisplayAspect::Square},
      {0x13, 8, DisplayAspect::Square}, {0x08, 9, DisplayAspect::Stretched},
      {0x14, 9, DisplayAspect::Square}, {0x18, 9, DisplayAspect::Usual},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.flags));
    for (const std::uint8_t type : {SauceCharacter, SauceBinaryText}) {
      const SauceInfo info = Record(c.flags, "IBM VGA", type);
      const ArtLook look = LookOfSauce(&info);
      EXPECT_EQ(look.dots, c.dots);
      EXPECT_EQ(look.aspect, c.aspect);
    }
  }
}

TEST_F(SauceFont, OnlyTextRecordsAskForALook) {
  for (const std::uint8_t type : {SauceNone, SauceBitmap, SauceXBin, SauceArchive}) {
    SCOPED_TRACE(static_cast<int>(type));
    const SauceInfo info = Record(0x12, "IBM EGA", type);
    const ArtLook look = LookOfSauce(&info);
    EXPECT_EQ(look.lines, 16);
    EXPECT_EQ(look.dots, 9);
    EXPECT_EQ(look.aspect, DisplayAspect::Usual);
  }
  EXPECT_EQ(LookOfSauce(nullptr).lines, 16);
  const SauceInfo ega = Record(0, "IBM EGA");
  EXPECT_EQ(LookOfSauce(&ega).lines, 14);
}

TEST_F(SauceFont, ALookSetsUpTheVgaAndTheStandardOneTakesItBack) {
  const SauceInfo eight = Record(0x0A, "IBM EGA 737");
  UseArtLook(LookOfSauce(&eight));
  EXPECT_TRUE(Pc.glyphsLoaded);
  EXPECT_EQ(Pc.glyphLines, 14);
  EXPECT_EQ(Pc.glyphs[0]['A'][0], 0x73);
  EXPECT_EQ(Pc.dotsPerCharacter, 8);
  EXPECT_EQ(Pc.scanLines, 350);
  EXPECT_EQ(Pc.aspect, DisplayAspect::Stretched);

  const SauceInfo square = Record(0x10, "IBM VGA");
  UseArtLook(LookOfSauce(&square));
  EXPECT_FALSE(Pc.glyphsLoaded) << "the BIOS's own font";
  EXPECT_EQ(Pc.aspect, DisplayAspect::Square);

  // A font gone since the look was chosen: the standard one, on the lines
  // that show all its rows.
  const ArtLook ega = LookOfFont("IBM EGA");
  fonts_.fonts.clear();
  UseArtLook(ega);
  EXPECT_FALSE(Pc.glyphsLoaded);
  EXPECT_EQ(Pc.scanLines, 400);

  UseArtLook(LookOfFont("IBM VGA50"));
  UseStandardLook();
  EXPECT_FALSE(Pc.glyphsLoaded);
  EXPECT_EQ(Pc.glyphLines, 16);
  EXPECT_EQ(Pc.dotsPerCharacter, 9);
  EXPECT_EQ(Pc.scanLines, 400);
  EXPECT_EQ(Pc.aspect, DisplayAspect::Usual);
}

}  // namespace
