// The screen renderer against pixels worked out by hand: glyphs in the
// standard palette's colours, the ninth dot, blink with and without bright
// backgrounds, the cursor's scan lines, and DAC changes.

#include "platform/host/picture/screen_render.h"

#include <gtest/gtest.h>

#include "platform/pc/character_generator.h"
#include "platform/pc/display_hardware.h"
#include "platform/host/picture/dac_colour.h"
#include "platform/pc/virtual_pc.h"

namespace {

// The standard palette's colours as 8-bit RGB.
constexpr std::uint32_t Black = 0x000000, Blue = 0x0000AA, Red = 0xAA0000, Brown = 0xAA5500,
                        LightGrey = 0xAAAAAA, DarkGrey = 0x555555, LightBlue = 0x5555FF,
                        Yellow = 0xFFFF55, White = 0xFFFFFF;

// Lines of dots of every kind, the rightmost dot set on some and clear on
// others.
constexpr std::array<std::uint8_t, 16> Pattern = {0x00, 0x18, 0x3C, 0x66, 0xC3, 0xFF, 0x81, 0x01,
                                                  0x80, 0xAA, 0x55, 0xF0, 0x0F, 0x7E, 0x42, 0x00};

// The codes sit on both sides of the range whose ninth dot repeats, 0xC0 to 0xDF: 0xBF and 0xE0
// lie just outside it. Characters not named here stay blank.
VgaFont TestFont() {
  VgaFont font{};
  for (int c : {0x41, 0xB3, 0xBF, 0xC0, 0xC4, 0xDF, 0xE0}) font.rows[c] = Pattern;
  font.rows[0xC4] = {};
  font.rows[0xC4][7] = 0xFF;
  return font;
}

// The tests set up the machine's global state (cells, cursor, DAC, loaded glyphs) and then compare
// the pixels that RenderScreen makes of it. Because that state outlives a test, SetUp starts the
// machine again before each one.
class ScreenRender : public ::testing::Test {
 protected:
  void SetUp() override {
    StartMachine();
    Pc.cursorStart = 0x20;  // most tests look at cells without it
  }

  // A cell is two bytes, the character and then its attribute, row after row. Column 79 of row 24
  // is cell 1999, so its bytes are 3998 and 3999.
  static void Put(int column, int row, std::uint8_t character, std::uint8_t attribute) {
    ScreenCells[(row * TextColumns + column) * 2] = character;
    ScreenCells[(row * TextColumns + column) * 2 + 1] = attribute;
  }

  // Default options mean nine dots a cell with blinking text and the cursor both in their shown
  // phase. Tests change only the option they are about.
  ScreenPicture Render(RenderOptions options = {}) const {
    ScreenPicture picture;
    RenderScreen(font_, options, picture);
    return picture;
  }

  static std::uint32_t At(const ScreenPicture& p, int x, int y) {
    // Pixels lie row by row with no padding between rows: in a picture 720 wide, x 5 of y 2 is
    // pixel 1445.
    return p.pixels[static_cast<std::size_t>(y) * p.width + x];
  }

  // Dot `dot` of line `line` of a cell drawn from Pattern.
  static std::uint32_t PatternDot(int line, int dot, std::uint32_t fg, std::uint32_t bg) {
    return (Pattern[line] << dot & 0x80) ? fg : bg;
  }

  // Checks the cell's eight glyph dots on every line; the ninth is left to
  // the caller.
  static void ExpectPatternCell(const ScreenPicture& p, int dots, int column, int row,
                                std::uint32_t fg, std::uint32_t bg) {
    // A failed ASSERT leaves only this helper; the calling test carries on with its next check.
    for (int line = 0; line < 16; ++line)
      for (int dot = 0; dot < 8; ++dot)
        ASSERT_EQ(At(p, column * dots + dot, row * 16 + line), PatternDot(line, dot, fg, bg))
            << "line " << line << " dot " << dot;
  }

