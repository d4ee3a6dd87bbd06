// PlayArtFile on real files into the virtual screen: which bytes reach the
// emulator, and that the emulator's state runs on from one file to the next.

#include <gtest/gtest.h>

#include <string>

#include "packview/ansi/ansi.h"
#include "packview/shell/play_art_file.h"
#include "tests/support/temp_drive.h"
#include "tests/support/virtual_pc_fixture.h"

namespace {

// Printable bytes that tell every offset from its neighbours.
std::string Numbered(std::size_t size) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>('!' + i % 94);
  return bytes;
}

class PlayArtFileTest : public VirtualPcTest {
 protected:
  void SetUp() override {
    VirtualPcTest::SetUp();
    AnsiReset();
  }

  // The screen after the bytes at offsets 6 to 6 + played - 1 of file ran on
  // from column 1 of row 25, 80 to a row, scrolling up.
  void ExpectPlayed(const std::string& file, long played) {
    const long cursorLine = played / 80;
    for (int row = 1; row <= 25; ++row) {
      std::string expected;
      const long line = cursorLine - (25 - row);
      for (long k = line * 80; k < (line + 1) * 80; ++k)
        expected += k >= 0 && k < played ? file[6 + k] : ' ';
      expected = expected.substr(0, expected.find_last_not_of(' ') + 1);
      ASSERT_EQ(RowText(row), expected) << "row " << row;
    }
    EXPECT_EQ(CursorColumn(), played % 80 + 1);
    EXPECT_EQ(CursorRow(), 25);
  }

  TempDrive drive_;
};

TEST_F(PlayArtFileTest, PlaysFromOffset6ToSizeMinus130) {
  // Sizes around the smallest that plays anything, around a row of 80, around
  // a 64 KiB read and well past several of them.
  const long sizes[] = {0,   1,   5,   6,   7,   128,   129,   134,   135,   136,
                        137, 200, 214, 215, 216, 65670, 65671, 65672, 65677, 5 * 65536 + 4567};
  for (const long size : sizes) {
    SCOPED_TRACE("size " + std::to_string(size));
    Start("");
    AnsiReset();
    const std::string file = Numbered(static_cast<std::size_t>(size));
    drive_.Write("ART.KRV", file);
    PlayArtFile("ART.KRV");
    ExpectPlayed(file, std::max(0L, size - 135));
  }
}

// As the picker leaves it: the cursor on the bottom row, under a full screen.
TEST_F(PlayArtFileTest, TheScreenScrollsAwayInTheCurrentAttribute) {
  for (int row = 1; row <= 25; ++row) {
    MoveCursor(1, row);
    PutText(CountedString<80>("old screen"));
  }
  MoveCursor(40, 25);
  SetForeground(14);
  SetBackground(1);
  const std::string file = Numbered(136);
  drive_.Write("ART.KRV", file);
  PlayArtFile("C:\\ART.KRV");
  ExpectPlayed(file, 1);
  EXPECT_EQ(AttrAt(80, 1), 0x1E);
}

TEST_F(PlayArtFileTest, AnEscapeSequenceCutAtTheEndRunsOnIntoTheNextFile) {
  const std::string trailer(129, 'T');
  drive_.Write("FIRST.KRV", "HEADER\x1b[1;3" + trailer);
  drive_.Write("SECOND.KRV", "HEADER1mX" + trailer);
  PlayArtFile("FIRST.KRV");
  PlayArtFile("SECOND.KRV");
  EXPECT_EQ(RowText(25), "X");
  EXPECT_EQ(AttrAt(1, 25), 0x0C) << "bold and red from ESC[1;31m";
  for (int row = 1; row < 25; ++row) EXPECT_EQ(RowText(row), "") << "row " << row;
}

}  // namespace
