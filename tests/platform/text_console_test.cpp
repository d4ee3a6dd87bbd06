/*
 * Drives the console of the virtual PC and checks what it leaves behind: characters and attributes
 * in the screen cells, the cursor, window, tones and clock. Console calls count columns and rows
 * from 1 inside the current window, Pc's cursor counts from 0 on the whole screen, and CharAt and
 * AttrAt count from 1 on the whole screen. Key tests first hand Start a script, which the key
 * reads then use up in order. Tests of a run's end do their work in a child process and look at
 * its exit code.
 */
#include "platform/pc/text_console.h"

#include <gtest/gtest.h>

#include "tests/support/virtual_pc_fixture.h"

namespace {

using TextConsole = VirtualPcTest;

// The cast gives bytes above 0x7F the values 128 to 255 even where char is signed.
void Put(std::string_view bytes) {
  for (char c : bytes) PutChar(static_cast<std::uint8_t>(c));
}

TEST_F(TextConsole, StartsOnTheWholeScreenInTheAttributeUnderTheCursorWithoutBlink) {
  Pc.cursorColumn = 10;
  Pc.cursorRow = 4;
  // A cell is a character byte and then an attribute byte, 80 cells to a row: row 4, column 10 is
  // cell 330, its attribute byte 661. 0x9E has the blink bit 0x80 set, which StartConsole drops to
  // give 0x1E.
  ScreenCells[(4 * 80 + 10) * 2 + 1] = 0x9E;
  StartConsole();
  EXPECT_EQ(CurrentAttribute(), 0x1E);
  const ConsoleWindow window = CurrentWindow();
  EXPECT_EQ(window.left, 1);
  EXPECT_EQ(window.top, 1);
  EXPECT_EQ(window.right, 80);
  EXPECT_EQ(window.bottom, 25);
  EXPECT_EQ(CursorColumn(), 11);
  EXPECT_EQ(CursorRow(), 5);
}

TEST_F(TextConsole, PositionsAreRelativeToTheWindowAndTargetsOutsideItAreIgnored) {
  SetWindow(11, 6, 30, 10);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
  MoveCursor(20, 5);
  // Column 20 of a window starting at 11 is screen column 30, which Pc counts as 29.
  EXPECT_EQ(Pc.cursorColumn, 29);
  EXPECT_EQ(Pc.cursorRow, 9);
  // The window is 20 columns by 5 rows, so the first four targets lie one step past its right,
  // bottom, left and top edges.
  for (auto [column, row] : {std::pair{21, 1}, {1, 6}, {0, 1}, {1, 0}, {-3, 2}}) {
    MoveCursor(column, row);
    EXPECT_EQ(CursorColumn(), 20) << column << "," << row;
    EXPECT_EQ(CursorRow(), 5) << column << "," << row;
  }
}

TEST_F(TextConsole, SetWindowIsIgnoredUnlessItFitsTheScreen) {
  struct Case {
    int left, top, right, bottom;
    bool taken;
  };
  // Both edges belong to the window, so equal edges make a window of one cell. Refused are an edge
  // of 0, one past 80 or 25, and edges in the wrong order.
  const Case cases[] = {
      {1, 1, 80, 25, true},  {5, 5, 5, 5, true},    {0, 1, 80, 25, false},
      {1, 0, 80, 25, false}, {1, 1, 81, 25, false}, {1, 1, 80, 26, false},
      {10, 1, 9, 25, false}, {1, 10, 80, 9, false}, {80, 25, 80, 25, true},
  };
  for (const Case& c : cases) {
    // Each case starts from a known window and cursor, so a refusal shows as both unchanged, while
    // a window that is taken puts the cursor in its top left cell.
    SetWindow(2, 2, 70, 20);
    MoveCursor(3, 3);
    SetWindow(c.left, c.top, c.right, c.bottom);
    const ConsoleWindow w = CurrentWindow();
    if (c.taken) {
      EXPECT_EQ(w.left, c.left);
      EXPECT_EQ(w.bottom, c.bottom);
      EXPECT_EQ(Pc.cursorColumn, c.left - 1);
      EXPECT_EQ(Pc.cursorRow, c.top - 1);
    } else {
      EXPECT_EQ(w.left, 2) << c.left << " " << c.top << " " << c.right << " " << c.bottom;
      EXPECT_EQ(w.right, 70);
      EXPECT_EQ(CursorColumn(), 3);
    }
  }
}

TEST_F(TextConsole, ControlBytesMoveTheCursorAndEveryOtherByteIsDrawn) {
  MoveCursor(5, 3);
  Put("AB");
  PutChar(7);
  EXPECT_EQ(Pc.beeps, 1u);
  EXPECT_EQ(CursorColumn(), 7);
  PutChar(8);
  EXPECT_EQ(CursorColumn(), 6);
  EXPECT_EQ(CharAt(6, 3), 'B') << "backspace erases nothing";
  PutChar(10);
  EXPECT_EQ(CursorColumn(), 6);
  EXPECT_EQ(CursorRow(), 4);
  PutChar(13);
  EXPECT_EQ(CursorColumn(), 1);
  PutChar(8);
  EXPECT_EQ(CursorColumn(), 1) << "not past the left edge";
  const std::uint8_t drawn[] = {0, 9, 11, 12, 26, 27, 255};
  for (std::uint8_t b : drawn) PutChar(b);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(CharAt(i + 1, 4), drawn[i]);
  EXPECT_EQ(AttrAt(1, 4), 0x07);
}

TEST_F(TextConsole, DrawingPastTheRightEdgeWrapsAtOnceAndTheBottomRightCellScrolls) {
  MoveCursor(80, 1);
  PutChar('x');
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 2);