  // Drawn for characters the machine has no loaded glyph for. Once LoadGlyphs has set 'A', the
  // loaded shape is drawn and not this one.
  VgaFont font_ = TestFont();
};

TEST_F(ScreenRender, TheScreenIs80CellsOf9Or8DotsBy25Of16Lines) {
  ScreenPicture picture = Render();
  EXPECT_EQ(picture.width, 720);
  EXPECT_EQ(picture.height, 400);
  EXPECT_EQ(picture.pixels.size(), 720u * 400);
  RenderOptions eight;
  eight.dotsPerCell = 8;
  // Draws into the picture that still holds 720 x 400 pixels, so the renderer has to shrink it as
  // well as fill it.
  RenderScreen(font_, eight, picture);
  EXPECT_EQ(picture.width, 640);
  EXPECT_EQ(picture.height, 400);
  EXPECT_EQ(picture.pixels.size(), 640u * 400);
}

// The cells include the first and last of the screen, where a wrong offset shows, and two
// neighbours on row 3, where a glyph that spills over its cell spoils the next. The low four bits
// of an attribute are the foreground and the next three the background: 0x76 is colour 6, brown,
// on colour 7, light grey.
TEST_F(ScreenRender, GlyphsInTheColoursOfTheirAttributes) {
  struct Case {
    int column, row;
    std::uint8_t attribute;
    std::uint32_t fg, bg;
  } cases[] = {
      {0, 0, 0x1E, Yellow, Blue},       {79, 24, 0x4F, White, Red},
      {40, 12, 0x07, LightGrey, Black}, {10, 3, 0x76, Brown, LightGrey},
      {11, 3, 0x08, DarkGrey, Black},
  };
  for (const Case& c : cases) Put(c.column, c.row, 'A', c.attribute);
  for (int dots : {9, 8}) {
    SCOPED_TRACE(dots);
    RenderOptions options;
    options.dotsPerCell = dots;
    const ScreenPicture p = Render(options);
    // Marks every pixel that belongs to a cell under test, ninth dots included, so that the last
    // loop can require black everywhere else.
    std::vector<bool> inCase(p.pixels.size());
    for (const Case& c : cases) {
      SCOPED_TRACE(c.column);
      ExpectPatternCell(p, dots, c.column, c.row, c.fg, c.bg);
      for (int line = 0; line < 16; ++line) {
        if (dots == 9) {
          EXPECT_EQ(At(p, c.column * 9 + 8, c.row * 16 + line), c.bg) << "the gap after 'A'";
        }
        for (int dot = 0; dot < dots; ++dot)
          inCase[static_cast<std::size_t>(c.row * 16 + line) * p.width + c.column * dots + dot] =
              true;
      }
    }
    for (std::size_t i = 0; i < p.pixels.size(); ++i) {
      if (!inCase[i]) {
        ASSERT_EQ(p.pixels[i], Black) << "the blanks around, pixel " << i;
      }
    }
  }
}

// The rule goes by character code and not by shape: 0xB3, a vertical line in code page 437, lies
// below 0xC0 and gets no repeat. 0xC0 and 0xDF are the two ends of the range.
TEST_F(ScreenRender, TheNinthDotRepeatsTheEighthOnlyForTheLineDrawingCharacters) {
  struct Case {
    std::uint8_t character;
    bool repeats;
  } cases[] = {{'A', false}, {0xB3, false}, {0xBF, false},
               {0xC0, true}, {0xDF, true},  {0xE0, false}};
  int column = 0;
  // Every other column stays blank, so no neighbour's dots can be mistaken for a ninth dot.
  for (const Case& c : cases) Put(column++ * 2, 1, c.character, 0x1E);
  const ScreenPicture p = Render();
  column = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.character});
    // Matches the columns used by Put: the third character stands in column 4, which begins at x
    // 36.
    const int x = column++ * 2 * 9;
    for (int line = 0; line < 16; ++line) {
      const std::uint32_t eighth = At(p, x + 7, 16 + line);
      EXPECT_EQ(At(p, x + 8, 16 + line), c.repeats ? eighth : Blue) << "line " << line;
    }
    EXPECT_EQ(At(p, x + 8, 16 + 5), c.repeats ? Yellow : Blue) << "a line whose every dot is set";
  }
}

