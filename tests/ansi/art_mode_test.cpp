// The emulator's art mode: sequences of other tools consumed, iCE colours
// switched by ESC[?33h/l, parameters of any length within a bound, and
// colours beyond the sixteen taken whole, shown as the nearest of the
// palette's. The tables of control_test and
// sequence_test hold in both modes; these are where the modes differ.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/pc/display_hardware.h"
#include "tests/ansi/ansi_fixture.h"

namespace {

using namespace std::literals;

using AnsiArt = AnsiTest;

// Each is played at (40, 3) and followed by X: in art mode nothing but the X
// shows, where it would have been drawn anyway; without art mode the
// sequence shows as text.
TEST_F(AnsiArt, SequencesItDoesNotCarryOutAreConsumed) {
  const std::string_view cases[] = {
      "\33[?7h",
      "\33[?25l",
      "\33[=5h",
      "\33[>0c",
      "\33[<1u",
      "\33[?1;2m",
      "\33[7h",
      "\33[7l",
      "\33[1;2Z",
      "\33[2j",
      "\33[1;[",
      "\33[r",
      "\33[5L",
      "\33[@",
      "\33[~",
      "\33[3 q",
      "\33[2:3m",
      "\33[2;255;128;0t",
      "\33[t",
      "\33[?33;7h",
      "\33[;?33h",
      // Strings of other tools: a link, a title, a font or a picture, and
      // the rarer kinds, each up to its terminator.
      "\33]8;;http://example.org/\7",
      "\33]0;a title\33\\",
      "\33P0;1q#0;2;0;0;0~-\33\\",
      "\33PCTerm:Font:100:AAAA\33\\",
      "\33_application\33\\",
      "\33^privacy\33\\",
      "\33Xstart\7\33\\",
  };
  for (const std::string_view bytes : cases) {
    SCOPED_TRACE(Printable(bytes));
    Fresh(true);
    MoveCursor(40, 3);
    Play(bytes);
    EXPECT_TRUE(Ansi.Pending.Empty());
    EXPECT_EQ(CursorColumn(), 40);
    EXPECT_EQ(CursorRow(), 3);
    Play("X");
    const std::string row = RowText(3);
    EXPECT_EQ(row.size(), 40u);
    EXPECT_EQ(row.find_first_not_of(' '), 39u);
    EXPECT_EQ(CharAt(40, 3), 'X');
    EXPECT_EQ(AttrAt(40, 3), 0x07);
    EXPECT_FALSE(IceColours());

    Fresh(false);
    MoveCursor(40, 3);
    Play(bytes);
    EXPECT_EQ(CharAt(40, 3), 27) << "printed as text without art mode";
  }
}

// An ESC within a string ends it; one that is not its terminator begins the
// next sequence. A string may be cut by a block's end, and a new file starts
// outside any.
TEST_F(AnsiArt, AStringEndsAtItsTerminatorOrAtTheNextSequence) {
  Fresh(true);
  Play("A\33]8;;http://example.org/\33[31mB\33]8;;\7C");
  EXPECT_EQ(RowText(1), "ABC");
  EXPECT_EQ(AttrAt(2, 1), 0x04) << "the sequence that ended the link is carried out";
  Play("\33P1;2;3q#0;");
  Play("2;100;0;0\33");
  EXPECT_FALSE(Ansi.Pending.Empty());
  Play("\\D");
  EXPECT_EQ(RowText(1), "ABCD");
  Play("\33]0;no terminator, and the file ends");
  AnsiReset();
  Play("E");
  EXPECT_EQ(RowText(1), "ABCDE");
}

TEST_F(AnsiArt, IceColoursAreSwitchedBySequenceInArtModeOnly) {
  Fresh(true);
  Play("\33[?33h");
  EXPECT_TRUE(IceColours());
  EXPECT_EQ(RowText(1), "");
  Play("\33[?33h");
  EXPECT_TRUE(IceColours());
  Play("\33[?33l");
  EXPECT_FALSE(IceColours());
  // Split across calls, as a block boundary may cut it.
  Play("\33[?3");
  Play("3h");
  EXPECT_TRUE(IceColours());
  EXPECT_EQ(RowText(1), "");

  Fresh(false);
  Play("\33[?33h");
  EXPECT_FALSE(IceColours());
  EXPECT_EQ(Printable(RowText(1)), Printable("\33[?33h"));
}

// Parameters of any number of digits are read; large ones act as the
// largest (the cursor stops at the edge, a position off the screen is not
// taken).
TEST_F(AnsiArt, ParametersOfAnyLengthAreRead) {
  struct Case {
    std::string_view bytes;
    int endColumn, endRow;  // from (40, 12)
  };
  const Case cases[] = {
      {"\33[255D", 1, 12},
      {"\33[100A", 40, 1},
      {"\33[1234B", 40, 1246},
      {"\33[0000012;0040H", 40, 12},
      {"\33[007;005f", 5, 7},
      {"\33[100;5H", 5, 100},
      {"\33[2;100H", 40, 12},
      {"\33[99999999999999999999C", 80, 12},
      {"\33[99999999999999999999;99999999999999999999H", 40, 12},
      {"\33[999s\33[H\33[100u", 40, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Printable(c.bytes));
    Fresh(true);
    MoveCursor(40, 12);
    Play(c.bytes);
    EXPECT_EQ(CursorColumn(), c.endColumn);
    EXPECT_EQ(CursorRow(), c.endRow);
    EXPECT_EQ(RowText(12), "");
    EXPECT_TRUE(Ansi.Pending.Empty());
  }
}

// The value read from parameters of any length, and 38/48 taking their
// colour's parameters and showing the nearest colour: what the next X is
// drawn in, in each mode (the three-digit rule gives a sequence up as text
// without art mode).
TEST_F(AnsiArt, GraphicRenditionReadsLongValuesAndTakesColoursBeyondSixteen) {
  const ColourCase cases[] = {
      {"\33[44;100mX", {0x17}, 0x17, 7, 1, false, false, false, false},
      {"\33[007;0031mX", {0x40}, 0x40, 0, 4, false, false, true, false},
      // 20 of the 256 is (0, 0, 215): blue; 5 is magenta.
      {"\33[38;5;20mX", {0x01}, 0x01, 1, 0, false, false, false, false},
      {"\33[48;5;5mX", {0x57}, 0x57, 7, 5, false, false, false, false},
      {"\33[38;5;231mX", {0x0F}, 0x0F, 15, 0, true, false, false, false},
      // Pure red is red, and drops the bold before it; a dark grey is black.
      {"\33[1;38;2;255;0;0;44mX", {0x14}, 0x14, 4, 1, false, false, false, false},
      {"\33[38;2;5;5;5;5mX", {0x80}, 0x80, 16, 0, false, true, false, false},
      {"\33[48;2;0;0;170mX", {0x17}, 0x17, 7, 1, false, false, false, false},
      // Without iCE colours a background takes one of the first eight.
      {"\33[48;2;255;255;255mX", {0x77}, 0x77, 7, 7, false, false, false, false},
      {"\33[38;1mX", {0x07}, 0x07, 7, 0, false, false, false, false},
      {"\33[48mX", {0x07}, 0x07, 7, 0, false, false, false, false},
  };
  for (const ColourCase& c : cases) CheckColours(c, true);

  // Without art mode 38;5;20 is three values, and 5 is blink.
  CheckColours({"\33[38;5;20mX", {0x87}, 0x87, 23, 0, false, true, false, false}, false);
}

// ESC[0;r;g;bt and ESC[1;r;g;bt: a 24-bit background and foreground, the
// nearest colour of the palette as it stands; under iCE colours the
// background takes all sixteen.
TEST_F(AnsiArt, TwentyFourBitColoursTakeTheNearestOfThePalette) {
  const ColourCase cases[] = {
      {"\33[1;255;255;85tX", {0x0E}, 0x0E, 14, 0, true, false, false, false},
      {"\33[0;170;0;0tX", {0x47}, 0x47, 7, 4, false, false, false, false},
      {"\33[0;255;255;255tX", {0x77}, 0x77, 7, 7, false, false, false, false},
      {"\33[1;999;0;0tX", {0x04}, 0x04, 4, 0, false, false, false, false},
  };
  for (const ColourCase& c : cases) CheckColours(c, true);

  Fresh(true);
  Play("\33[?33h\33[0;255;255;255tX");
  EXPECT_EQ(AttrAt(1, 1), 0xF7);

  // A palette of the piece's own: colour 1 made pure red is nearer than red.
  Fresh(true);
  WritePaletteEntry(DacIndexOfColour(1), 63, 0, 0);
  Play("\33[38;2;255;0;0mX");
  EXPECT_EQ(AttrAt(1, 1), 0x01);
}

// Pending holds at most 254 bytes in art mode: a parameter text of 252 bytes
// still ends in its command, one of 253 prints the 255 bytes collected.
TEST_F(AnsiArt, ASequenceHoldsAFewHundredBytesAtMost) {
  Fresh(true);
  Play("\33[" + std::string(251, ';') + "1");
  EXPECT_EQ(Ansi.Pending.Length(), 254u);
  Play("mX");
  EXPECT_EQ(AttrAt(1, 1), 0x0F);
  EXPECT_TRUE(Ansi.Pending.Empty());

  Fresh(true);
  const std::string parameters = std::string(252, ';') + "1";
  Play("\33[" + parameters);
  EXPECT_TRUE(Ansi.Pending.Empty());
  EXPECT_EQ(CursorColumn(), 256 - 3 * 80);
  EXPECT_EQ(CursorRow(), 4);
  EXPECT_EQ(CharAt(1, 1), 27);
  EXPECT_EQ(CharAt(15, 4), '1');
  Play("mX");
  EXPECT_EQ(Printable(RowText(4)), Printable(std::string(14, ';') + "1mX"));
}

TEST_F(AnsiArt, TheSurfaceOutlastsAReset) {
  AnsiUseSurface(AnsiSurfaceKind::Canvas);
  AnsiReset();
  EXPECT_EQ(AnsiSurface(), AnsiSurfaceKind::Canvas);
  EXPECT_EQ(AnsiSurfaceRules().pendingLimit, CanvasRules.pendingLimit);
  AnsiUseSurface(AnsiSurfaceKind::DosScreen);
  EXPECT_EQ(AnsiSurface(), AnsiSurfaceKind::DosScreen);
  EXPECT_EQ(AnsiSurfaceRules().pendingLimit, DosScreenRules.pendingLimit);
}

}  // namespace
