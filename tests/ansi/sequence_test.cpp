// The escape sequence interpreter: parameters, the commands, and the ways a
// sequence is given up and printed as text.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "tests/ansi/ansi_fixture.h"

namespace {

using namespace std::literals;

using AnsiSequence = AnsiTest;

bool ScreenIsBlank() {
  for (int i = 0; i < ScreenBytes; i += 2)
    if (ScreenCells[i] != ' ' || ScreenCells[i + 1] != 0x07) return false;
  return true;
}

TEST_F(AnsiSequence, GraphicRenditionReadsItsParametersLeftToRight) {
  const ColourCase cases[] = {
      // bytes; drawn attributes; console attribute; Foreground, Background,
      // Bold, Blink, Reverse, AttrChanged after them
      {"\33[30mA\33[31mB\33[32mC\33[33mD\33[34mE\33[35mF\33[36mG\33[37mH",
       {0x00, 0x04, 0x02, 0x06, 0x01, 0x05, 0x03, 0x07},
       0x07,
       7,
       0,
       false,
       false,
       false,
       false},
      {"\33[40mA\33[41mB\33[42mC\33[43mD\33[44mE\33[45mF\33[46mG\33[47mH",
       {0x07, 0x47, 0x27, 0x67, 0x17, 0x57, 0x37, 0x77},
       0x77,
       7,
       7,
       false,
       false,
       false,
       false},
      {"\33[1;31;44mX\33[mY", {0x1C, 0x07}, 0x07, 7, 0, false, false, false, false},
      {"\33[1;31;44mX\33[0mY", {0x1C, 0x07}, 0x07, 7, 0, false, false, false, false},
      {"\33[7mX\33[mY", {0x70, 0x07}, 0x07, 7, 0, false, false, false, false},
      {"\33[1;31;44mX\33[;mY", {0x1C, 0x1C}, 0x1C, 12, 1, true, false, false, false},
      {"\33[31;44mX\33[;1mY", {0x14, 0x0F}, 0x0F, 15, 0, true, false, false, false},
      // An empty parameter is 0 when a digit follows, and ends the list when
      // none does.
      {"\33[31;;44mX", {0x17}, 0x17, 7, 1, false, false, false, false},
      {"\33[31;mX", {0x04}, 0x04, 4, 0, false, false, false, false},
      {"\33[01;07mX", {0x70}, 0x70, 0, 15, true, false, true, false},
      // Value 0 leaves AttrChanged as it was; 38 and 39 set it, others not.
      {"\33[1m\33[0m", {}, 0x07, 7, 0, false, false, false, true},
      {"\33[0m", {}, 0x07, 7, 0, false, false, false, false},
      {"\33[38m", {}, 0x07, 7, 0, false, false, false, true},
      {"\33[39m", {}, 0x07, 7, 0, false, false, false, true},
      {"\33[2;4;8;29;48;99m", {}, 0x07, 7, 0, false, false, false, false},
  };
  for (const ColourCase& c : cases) CheckColours(c);
}

// On the canvas the rows go on below the 25th.
TEST_F(AnsiSequence, CursorCommandsMoveWithinTheScreenAndDrawNothing) {
  struct Case {
    std::string_view bytes;
    int column, row, endColumn, endRow;
    int canvasEndRow = 0;  // where it differs on the canvas
  };
  const Case cases[] = {
      {"\33[H", 40, 12, 1, 1},
      {"\33[f", 40, 12, 1, 1},
      {"\33[5H", 40, 12, 1, 5},
      {"\33[;5H", 40, 12, 5, 1},
      {"\33[0;0H", 40, 12, 1, 1},
      {"\33[12;40f", 1, 1, 40, 12},
      {"\33[25;80H", 1, 1, 80, 25},
      {"\33[07;09H", 1, 1, 9, 7},
      {"\33[3;4;5H", 1, 1, 4, 3},
      {"\33[26;1H", 40, 12, 40, 12, 26},
      {"\33[1;81H", 40, 12, 40, 12},
      {"\33[99;99H", 40, 12, 40, 12},
      {"\33[A", 40, 12, 40, 11},
      {"\33[0A", 40, 12, 40, 12},
      {"\33[5A", 40, 12, 40, 7},
      {"\33[11A", 40, 12, 40, 1},
      {"\33[12A", 40, 12, 40, 1},
      {"\33[99A", 40, 12, 40, 1},
      {"\33[B", 40, 12, 40, 13},
      {"\33[13B", 40, 12, 40, 25},
      {"\33[99B", 40, 12, 40, 25, 111},
      {"\33[2;7B", 40, 12, 40, 14},
      {"\33[C", 40, 12, 41, 12},
      {"\33[40C", 40, 12, 80, 12},
      {"\33[41C", 40, 12, 80, 12},
      {"\33[;3C", 40, 12, 40, 12},
      {"\33[D", 40, 12, 39, 12},
      {"\33[39D", 40, 12, 1, 12},
      {"\33[99D", 40, 12, 1, 12},
      {"\33[0D", 40, 12, 40, 12},
      // Save and restore; a restore forgets the saved place.
      {"\33[s\33[H\33[u", 40, 12, 40, 12},
      {"\33[u", 40, 12, 40, 12},
      {"\33[s\33[u\33[H\33[u", 40, 12, 1, 1},
      {"\33[s\33[5;5H\33[s\33[H\33[u", 40, 12, 5, 5},
      {"\33[9s\33[H\33[2u", 40, 12, 40, 12},
      // s and u read no parameter, so three digits give nothing up.
      {"\33[999s\33[H\33[100u", 40, 12, 40, 12},
  };
  for (const bool artMode : BothModes)
    for (const Case& c : cases) {
      SCOPED_TRACE(Printable(c.bytes) + ", " + ModeName(artMode));
      Fresh(artMode);
      MoveCursor(c.column, c.row);
      Play(c.bytes);
      const bool differs = artMode && c.canvasEndRow != 0;
      EXPECT_EQ(CursorColumn(), differs && c.bytes.back() == 'H' ? 1 : c.endColumn);
      EXPECT_EQ(CursorRow(), differs ? c.canvasEndRow : c.endRow);
      EXPECT_TRUE(ScreenIsBlank());
      EXPECT_TRUE(Ansi.Pending.Empty());
    }
}

TEST_F(AnsiSequence, SaveKeepsTheCursorUntilOneRestore) {
  for (const bool artMode : BothModes) {
    SCOPED_TRACE(ModeName(artMode));
    Fresh(artMode);
    MoveCursor(40, 12);
    Play("\33[s\33[H");
    EXPECT_EQ(Ansi.SavedRow, 12);
    EXPECT_EQ(Ansi.SavedColumn, 40);
    Play("\33[u");
    EXPECT_EQ(Ansi.SavedRow, -1);
    EXPECT_EQ(Ansi.SavedColumn, -1);
  }
}

// J blanks whole rows, K the rest of the cursor's row, in the last applied
// foreground on black.
TEST_F(AnsiSequence, ClearsBlankCellsInBlackAndKeepTheCursor) {
  struct Case {
    std::string_view bytes;
    int column, row;
    int first, last;  // cells blanked, counted 1 to 2000 row by row; 0, 0 for none
    int endColumn, endRow;
  };
  const auto cell = [](int column, int row) { return (row - 1) * TextColumns + column; };
  const Case cases[] = {
      {"\33[2J", 40, 12, 1, 2000, 1, 1},
      {"\33[J", 40, 12, 0, 0, 40, 12},
      {"\33[3J", 40, 12, 0, 0, 40, 12},
      {"\33[0J", 40, 12, cell(1, 12), 2000, 40, 12},
      {"\33[0J", 1, 1, 1, 2000, 1, 1},
      {"\33[1J", 40, 12, 1, cell(80, 12), 40, 12},
      {"\33[1J", 80, 25, 1, 2000, 80, 25},
      {"\33[K", 40, 12, cell(40, 12), cell(80, 12), 40, 12},
      {"\33[1K", 40, 12, cell(40, 12), cell(80, 12), 40, 12},
      {"\33[2K", 40, 12, cell(40, 12), cell(80, 12), 40, 12},
      {"\33[100K", 40, 12, cell(40, 12), cell(80, 12), 40, 12},  // reads no parameter
      {"\33[K", 1, 25, cell(1, 25), 2000, 1, 25},
      {"\33[K", 80, 1, 80, 80, 80, 1},
  };
  for (const bool artMode : BothModes)
    for (const Case& c : cases) {
      SCOPED_TRACE(Printable(c.bytes) + " at " + std::to_string(c.column) + "," +
                   std::to_string(c.row) + ", " + ModeName(artMode));
      Fresh(artMode);
      FillScreen();
      Play("\33[36;41m\t");  // cyan on red in the console attribute
      ASSERT_EQ(CurrentAttribute(), 0x43);
      MoveCursor(c.column, c.row);
      Play(c.bytes);
      EXPECT_EQ(CursorColumn(), c.endColumn);
      EXPECT_EQ(CursorRow(), c.endRow);
      int wrong = 0;
      for (int i = 1; i <= 2000; ++i) {
        const bool blank = i >= c.first && i <= c.last;
        const int column = (i - 1) % TextColumns + 1;
        const int row = (i - 1) / TextColumns + 1;
        const std::uint8_t ch = blank ? ' ' : Pattern(row);
        const std::uint8_t attr = blank ? 0x03 : PatternAttr;
        if ((CharAt(column, row) != ch || AttrAt(column, row) != attr) && ++wrong <= 3)
          ADD_FAILURE() << "cell " << column << "," << row << " holds " << int(CharAt(column, row))
                        << " in " << int(AttrAt(column, row));
      }
      const ConsoleWindow w = CurrentWindow();
      EXPECT_TRUE(w.left == 1 && w.top == 1 && w.right == 80 && w.bottom == 25);
      EXPECT_EQ(Ansi.Background, 4);
    }
}

// Each case starts at (column, 3) on a blank screen; row 3 must then read
// text, in attr.
TEST_F(AnsiSequence, SequencesThatCannotBeFinishedPrintAsText) {
  struct Case {
    std::string_view bytes;
    int column;
    std::string_view text;
    std::uint8_t attr;
    int endColumn, endRow;
  };
  const Case cases[] = {
      // Three digits give the sequence up as it stands, letter included;
      // the command then runs without the parameter.
      {"\33[255D", 1, "\33[255D", 0x07, 6, 3},
      {"\33[100;5H", 1, "\33[100;5H", 0x07, 1, 1},
      {"\33[2;100H", 1, "\33[100H", 0x07, 1, 2},
      {"\33[1234A", 1, "\33[1234A", 0x07, 8, 2},
      {"\33[44;100mX", 1, "\33[100mX", 0x17, 8, 3},
      // Bytes that cannot follow.
      {"\33[?7h", 1, "\33[?7h", 0x07, 6, 3},
      {"\33\33[1mX", 1, "\33\33[1mX", 0x07, 7, 3},
      {"\33x", 1, "\33x", 0x07, 3, 3},
      {"\33[1;[", 1, "\33[1;[", 0x07, 6, 3},
      {"\33[1;2Z", 1, "\33[1;2Z", 0x07, 7, 3},
      {"\33[2j", 1, "\33[2j", 0x07, 5, 3},
      {"\33[31\33[32mX", 1, "\33[31\33[32mX", 0x07, 11, 3},
      // A control byte that breaks a sequence still acts.
      {"\33[5\n", 1, "\33[5", 0x07, 4, 4},
      {"\33\rZ", 5, "Z   \33", 0x07, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Printable(c.bytes));
    Fresh();
    MoveCursor(c.column, 3);
    Play(c.bytes);
    EXPECT_EQ(Printable(RowText(3)), Printable(c.text));
    for (std::size_t i = 0; i < c.text.size(); ++i) {
      if (c.text[i] == ' ') continue;
      EXPECT_EQ(AttrAt(static_cast<int>(i) + 1, 3), c.attr) << "cell " << i + 1;
    }
    EXPECT_EQ(CursorColumn(), c.endColumn);
    EXPECT_EQ(CursorRow(), c.endRow);
    EXPECT_TRUE(Ansi.Pending.Empty());
  }
}

TEST_F(AnsiSequence, FortyEightParameterBytesAreHeldAndTheFortyNinthPrintsThemAll) {
  // 47 empty parameters, each a reset, then bold.
  Play("\33[" + std::string(47, ';') + "1");
  EXPECT_EQ(Ansi.Pending.Length(), 50u);
  EXPECT_TRUE(ScreenIsBlank());
  Play("mX");
  EXPECT_EQ(AttrAt(1, 1), 0x0F);

  Fresh();
  std::string parameters;
  while (parameters.size() < 49) parameters += "1;";
  parameters.resize(49);
  Play("\33[");
  for (char c : parameters) {
    AnsiPutByte(static_cast<std::uint8_t>(c));
    ASSERT_LE(Ansi.Pending.Length(), 50u);
  }
  EXPECT_TRUE(Ansi.Pending.Empty());
  EXPECT_EQ(Printable(RowText(1)), Printable("\33[" + parameters));
  Play("32mX");
  EXPECT_EQ(Printable(RowText(1)), Printable("\33[" + parameters + "32mX"));
  EXPECT_EQ(AttrAt(55, 1), 0x07);
  EXPECT_EQ(CursorColumn(), 56);
  EXPECT_FALSE(Ansi.AttrChanged);
}

// Nothing resets the interpreter between files: what one file leaves
// unfinished, the next file's first bytes complete.
TEST_F(AnsiSequence, AnUnfinishedSequenceCarriesOverToLaterBytes) {
  for (const bool artMode : BothModes) {
    SCOPED_TRACE(ModeName(artMode));
    Fresh(artMode);
    Play("\33[1;3");
    EXPECT_EQ(Ansi.Pending, "\33[1;3"sv);
    EXPECT_TRUE(ScreenIsBlank());
    Play("2mX");
    EXPECT_EQ(AttrAt(1, 1), 0x0A);
    Play("\33");
    EXPECT_EQ(Ansi.Pending, "\33"sv);
    Play("[44mY");
    EXPECT_EQ(RowText(1), "XY");
    EXPECT_EQ(AttrAt(2, 1), 0x1A);
  }
}

}  // namespace