TEST_F(ScreenRender, HorizontalLinesJoinAcrossTheNinthDot) {
  Put(20, 5, 0xC4, 0x0F);
  Put(21, 5, 0xC4, 0x0F);
  Put(22, 5, 'A', 0x0F);
  const ScreenPicture p = Render();
  // Runs from x 180 to 197, which takes in the ninth dots of both cells, at 188 and 197. A gap in
  // either would break the line.
  for (int x = 20 * 9; x < 22 * 9; ++x) EXPECT_EQ(At(p, x, 5 * 16 + 7), White) << "dot " << x;
  EXPECT_EQ(At(p, 22 * 9 + 8, 5 * 16 + 5), Black) << "'A' keeps its gap";
  for (int line : {6, 8}) EXPECT_EQ(At(p, 20 * 9 + 8, 5 * 16 + line), Black);

  RenderOptions eight;
  eight.dotsPerCell = 8;
  const ScreenPicture narrow = Render(eight);
  for (int x = 20 * 8; x < 22 * 8; ++x) EXPECT_EQ(At(narrow, x, 5 * 16 + 7), White);
  EXPECT_EQ(At(narrow, 22 * 8, 5 * 16 + 4), White) << "the next cell starts after eight dots";
}

// Without bright backgrounds, 0x9E is yellow on blue and its hidden phase paints the glyph in the
// background colour. With them, bit 7 joins the background, colour 1 becomes colour 9, and the
// blink phase no longer matters. 0xF0 shows the same with a black foreground: light grey behind
// it, or white.
TEST_F(ScreenRender, BlinkingTextAndBrightBackgrounds) {
  struct Case {
    std::uint8_t attribute;
    bool ice, blinkShown;
    std::uint32_t fg, bg;
  } cases[] = {
      {0x9E, false, true, Yellow, Blue},          {0x9E, false, false, Blue, Blue},
      {0x1E, false, false, Yellow, Blue},         {0x9E, true, true, Yellow, LightBlue},
      {0x9E, true, false, Yellow, LightBlue},     {0xF0, false, true, Black, LightGrey},
      {0xF0, false, false, LightGrey, LightGrey}, {0xF0, true, false, Black, White},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << int{c.attribute} << " ice " << c.ice << " shown " << c.blinkShown);
    Put(7, 7, 'A', c.attribute);
    SetIceColours(c.ice);
    RenderOptions options;
    options.blinkShown = c.blinkShown;
    const ScreenPicture p = Render(options);
    ExpectPatternCell(p, 9, 7, 7, c.fg, c.bg);
    EXPECT_EQ(At(p, 7 * 9 + 8, 7 * 16 + 5), c.bg);
  }
}

// 0x9E in the hidden phase looks different under the two settings, yellow on light blue or plain
// blue. A renderer that kept the setting from an earlier picture would fail on the second or third
// pass.
TEST_F(ScreenRender, TheMachinesBlinkBitIsReadAtEachPicture) {
  Put(7, 7, 'A', 0x9E);
  RenderOptions hiddenPhase;
  hiddenPhase.blinkShown = false;
  for (const bool ice : {true, false, true}) {
    SCOPED_TRACE(ice ? "ice" : "blink");
    SetIceColours(ice);
    EXPECT_EQ(IceColours(), ice);
    ExpectPatternCell(Render(hiddenPhase), 9, 7, 7, ice ? Yellow : Blue, ice ? LightBlue : Blue);
  }
  // The loop ends with bright backgrounds on, so the restart has something to undo.
  StartMachine();
  EXPECT_FALSE(IceColours()) << "the machine starts with bit 7 as blink";
}

