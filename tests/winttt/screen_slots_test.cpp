// The toolkit's start-up, cursor services and screen slots.

#include <gtest/gtest.h>

#include "platform/pc/text_console.h"
#include "tests/winttt/winttt_fixture.h"

namespace {

using ScreenSlots = WinTTTTest;

TEST_F(ScreenSlots, StartUpFindsTheDisplayTheScreenHeightAndTheMouse) {
  EXPECT_TRUE(ColourScreen);
  EXPECT_EQ(ScreenRows, 25);
  EXPECT_TRUE(MousePresent);
  // The toolkit takes these settings over at start-up, so the PC is changed first and StartWinTTT
  // run again.
  Pc.videoMode = 7;
  Pc.mousePresent = false;
  StartWinTTT();
  EXPECT_FALSE(ColourScreen) << "mode 7 is the monochrome adapter";
  EXPECT_FALSE(MousePresent);
}

TEST_F(ScreenSlots, TheCursorIsPlacedReadAndShapedAndZeroToZeroHidesIt) {
  // The toolkit counts columns and rows from 1, the PC's cursor fields from 0.
  PlaceCursor(12, 7);
  EXPECT_EQ(Pc.cursorColumn, 11);
  EXPECT_EQ(Pc.cursorRow, 6);
  // Had either call been accepted, the column would now be 80 or 2 instead of 11.
  PlaceCursor(81, 3);
  PlaceCursor(3, 26);
  EXPECT_EQ(Pc.cursorColumn, 11) << "positions off the screen are ignored";
  SetCursorShape(0, 0);
  EXPECT_EQ(Pc.cursorStart, 0x20);
  EXPECT_EQ(Pc.cursorEnd, 0);
  CursorState hidden = GetCursorState();
  EXPECT_EQ(hidden.column, 12);
  EXPECT_EQ(hidden.row, 7);
  EXPECT_EQ(hidden.startLine, 0);
  EXPECT_EQ(hidden.endLine, 0);
  SetCursorShape(hidden.startLine, hidden.endLine);
  EXPECT_EQ(Pc.cursorStart, 0x20) << "a hidden cursor read and set again stays hidden";
  SetCursorShape(2, 13);
  EXPECT_EQ(GetCursorState().startLine, 2);
  EXPECT_EQ(GetCursorState().endLine, 13);
}

TEST_F(ScreenSlots, ASlotKeepsTheScreenAndCursorUntilItIsRestored) {
  WriteAt(1, 1, 0x1E, "kept");
  WriteAt(1, 25, 0x4F, "bottom");
  PlaceCursor(30, 20);
  SetCursorShape(4, 7);
  const std::uint32_t before = DosFreeMemory();
  CreateScreen(2);
  // One copy takes 80 * 25 cells of two bytes, 4000 in all.
  EXPECT_EQ(DosFreeMemory(), before - 4000) << "the copy is charged to the budget";

  WriteAt(1, 1, 0x07, "gone");
  WriteAt(1, 25, 0x07, "      ");
  PlaceCursor(1, 1);
  SetCursorShape(0, 0);
  RestoreScreen(2);
  EXPECT_EQ(RowText(1), "kept");
  EXPECT_EQ(AttrAt(1, 1), 0x1E);
  EXPECT_EQ(RowText(25), "bottom");
  EXPECT_EQ(Pc.cursorColumn, 29);
  EXPECT_EQ(Pc.cursorRow, 19);
  EXPECT_EQ(Pc.cursorStart, 4);
  EXPECT_EQ(Pc.cursorEnd, 7);

  WriteAt(1, 1, 0x07, "again");
  RestoreScreen(2);
  EXPECT_EQ(RowText(1), "kept") << "the copy stays for the whole run";
  // If the old copy were not released, the budget would be down by 8000.
  CreateScreen(2);
  EXPECT_EQ(DosFreeMemory(), before - 4000) << "a new copy gives the old one back";
}

TEST_F(ScreenSlots, WithoutMemoryOrOutsideTheSlotsNothingIsKeptOrRestored) {
  WriteAt(1, 1, 0x07, "first");
  // Leaves 3999 bytes, one short of a copy, so slot 3 stays empty and the budget untouched.
  DosTakeMemory(DosFreeMemory() - 3999);
  CreateScreen(3);
  EXPECT_EQ(DosFreeMemory(), 3999u);
  CreateScreen(0);
  CreateScreen(10);
  WriteAt(1, 1, 0x07, "later");
  // A wrongly accepted restore could show in the cursor as well as in the text.
  PlaceCursor(5, 5);
  for (int slot : {0, 3, 10, -1}) RestoreScreen(slot);
  EXPECT_EQ(RowText(1), "later");
  EXPECT_EQ(Pc.cursorColumn, 4);
}

TEST_F(ScreenSlots, ScreenCopiesTakeTheFirstCells) {
  std::uint8_t buffer[4000] = {};
  WriteAt(1, 1, 0x1E, "AB");
  // The count is in cells, not bytes: two cells fill buffer[0] to buffer[3], and buffer[4] keeps
  // its initial 0.
  CopyFromScreen(buffer, 2);
  EXPECT_EQ(buffer[0], 'A');
  EXPECT_EQ(buffer[1], 0x1E);
  EXPECT_EQ(buffer[3], 0x1E);
  EXPECT_EQ(buffer[4], 0) << "two cells only";
  buffer[0] = 'Z';
  // Only the first cell is written back, so the "B" beside it stays.
  CopyToScreen(buffer, 1);
  EXPECT_EQ(RowText(1), "ZB");
}

}  // namespace
