#include "platform/pc/display_hardware.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/pc/character_generator.h"
#include "tests/support/virtual_pc_fixture.h"

namespace {

using DisplayHardware = VirtualPcTest;

TEST_F(DisplayHardware, TheDacStartsWithTheTextModePalette) {
  struct Case {
    int colour;
    std::uint8_t dacIndex, red, green, blue;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},     {1, 1, 0, 0, 42},     {4, 4, 42, 0, 0},
      {6, 20, 42, 21, 0},  {7, 7, 42, 42, 42},   {8, 56, 21, 21, 21},
      {9, 57, 21, 21, 63}, {14, 62, 63, 63, 21}, {15, 63, 63, 63, 63},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DacIndexOfColour(c.colour), c.dacIndex) << c.colour;
    const PaletteEntry e = ReadPaletteEntry(c.dacIndex);
    EXPECT_EQ(e.red, c.red) << c.colour;
    EXPECT_EQ(e.green, c.green) << c.colour;
    EXPECT_EQ(e.blue, c.blue) << c.colour;
  }
  for (int i = 64; i < 256; ++i) EXPECT_EQ(ReadPaletteEntry(i).red | ReadPaletteEntry(i).blue, 0);
}

TEST_F(DisplayHardware, PaletteEntriesGoThroughThePortsAsSixBitValues) {
  // Only the low six bits count, so 64 becomes 0 and 0xFF becomes 63.
  WritePaletteEntry(255, 63, 64, 0xFF);
  const PaletteEntry e = ReadPaletteEntry(255);
  EXPECT_EQ(e.red, 63);
  EXPECT_EQ(e.green, 0);
  EXPECT_EQ(e.blue, 63);

  // The DAC's own index moves on after each entry, reading and writing.
  PortOut(0x3C8, 10);
  for (int i = 0; i < 6; ++i) PortOut(0x3C9, static_cast<std::uint8_t>(i + 1));
  PortOut(0x3C7, 10);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PortIn(0x3C9), i + 1);
  EXPECT_EQ(ReadPaletteEntry(11).blue, 6);

  // A partly written entry changes nothing until its third value.
  PortOut(0x3C8, 3);
  PortOut(0x3C9, 1);
  PortOut(0x3C9, 2);
  EXPECT_EQ(Pc.dac[3][0], 0);
  PortOut(0x3C9, 3);
  EXPECT_EQ(Pc.dac[3][2], 3);
}

TEST_F(DisplayHardware, RetraceWaitsReturnAtTheStartOfTheNextFrame) {
  WaitVerticalRetrace();
  EXPECT_EQ(frontEnd_->Now(), TicksPerRetrace) << "a retrace under way at power-on is not one";
  EXPECT_EQ(PortIn(0x3DA) & 8, 8);
  WaitVerticalRetrace();
  EXPECT_EQ(frontEnd_->Now(), 2 * TicksPerRetrace);
  // The pause ends the retrace; the next wait still returns on the third frame boundary, not a
  // full frame after the pause.
  PauseMs(5);
  EXPECT_EQ(PortIn(0x3DA) & 8, 0);
  WaitVerticalRetrace();
  EXPECT_EQ(frontEnd_->Now(), 3 * TicksPerRetrace);
}

TEST_F(DisplayHardware, CursorLinesAreKeptAsGiven) {
  EXPECT_EQ(Pc.cursorStart, 6);
  EXPECT_EQ(Pc.cursorEnd, 7);
  // A start line beyond the end line is neither swapped nor masked.
  SetCursorLines(0x20, 0);
  EXPECT_EQ(Pc.cursorStart, 0x20);
  EXPECT_EQ(Pc.cursorEnd, 0);
}

// A font gives as many whole rows as the display's lines hold, as the
// VGA's font load makes them; headless, the host shows them all.
TEST_F(DisplayHardware, AFontGivesTheRowsTheDisplaysLinesHold) {
  EXPECT_EQ(Pc.textRows, TextRows);
  struct Case {
    int lines, scanLines, rows;
  };
  const Case cases[] = {{16, 400, 25}, {8, 400, 50},  {14, 350, 25},
                        {8, 350, 43},  {10, 400, 40}, {12, 400, 33}};
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> glyphs(static_cast<std::size_t>(c.lines), 0xFF);
    ASSERT_TRUE(LoadGlyphs(0, 65, 1, c.lines, glyphs));
    SetScanLines(c.scanLines);
    EXPECT_EQ(FontRows(), c.rows) << c.lines << " on " << c.scanLines;
    EXPECT_EQ(RowsShown(), c.rows) << c.lines << " on " << c.scanLines;
  }
}

// A mode of more rows makes the console's window the whole of them; back
// at 25, the cursor and the mouse below the last row come up onto it.
TEST_F(DisplayHardware, TheTextModesRowsBoundTheWindowTheCursorAndTheMouse) {
  SetWindow(1, 1, TextColumns, 50);
  EXPECT_EQ(CurrentWindow().bottom, TextRows) << "no 50th row in the 25-row mode";
  SetTextRows(50);
  EXPECT_EQ(Pc.textRows, 50);
  EXPECT_EQ(CurrentWindow().bottom, 50);
  MoveCursor(7, 45);
  Pc.mouseRow = 48;
  EXPECT_TRUE(CursorOnScreen());
  SetTextRows(TextRows);
  EXPECT_EQ(CurrentWindow().bottom, TextRows);
  EXPECT_EQ(Pc.cursorColumn, 6);
  EXPECT_EQ(Pc.cursorRow, TextRows - 1);
  EXPECT_EQ(Pc.mouseRow, TextRows - 1);
  for (const auto& [asked, made] : {std::pair{0, 1}, std::pair{1000, MostTextRows}}) {
    SetTextRows(asked);
    EXPECT_EQ(Pc.textRows, made) << asked;
  }
}

}  // namespace