  MoveCursor(1, 1);
  Put("top");
  // Changed after "top" is written, so that the row scrolled in can be told apart: background 1
  // over foreground 7 is 0x17.
  SetBackground(1);
  MoveCursor(80, 25);
  PutChar('z');
  EXPECT_EQ(RowText(1), "");
  EXPECT_EQ(CharAt(80, 24), 'z');
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(AttrAt(1, 25), 0x17) << "the new row takes the current attribute";
}

TEST_F(TextConsole, ScrollingMovesOnlyTheWindow) {
  for (int row = 1; row <= 25; ++row) {
    MoveCursor(1, row);
    // Row 25 gets one letter fewer, because an 80th would fill the bottom right cell, scroll the
    // screen and move the letters off their rows.
    Put(std::string(row == 25 ? 79 : 80, static_cast<char>('A' + row - 1)));
  }
  SetWindow(11, 3, 20, 5);
  SetBackground(2);
  MoveCursor(1, 3);
  // The cursor is on the window's last row, so the line feed scrolls: rows 3 to 5 held C, D and E
  // and now hold D, E and a blank row.
  PutChar(10);
  EXPECT_EQ(CharAt(11, 3), 'D');
  EXPECT_EQ(CharAt(20, 4), 'E');
  EXPECT_EQ(CharAt(11, 5), ' ');
  EXPECT_EQ(AttrAt(11, 5), 0x27);
  EXPECT_EQ(CharAt(10, 3), 'C') << "outside the window";
  EXPECT_EQ(CharAt(21, 5), 'E');
  EXPECT_EQ(CharAt(11, 6), 'F');
}

TEST_F(TextConsole, ClearsFillTheWindowInTheCurrentAttribute) {
  // One short of the screen's 2000 cells, so that nothing scrolls.
  for (int i = 0; i < 2000 - 1; ++i) PutChar('#');
  SetWindow(5, 5, 10, 8);
  SetForeground(14);
  SetBackground(4);
  // Column 3, row 2 of this window is screen column 7, row 6, so the clear covers columns 7 to 10
  // and stops at the window's edge, not the screen's.
  MoveCursor(3, 2);
  ClearToLineEnd();
  EXPECT_EQ(CharAt(6, 6), '#');
  EXPECT_EQ(CharAt(7, 6), ' ');
  EXPECT_EQ(CharAt(10, 6), ' ');
  EXPECT_EQ(AttrAt(10, 6), 0x4E);
  EXPECT_EQ(CharAt(11, 6), '#');
  EXPECT_EQ(CursorColumn(), 3);
  ClearWindow();
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CharAt(5, 5), ' ');
  EXPECT_EQ(CharAt(10, 8), ' ');
  EXPECT_EQ(CharAt(4, 5), '#');
  EXPECT_EQ(CharAt(5, 9), '#');
}

TEST_F(TextConsole, ColoursComposeTheAttribute) {
  struct Case {
    std::uint8_t before, foreground, background, after;
  };
  // A foreground above 15 keeps its low four bits and sets blink: 20 gives 0x84. One below 16
  // clears blink, as 3 does after 0x8F. A background keeps three bits, so 9 counts as 1 and 255 as
  // 7.
  const Case cases[] = {
      {0x07, 14, 1, 0x1E}, {0x07, 16 + 4, 0, 0x84}, {0x8F, 3, 7, 0x73},
      {0x07, 31, 9, 0x9F}, {0x00, 200, 255, 0xF8},
  };
  for (const Case& c : cases) {
    ScreenCells[1] = c.before;
    Pc.cursorColumn = Pc.cursorRow = 0;
    StartConsole();
    if (c.before & 0x80) SetForeground(16);  // StartConsole clears blink; put it back
    SetForeground(c.foreground);
    SetBackground(c.background);
    EXPECT_EQ(CurrentAttribute(), c.after) << int(c.foreground) << " " << int(c.background);
  }
}

