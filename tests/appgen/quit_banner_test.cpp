// The way out, pause by pause: the banner drawn in the dark, the progress
// bar one mark every 200 ms, and the end on an empty light grey screen with
// the start palette and a visible cursor. And the centring it is built on.

#include <gtest/gtest.h>

#include <string>

#include "appgen/art_texts.h"
#include "appgen/cursor.h"
#include "appgen/palette_fades.h"
#include "appgen/quit_banner.h"
#include "appgen/write_centred.h"
#include "tests/support/recording_front_end.h"

namespace {

// Puts the machine in the state the way out starts from: cursor hidden, background black and the
// palette saved. The save has to come before QuitSequence, because SavedPalette is what its fades
// climb back to.
class QuitTest : public RecordingTest {
 protected:
  void SetUp() override {
    RecordingTest::SetUp();
    StartFades();
    HideCursor();
    SavePalette();
    SetBackground(0);
  }
};

// Leading blanks stay, so indentation can be compared. On a blank row the search gives npos, npos
// + 1 wraps to 0, and the result is empty.
std::string RowOf(const Frame& frame, int row) {
  std::string text;
  for (int column = 1; column <= 80; ++column) text += static_cast<char>(frame.CharAt(column, row));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Fills in the screen alone; the tick, palette and cursor of the result say nothing about the
// machine.
Frame Now() {
  Frame frame{};
  std::memcpy(frame.screen.data(), ScreenCells, frame.screen.size());
  return frame;
}

// Row 1 is stored without its indentation and gets 27 blanks from centring, which puts it at
// column 28. The other rows carry their own blanks and are drawn from column 1, so a changed count
// here would shear the logo.
TEST(BannerTexts, TheSmallLogoKeepsItsShapeWhenCentred) {
  const std::size_t lengths[] = {26, 49, 48, 47, 47};
  const std::size_t blanks[] = {0, 28, 30, 31, 32};
  for (std::size_t row = 0; row < 5; ++row) {
    const std::string_view line = BannerLogo[row];
    EXPECT_EQ(line.size(), lengths[row]) << "row " << row + 1;
    EXPECT_EQ(line.find_first_not_of(' '), blanks[row]) << "row " << row + 1;
    const std::string_view glyphs = row < 4 ? "\xDB\xDF\xDD\xDE " : ":.\xFA ";
    EXPECT_EQ(line.find_first_not_of(glyphs), std::string_view::npos) << "row " << row + 1;
  }
  EXPECT_EQ(BannerTitle.substr(0, 27), "KRV Application Generator  ");
}

TEST_F(QuitTest, TheBannerStandsCentredWithTheBarsBrackets) {
  ClearWindow();
  ShowQuitBanner();
  const Frame screen = Now();
  EXPECT_EQ(RowOf(screen, 1), std::string(27, ' ') + std::string(BannerLogo[0]));
  for (int row = 2; row <= 5; ++row) EXPECT_EQ(RowOf(screen, row), BannerLogo[row - 1]) << row;
  EXPECT_EQ(RowOf(screen, 6), "");
  // Halves round up as in WriteCentred: 26 characters give 55 / 2 = 27 blanks.
  const std::size_t indent = (80 - BannerTitle.size() + 1) / 2;
  EXPECT_EQ(RowOf(screen, 7), std::string(indent, ' ') + std::string(BannerTitle));
  EXPECT_EQ(RowOf(screen, 8), "");
  // The brackets stand in columns 29 and 50, leaving columns 30 to 49 for the twenty marks.
  EXPECT_EQ(RowOf(screen, 9), std::string(28, ' ') + "[" + std::string(20, ' ') + "]");
  const std::pair<int, std::uint8_t> colours[] = {{1, 0x07}, {2, 0x09}, {3, 0x09},
                                                  {4, 0x09}, {5, 0x09}, {7, 0x0F}};
  for (const auto& [row, attribute] : colours)
    for (int column = 1; column <= 80; ++column)
      if (screen.CharAt(column, row) != ' ') {
        ASSERT_EQ(screen.AttrAt(column, row), attribute) << column << "," << row;
      }
  EXPECT_EQ(screen.AttrAt(29, 9), 0x08);
  EXPECT_EQ(screen.AttrAt(50, 9), 0x08);
}

TEST_F(QuitTest, TheBarFillsInFourSecondsBetweenTwoFadesEachWay) {
  QuitSequence();
  const std::vector<Frame>& frames = Frames();
  // By index, 0 to 74 fade out, 75 to 149 fade up on the banner, 150 to 169 hold the marks, 170 to
  // 244 fade out and 245 to 319 fade up again.
  ASSERT_EQ(frames.size(), 75u + 75 + 20 + 75 + 75);
  EXPECT_EQ(frames.back().tick, (750 + 750 + 4000 + 750 + 750) * TicksPerMs);

  // Fading up on the banner with an empty bar, from black.
  const Frame& dark = frames[74];
  EXPECT_EQ(dark.dac, (std::array<std::uint8_t, 768>{}));
  EXPECT_EQ(RowOf(frames[149], 1), std::string(27, ' ') + std::string(BannerLogo[0]));
  EXPECT_EQ(RowOf(frames[149], 9), std::string(28, ' ') + "[" + std::string(20, ' ') + "]");
  EXPECT_EQ(frames[149].dac, SavedPalette);

  for (int k = 1; k <= 20; ++k) {
    const Frame& frame = frames[149 + k];
    // The frame for mark k already shows k marks at the end of its pause: at 1700 ms there is one,
    // at 5500 ms all twenty.
    EXPECT_EQ(frame.tick, (1500 + 200 * k) * TicksPerMs);
    for (int column = 30; column <= 49; ++column) {
      const bool marked = column < 30 + k;
      ASSERT_EQ(frame.CharAt(column, 9), marked ? 0xAF : ' ')
          << "mark " << k << " column " << column;
      if (marked) {
        ASSERT_EQ(frame.AttrAt(column, 9), 0x04);
      }
    }
    EXPECT_EQ(frame.CharAt(50, 9), ']');
    EXPECT_EQ(frame.dac, SavedPalette) << "the bar runs in full colour";
  }

  // Out in the dark onto an empty screen, and back up.
  EXPECT_EQ(frames[169 + 75].dac, (std::array<std::uint8_t, 768>{}));
  // The first step of the last fade already finds row 1 empty, so the banner went while the
  // palette was black.
  EXPECT_EQ(RowOf(frames[169 + 76], 1), "");
  EXPECT_EQ(frames.back().dac, SavedPalette);
  EXPECT_EQ(frames.back().cursorStart, 0x20) << "the cursor comes back only after the last fade";
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(ScreenCells[((row - 1) * 80 + column - 1) * 2], ' ');
      ASSERT_EQ(ScreenCells[((row - 1) * 80 + column - 1) * 2 + 1], 0x07);
    }
  EXPECT_EQ(CurrentAttribute(), 0x07);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(Pc.cursorStart, 6);
  EXPECT_EQ(Pc.cursorEnd, 7);
}

struct CentredCase {
  std::size_t length;
  int blanks;
};

// The count is (80 - length + 1) / 2 in whole numbers, so 78 gives 3 / 2 = 1 and 79 gives 2 / 2 =
// 1.
TEST_F(QuitTest, WriteCentredRoundsHalvesUpAndWritesNoBlanksFor80OrMore) {
  const CentredCase cases[] = {{0, 40}, {1, 40}, {26, 27}, {73, 4}, {78, 1},
                               {79, 1}, {80, 0}, {81, 0},  {120, 0}};
  for (const CentredCase& c : cases) {
    SCOPED_TRACE("length " + std::to_string(c.length));
    // Clearing in 7 and writing in 14 tells written blanks from untouched ones, which the
    // characters alone could not.
    SetForeground(7);
    ClearWindow();
    SetForeground(14);
    MoveCursor(1, 3);
    std::string text;
    for (std::size_t i = 0; i < c.length; ++i) text += static_cast<char>('A' + i % 26);
    WriteCentred(CountedString<255>(text));
    std::string written;
    // Two rows are read because 81 and 120 characters run on into row 4.
    for (int i = 0; i < 160; ++i) written += static_cast<char>(ScreenCells[(2 * 80 + i) * 2]);
    EXPECT_EQ(written.substr(0, c.blanks + c.length), std::string(c.blanks, ' ') + text);
    EXPECT_EQ(written.substr(c.blanks + c.length).find_first_not_of(' '), std::string::npos);
    const std::size_t end = c.blanks + c.length;
    for (std::size_t i = 0; i < 160; ++i)
      ASSERT_EQ(ScreenCells[(2 * 80 + i) * 2 + 1], i < end ? 0x0E : 0x07)
          << "blanks and text in the attribute";
    EXPECT_EQ(CursorColumn(), 1);
    // Length 79 fills the row as well, with its one blank: the cursor wraps to row 4, and the line
    // end then takes it to row 5.
    EXPECT_EQ(CursorRow(), end < 80 ? 4 : 5) << "a full row has already moved the cursor on";
  }
}

}  // namespace