TEST_F(ScreenRender, TheCursorCoversItsScanLinesInTheForeground) {
  Put(5, 3, 'A', 0x1E);
  RenderOptions hidden;
  hidden.cursorShown = false;
  const ScreenPicture without = Render(hidden);

  struct Case {
    int start, end;
    bool shown;
    int first, last;  // the lines covered; first > last: none
  } cases[] = {
      {6, 7, true, 6, 7}, {0, 15, true, 0, 15}, {14, 31, true, 14, 15}, {0x26, 7, true, 1, 0},
      {8, 7, true, 1, 0}, {6, 7, false, 1, 0},  {16, 20, true, 1, 0},   {15, 15, true, 15, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << "-" << c.end << (c.shown ? "" : " hidden phase"));
    Pc.cursorColumn = 5;
    Pc.cursorRow = 3;
    Pc.cursorStart = static_cast<std::uint8_t>(c.start);
    Pc.cursorEnd = static_cast<std::uint8_t>(c.end);
    RenderOptions options;
    options.cursorShown = c.shown;
    const ScreenPicture p = Render(options);
    for (int y = 0; y < 400; ++y) {
      for (int x = 0; x < 720; ++x) {
        // Rows with first 1 and last 0 make this false for every pixel, which requires the picture
        // to equal the one without a cursor.
        const bool covered = x / 9 == 5 && y / 16 == 3 && y % 16 >= c.first && y % 16 <= c.last;
        // The covered lines are yellow over the whole width of the cell, ninth dot included,
        // whatever the glyph has there.
        ASSERT_EQ(At(p, x, y), covered ? Yellow : At(without, x, y)) << x << "," << y;
      }
    }
  }
}

TEST_F(ScreenRender, TheCursorStandsInItsCellAndHidesWithBlinkingText) {
  Put(79, 24, 'A', 0x9C);
  Pc.cursorStart = 14;
  Pc.cursorEnd = 15;
  Pc.cursorColumn = 79;
  Pc.cursorRow = 24;
  RenderOptions eight;
  eight.dotsPerCell = 8;
  ScreenPicture p = Render(eight);
  for (int x = 632; x < 640; ++x) {
    EXPECT_EQ(At(p, x, 398), 0xFF5555u) << "light red, the cell's foreground";
    EXPECT_EQ(At(p, x, 399), 0xFF5555u);
  }
  EXPECT_EQ(At(p, 631, 399), Black);
  eight.blinkShown = false;
  p = Render(eight);
  EXPECT_EQ(At(p, 632, 399), Blue) << "drawn in the background with the hidden text";

  RenderOptions hidden;
  hidden.cursorShown = false;
  const ScreenPicture without = Render(hidden);
  // Column 80 of row 0 has the same cell index as column 0 of row 1. The renderer has to check
  // column and row separately, or the cursor would turn up on the next row.
  for (const auto& [column, row] : {std::pair{80, 0}, {0, 25}, {-1, 3}, {3, -1}}) {
    Pc.cursorColumn = column;
    Pc.cursorRow = row;
    EXPECT_EQ(Render().pixels, without.pixels) << "off the screen at " << column << "," << row;
  }
}