TEST_F(TextConsole, KeysWithoutCharacterCodeGiveZeroThenTheScanCode) {
  // Up, F12 and key:00:3B take two reads each, so these five keys answer eight reads.
  Start("\"a\" Up F12 key:00:3B Enter");
  EXPECT_EQ(AwaitKey(), 'a');
  EXPECT_EQ(AwaitKey(), 0);
  EXPECT_EQ(AwaitKey(), 0x48);
  EXPECT_EQ(AwaitKey(), 0);
  EXPECT_EQ(AwaitKey(), 0x86);
  EXPECT_EQ(AwaitKey(), 0);
  EXPECT_EQ(AwaitKey(), 0x3B);
  EXPECT_EQ(AwaitKey(), 13);
}

TEST_F(TextConsole, MouseEventsAreDroppedByTheConsole) {
  Start("mouse:3,4 mouse:left mouse:wheelup \"k\"");
  EXPECT_EQ(AwaitKey(), 'k');
  EXPECT_EQ(Pc.leftPresses, 0u);
  EXPECT_EQ(Pc.wheelTurns, 0);
}

// A whole key is looked at or taken in one, behind a scan code AwaitKey
// left waiting; a stored key goes to the back of the buffer.
TEST_F(TextConsole, KeysAreLookedAtTakenWholeAndStoredBack) {
  Start("\"ab\" Up key:41:1E");
  KeyStroke key{};
  EXPECT_FALSE(PeekKey(key)) << "nothing typed yet";
  EXPECT_EQ(AwaitKey(), 'a');
  ASSERT_TRUE(PeekKey(key));
  EXPECT_EQ(key.character, 'b');
  // The stored key lands behind 'b' but ahead of Up, which is still in the script and not yet in
  // the buffer.
  StoreKey({'z', 0x2C});
  EXPECT_EQ(ReadKeyStroke().character, 'b');
  EXPECT_EQ(ReadKeyStroke().character, 'z');
  EXPECT_EQ(AwaitKey(), 0);
  EXPECT_FALSE(PeekKey(key)) << "the scan code of Up waits first";
  // AwaitKey has already handed out the 0 of Up; the scan code left waiting comes back as a whole
  // key with character 0.
  const KeyStroke up = ReadKeyStroke();
  EXPECT_EQ(up.character, 0);
  EXPECT_EQ(up.scan, 0x48);
  const KeyStroke a = ReadKeyStroke();
  EXPECT_EQ(a.character, 0x41);
  EXPECT_EQ(a.scan, 0x1E);
}

TEST_F(TextConsole, PausesAndTonesTakeVirtualTime) {
  PauseMs(0);
  EXPECT_EQ(frontEnd_->Now(), 0u);
  PauseMs(75);
  EXPECT_EQ(frontEnd_->Now(), 75 * TicksPerMs);
  ToneOn(18);
  // 18 is ignored and not even counted; 19 sounds. ToneOff below sets the pitch to 0 without
  // adding to toneCalls.
  EXPECT_EQ(Pc.toneCalls, 0u);
  EXPECT_EQ(Pc.toneHz, 0u);
  ToneOn(19);
  EXPECT_EQ(Pc.toneHz, 19u);
  ToneOff();
  EXPECT_EQ(Pc.toneHz, 0u);
  EXPECT_EQ(Pc.toneCalls, 1u);
}

TEST_F(TextConsole, BreakEndsTheRunAtTheNextKeyReadWith255) {
  // The break has to end the run by the third read at the latest; if all three returned, the block
  // would finish without exiting and the test would fail.
  EXPECT_EXIT(
      {
        Start("\"ab\" Break \"c\"");
        AwaitKey();
        AwaitKey();
        AwaitKey();
      },
      ::testing::ExitedWithCode(255), "");
}

TEST_F(TextConsole, BreakEndsTheRunAtTheNextOutput) {
  EXPECT_EXIT(
      {
        Pc.breakPending = true;
        PutChar('x');
      },
      ::testing::ExitedWithCode(255), "");
}

// A program drawing into the cells itself gives the break its chance too.
TEST_F(TextConsole, BreakEndsTheRunAtAnOutputPoint) {
  // The flag is set in the child process only, so it is not left pending for later tests.
  EXPECT_EXIT(
      {
        Pc.breakPending = true;
        ConsoleOutputPoint();
      },
      ::testing::ExitedWithCode(255), "");
}

TEST_F(TextConsole, AKeyReadWithTheScriptUsedUpEndsTheRunWith124) {
  // The first read takes Esc and the second finds nothing left. The code 124 tells a script that
  // ran out from a break, which gives 255.
  EXPECT_EXIT(
      {
        Start("Esc");
        AwaitKey();
        AwaitKey();
      },
      ::testing::ExitedWithCode(124), "");
}

}  // namespace
