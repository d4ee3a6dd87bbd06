// The toolkit's output: attributes, text at absolute positions, blocks,
// frames, dividers and text fields.

#include <gtest/gtest.h>

#include "tests/winttt/winttt_fixture.h"

namespace {

using ScreenOutput = WinTTTTest;

// The background goes into the high four bits: 7 * 16 + 15 = 0x7F. A foreground of 128 + 15 is
// 0x8F, and background 1 adds 0x10 to make 0x9F, with the blink bit still set.
TEST_F(ScreenOutput, MakeAttrShiftsTheBackgroundAndKeepsTheBlinkOfAForegroundAbove15) {
  EXPECT_EQ(MakeAttr(15, 7), 0x7F);
  EXPECT_EQ(MakeAttr(0, 3), 0x30);
  EXPECT_EQ(MakeAttr(128 + 15, 1), 0x9F);
  EXPECT_EQ(ShadowAttr, 0x08);
}

TEST_F(ScreenOutput, WriteAtRunsOnIntoTheNextRowDropsWhatFallsOffAndLeavesTheCursor) {
  // Columns 78 to 80 take "ABC" and the rest goes on at column 1 of row 4.
  WriteAt(78, 3, 0x1E, "ABCDE");
  EXPECT_EQ(Cells(3, 78, 80), "ABC");
  EXPECT_EQ(Cells(4, 1, 3), "DE ");
  // AttrAt and CharAt take the column first, while Cells takes the row first.
  EXPECT_EQ(AttrAt(2, 4), 0x1E);
  EXPECT_EQ(AttrAt(3, 4), 0x07);
  WriteAt(79, 25, 0x70, "XYZ");
  EXPECT_EQ(Cells(25, 79, 80), "XY");
  EXPECT_EQ(CharAt(1, 1), ' ') << "nothing wraps to the top";
  // Uncut, the 100 characters would fill 20 columns of row 6.
  WriteAt(1, 5, 0x07, std::string(100, 'q'));
  EXPECT_EQ(RowText(5), std::string(80, 'q'));
  EXPECT_EQ(RowText(6), "") << "at most 80 characters";
  EXPECT_EQ(Pc.cursorColumn, 0);
  EXPECT_EQ(Pc.cursorRow, 0);
}

TEST_F(ScreenOutput, ClearBlockBlanksEachRowAndStopsAtColumn80) {
  for (int row = 1; row <= 25; ++row) WriteAt(1, row, 0x07, std::string(80, '#'));
  // The right edge of 90 is cut to 80, which leaves six blanks per row. Without the cut, ten more
  // cells would spill into columns 1 to 10 of the row below, which is what the checks of column 1
  // look for.
  ClearBlock(75, 2, 90, 3, 14, 1);
  EXPECT_EQ(Cells(2, 74, 80), "#      ");
  EXPECT_EQ(Cells(3, 75, 80), "      ");
  EXPECT_EQ(AttrAt(80, 3), 0x1E);
  EXPECT_EQ(CharAt(1, 3), '#') << "nothing ran into the next row";
  EXPECT_EQ(CharAt(1, 4), '#');
  ClearBlock(1, 9, 5, 8, 0, 0);
  EXPECT_EQ(RowText(8), std::string(80, '#')) << "top below bottom draws nothing";
}

// Styles 0 to 4 choose a set of border characters; the others tried, 7 and 219, are themselves the
// character drawn on all sides.
TEST_F(ScreenOutput, FramesDrawTheirSixCharactersAroundAnUntouchedInterior) {
  struct Case {
    int style;
    std::string top, side, bottom;  // left corner, a horizontal, right corner
  };
  const Case cases[] = {
      {0, "   ", " # ", "   "},
      {1, "\xDA\xC4\xBF", "\xB3#\xB3", "\xC0\xC4\xD9"},
      {2, "\xC9\xCD\xBB", "\xBA#\xBA", "\xC8\xCD\xBC"},
      {3, "\xD6\xC4\xB7", "\xBA#\xBA", "\xD3\xC4\xBD"},
      {4, "\xD5\xCD\xB8", "\xB3#\xB3", "\xD4\xCD\xBE"},
      {7, "\x07\x07\x07", "\x07#\x07", "\x07\x07\x07"},
      {219, "\xDB\xDB\xDB", "\xDB#\xDB", "\xDB\xDB\xDB"},
  };
  for (const Case& c : cases) {
    // The screen is filled with '#' again for each style, so a cell the frame should not touch
    // shows at once.
    for (int row = 1; row <= 25; ++row) WriteAt(1, row, 0x07, std::string(80, '#'));
    DrawFrame(10, 5, 14, 8, 14, 1, c.style);
    // Takes the left edge, one middle column and the right edge of a row, which matches the
    // three-character strings of the table.
    const auto pick = [](int row) {
      return Cells(row, 10, 10) + Cells(row, 12, 12) + Cells(row, 14, 14);
    };
    EXPECT_EQ(pick(5), c.top) << c.style;
    EXPECT_EQ(Cells(5, 11, 13), std::string(3, c.top[1])) << c.style;
    EXPECT_EQ(pick(6), c.side) << c.style;
    EXPECT_EQ(pick(7), c.side) << c.style;
    EXPECT_EQ(Cells(7, 11, 13), "###") << c.style;
    EXPECT_EQ(pick(8), c.bottom) << c.style;
    EXPECT_EQ(AttrAt(10, 5), 0x1E);
    EXPECT_EQ(AttrAt(14, 8), 0x1E);
    // The rows just above and below, each 7 cells wide, must still hold their '#', 14 in all.
    EXPECT_EQ(Cells(4, 9, 15) + Cells(9, 9, 15), std::string(14, '#')) << c.style;
    EXPECT_EQ(Cells(6, 9, 9) + Cells(6, 15, 15), "##") << c.style;
  }
}

// Styles 5 to 9 repeat the lines and tees of 0 to 4. Styles 10 and 219 draw their own character as
// the line and have blanks for tees.
TEST_F(ScreenOutput, DividersAndTeesFollowTheBoxStyle) {
  struct Case {
    int style;
    std::uint8_t line, leftTee, rightTee;
  };
  const Case cases[] = {
      {0, ' ', ' ', ' '},    {5, ' ', ' ', ' '},    {1, 0xC4, 0xC3, 0xB4}, {6, 0xC4, 0xC3, 0xB4},
      {2, 0xCD, 0xCC, 0xB9}, {7, 0xCD, 0xCC, 0xB9}, {3, 0xC4, 0xC7, 0xB6}, {8, 0xC4, 0xC7, 0xB6},
      {4, 0xCD, 0xC6, 0xB5}, {9, 0xCD, 0xC6, 0xB5}, {10, 10, ' ', ' '},    {219, 0xDB, ' ', ' '},
  };
  for (const Case& c : cases) {
    WriteAt(1, 3, 0x07, std::string(80, '#'));
    DrawDivider(5, 9, 3, 7, 1, c.style);
    // Columns 5 to 9 make five line characters, and the '#' on either side shows that the divider
    // keeps to its ends.
    EXPECT_EQ(Cells(3, 4, 10), "#" + std::string(5, static_cast<char>(c.line)) + "#") << c.style;
    EXPECT_EQ(AttrAt(5, 3), 0x17);
    const DividerChars d = DividerStyle(c.style);
    EXPECT_EQ(d.leftTee, c.leftTee) << c.style;
    EXPECT_EQ(d.rightTee, c.rightTee) << c.style;
  }
}

// Both pad functions cut from the end when the text is too long; they differ only in the side they
// fill.
TEST_F(ScreenOutput, FieldsAreCutOrFilledToTheirWidth) {
  EXPECT_EQ(PadRight("FOO.KRV", 12, ' '), "FOO.KRV     ");
  EXPECT_EQ(PadRight("ABCDEFGHIJKLMN", 12, ' '), "ABCDEFGHIJKL");
  EXPECT_EQ(PadRight("", 3, '.'), "...");
  EXPECT_EQ(PadLeft("12345", 8, ' '), "   12345");
  EXPECT_EQ(PadLeft("123456789", 8, ' '), "12345678") << "the first characters stay";
  EXPECT_EQ(PadLeft("5", 2, '0'), "05");
  EXPECT_EQ(PadLeft("12", 2, '0'), "12");
  EXPECT_EQ(RepeatChar(0, 'x'), "");
  EXPECT_EQ(RepeatChar(3, 0xDB), "\xDB\xDB\xDB");
  // Repetition stops at 80, the width of a row.
  EXPECT_EQ(RepeatChar(90, 'x').Length(), 80u);
  EXPECT_EQ(NumberText(0), "0");
  EXPECT_EQ(NumberText(1995), "1995");
  EXPECT_EQ(NumberText(-42), "-42");
  EXPECT_EQ(NumberText(2147483647), "2147483647");
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the lowest value
  // cannot be a plain negated literal.
  EXPECT_EQ(NumberText(-2147483647 - 1), "-2147483648");
}

}  // namespace
