#include "platform/pc/display_hardware.h"

#include <gtest/gtest.h>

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
  PauseMs(5);
  EXPECT_EQ(PortIn(0x3DA) & 8, 0);
  WaitVerticalRetrace();
  EXPECT_EQ(frontEnd_->Now(), 3 * TicksPerRetrace);
}

TEST_F(DisplayHardware, CursorLinesAreKeptAsGiven) {
  EXPECT_EQ(Pc.cursorStart, 6);
  EXPECT_EQ(Pc.cursorEnd, 7);
  SetCursorLines(0x20, 0);
  EXPECT_EQ(Pc.cursorStart, 0x20);
  EXPECT_EQ(Pc.cursorEnd, 0);
}

}  // namespace