// The 2000 cells run through all attributes from 0x00 to 0x7F, so each of the sixteen foregrounds
// is on the screen while bit 7, the blink bit, stays clear.
TEST_F(ScreenRender, ADacChangeChangesExactlyThePixelsOfItsColour) {
  for (int i = 0; i < TextColumns * TextRows; ++i)
    Put(i % TextColumns, i / TextColumns, i % 3 ? 'A' : 0xDF, static_cast<std::uint8_t>(i & 0x7F));
  const ScreenPicture before = Render();
  // The VGA's palette registers stand between a text colour and the DAC: brown, colour 6, is drawn
  // from entry 20 and white, colour 15, from entry 63. No text colour uses entries 6 and 100, so
  // changing those must alter no pixel.
  struct Case {
    int entry;
    std::uint32_t was;  // the colour whose pixels change; 0xFFFFFFFF: none
  } cases[] = {{1, Blue}, {20, Brown}, {63, White}, {6, 0xFFFFFFFF}, {100, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Puts back the DAC entry the previous case changed. Otherwise its pixels would differ from
    // the first picture here too.
    StartMachine();
    Pc.cursorStart = 0x20;
    for (int i = 0; i < TextColumns * TextRows; ++i)
      Put(i % TextColumns, i / TextColumns, i % 3 ? 'A' : 0xDF,
          static_cast<std::uint8_t>(i & 0x7F));
    // Port 0x3C8 picks the entry, and the three writes to 0x3C9 that follow set its red, green and
    // blue in that order.
    PortOut(0x3C8, static_cast<std::uint8_t>(c.entry));
    // The levels have six bits and widen to 0xFF, 0x00 and 0x82: 0x20 << 2 is 0x80, and its top
    // two bits, 2, fill the low end.
    for (std::uint8_t level : {0x3F, 0x00, 0x20}) PortOut(0x3C9, level);
    const ScreenPicture after = Render();
    std::size_t changed = 0;
    for (std::size_t i = 0; i < before.pixels.size(); ++i) {
      const bool ofColour = before.pixels[i] == c.was;
      ASSERT_EQ(after.pixels[i], ofColour ? 0xFF0082u : before.pixels[i]) << "pixel " << i;
      changed += ofColour;
    }
    // Without this, a colour that appeared nowhere in the first picture would let the pixel loop
    // pass without having tested anything.
    EXPECT_EQ(changed > 0, c.was != 0xFFFFFFFF);
  }
}

// The height of the loaded glyphs sets the height of a cell, and the display's scan lines set the
// height of the picture. With 8 lines on 400, the 25 rows end at y 200 and the rest is black; with
// 14 on 350 they fill it exactly.
TEST_F(ScreenRender, LoadedGlyphsDrawAtTheirHeightAndTheDisplaysLinesSetThePicture) {
  struct Case {
    int lines, scanLines;
  } cases[] = {{16, 400}, {14, 350}, {8, 400}, {8, 350}, {12, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lines << " lines on " << c.scanLines);
    StartMachine();
    Pc.cursorStart = 0x20;
    // Loads one glyph, 'A', into set 0 from the first c.lines bytes of Pattern.
    ASSERT_TRUE(LoadGlyphs(0, 'A', 1, c.lines, std::span(Pattern.data(), c.lines)));
    SetScanLines(c.scanLines);
    Put(3, 24, 'A', 0x1E);
    const ScreenPicture p = Render();
    ASSERT_EQ(p.width, 720);
    ASSERT_EQ(p.height, c.scanLines);
    for (int line = 0; line < c.lines; ++line)
      for (int dot = 0; dot < 8; ++dot)
        ASSERT_EQ(At(p, 3 * 9 + dot, 24 * c.lines + line), PatternDot(line, dot, Yellow, Blue))
            << "line " << line << " dot " << dot;
    // Below the 25th row the display shows nothing.
    for (int y = 25 * c.lines; y < c.scanLines; ++y) ASSERT_EQ(At(p, 3 * 9, y), Black) << y;
    EXPECT_EQ(At(p, 0, 0), Black) << "a blank of the BIOS's set left in place";
  }
}

// With one set, both cells show the full block of set 0. With two, 0x0F has bit 3 set and takes
// its glyph from set 1, while 0x07 stays with set 0. The second cell is white in both cases,
// because bit 3 also remains part of the colour.
TEST_F(ScreenRender, WithTwoSetsAttributeBit3PicksTheGlyphAndStillBrightens) {
  const std::array<std::uint8_t, 16> full = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                             0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  ASSERT_TRUE(LoadGlyphs(0, 'A', 1, 16, full));
  ASSERT_TRUE(LoadGlyphs(1, 'A', 1, 16, Pattern));
  Put(0, 0, 'A', 0x07);
  Put(1, 0, 'A', 0x0F);
  for (const bool two : {false, true}) {
    SCOPED_TRACE(two ? "512 glyphs" : "256 glyphs");
    UseTwoGlyphSets(two);
    const ScreenPicture p = Render();
    for (int line = 0; line < 16; ++line) ASSERT_EQ(At(p, 0, line), LightGrey);
    if (two)
      ExpectPatternCell(p, 9, 1, 0, White, Black);
    else
      for (int line = 0; line < 16; ++line) ASSERT_EQ(At(p, 9, line), White);
  }
}

// vgaSpacing makes the renderer follow the machine's dots per character. Without it dotsPerCell
// decides, which is 9 by default, so the picture stays 720 wide although the machine clocks 8.
TEST_F(ScreenRender, CellsAreAsWideAsTheVgaClocksThemUnlessAWidthIsChosen) {
  SetDotsPerCharacter(8);
  RenderOptions vga;
  vga.vgaSpacing = true;
  EXPECT_EQ(Render(vga).width, 640);
  EXPECT_EQ(Render().width, 720) << "KRV_FONT_WIDTH=9 wins";
  SetDotsPerCharacter(9);
  EXPECT_EQ(Render(vga).width, 720);
}

TEST_F(ScreenRender, TheCursorKeepsWithinAShorterCell) {
  ASSERT_TRUE(LoadGlyphs(0, 'A', 1, 8, std::span(Pattern.data(), 8)));
  Put(5, 2, ' ', 0x07);
  Pc.cursorColumn = 5;
  Pc.cursorRow = 2;
  Pc.cursorStart = 6;
  Pc.cursorEnd = 15;
  const ScreenPicture p = Render();
  for (int line = 0; line < 8; ++line)
    EXPECT_EQ(At(p, 5 * 9, 2 * 8 + line), line >= 6 ? LightGrey : Black) << line;
  EXPECT_EQ(At(p, 5 * 9, 3 * 8), Black) << "nothing on the row below";
}

// The target height is three quarters of the width, 540 for 720 and 480 for 640. A picture that is
// already taller, such as 720 x 600, keeps its lines.
TEST(StretchToMonitor, LinesRepeatUntilThePictureIsFourByThree) {
  struct Case {
    int width, height, stretched;
  } cases[] = {{720, 400, 540}, {640, 400, 480}, {640, 350, 480}, {640, 480, 480}, {720, 600, 600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    ScreenPicture picture{c.width, c.height, {}};
    // Each pixel records where it came from, y above bit 12 and x below. The widths are under
    // 4096, so the two cannot overlap.
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        picture.pixels.push_back(static_cast<std::uint32_t>(y << 12 | x));
    StretchToMonitor(picture);
    ASSERT_EQ(picture.width, c.width);
    ASSERT_EQ(picture.height, c.stretched);
    ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(c.width) * c.stretched);
    for (int y = 0; y < c.stretched; ++y) {
      const int from = y * c.height / c.stretched;
      ASSERT_EQ(picture.pixels[static_cast<std::size_t>(y) * c.width + 7],
                static_cast<std::uint32_t>(from << 12 | 7))
          << y;
    }
  }
}

// The eight-bit level is the six bits shifted up by two with their top two bits below: 48 gives
// 192 + 3 = 195. That way 63 reaches a full 255, where shifting alone would stop at 252.
TEST(DacColour, SixBitLevelsWidenByRepeatingTheirTopBits) {
  const std::pair<int, int> levels[] = {{0, 0},   {1, 4},    {15, 60},  {16, 65},
                                        {21, 85}, {42, 170}, {48, 195}, {63, 255}};
  for (const auto& [six, eight] : levels)
    EXPECT_EQ(EightBitLevel(static_cast<std::uint8_t>(six)), eight) << six;
  const std::uint8_t entry[3] = {0x3F, 0x15, 0x01};
  EXPECT_EQ(DacRgb(entry), 0xFF5504u);
}

}  // namespace
