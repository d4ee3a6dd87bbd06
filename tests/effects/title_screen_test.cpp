// The stored title screen decoded over a screen filled with a marker: every
// region of its layout, with the characters and attributes each may hold,
// every cell it must leave as it was, and the shape of the stream itself.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "packview/effects/crunched_screen.h"
#include "packview/effects/title_screen.h"
#include "platform/pc/virtual_pc.h"

namespace {

// The pair stands for "not written". It works because the title screen has no cell of its own with
// character 0x01 in attribute 0x5A; such a cell would look untouched and fail the row-extent test.
constexpr std::uint8_t MarkChar = 0x01, MarkAttr = 0x5A;

// The last column each row writes; the rest of the row, and the rows with
// 0, keep what was there.
constexpr int LastWritten[TextRows] = {49, 66, 66, 66, 65, 59, 0,  18, 62, 58, 61, 58, 62,
                                       39, 39, 18, 65, 65, 65, 65, 65, 65, 18, 0,  0};

// The helpers read the global ScreenCells directly and take columns and rows counted from 1, in
// the order column, row. The fixture keeps no state, so each test sees what SetUp has just
// decoded.
class TitleScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int cell = 0; cell < TextColumns * TextRows; ++cell) {
      ScreenCells[cell * 2] = MarkChar;
      ScreenCells[cell * 2 + 1] = MarkAttr;
    }
    // The marker has to be in place before this call, or leftovers of an earlier test would pass
    // for written cells. Decoding to the top-left cell makes column 1 the place where a next-row
    // code returns to.
    DecodeCrunchedScreen(TitleScreenData.data(), ScreenCells, TitleScreenSize);
  }

  // A cell is two bytes, character then attribute, 80 cells to a row. Column 18 of row 9 is cell 8
  // * 80 + 17 = 657, so its character is byte 1314 and its attribute byte 1315.
  static std::uint8_t Char(int column, int row) {
    return ScreenCells[((row - 1) * 80 + column - 1) * 2];
  }
  static std::uint8_t Attr(int column, int row) {
    return ScreenCells[((row - 1) * 80 + column - 1) * 2 + 1];
  }
  static std::string Text(int row, int from, int to) {
    std::string text;
    for (int column = from; column <= to; ++column)
      text.push_back(static_cast<char>(Char(column, row)));
    return text;
  }

  // Every cell of the block holds one of the characters and attributes.
  static void ExpectDrawnFrom(int top, int bottom, int left, const std::set<std::uint8_t>& chars,
                              const std::set<std::uint8_t>& attrs) {
    // The right edge follows LastWritten row by row, so the marker beyond the art is not tested
    // against the sets. A row that ends before `left` would check nothing.
    for (int row = top; row <= bottom; ++row)
      for (int column = left; column <= LastWritten[row - 1]; ++column) {
        EXPECT_TRUE(chars.contains(Char(column, row)))
            << column << "," << row << ": " << int(Char(column, row));
        EXPECT_TRUE(attrs.contains(Attr(column, row)))
            << column << "," << row << ": " << int(Attr(column, row));
      }
  }
  static void ExpectRun(int row, int from, int to, std::uint8_t ch, std::uint8_t attr) {
    for (int column = from; column <= to; ++column) {
      EXPECT_EQ(Char(column, row), ch) << column << "," << row;
      EXPECT_EQ(Attr(column, row), attr) << column << "," << row;
    }
  }
};

TEST_F(TitleScreen, ItWritesEachRowFromColumnOneToItsEndAndNothingElse) {
  for (int row = 1; row <= TextRows; ++row)
    for (int column = 1; column <= TextColumns; ++column) {
      // Both halves must still be the marker: a cell with just its character or just its attribute
      // changed counts as written.
      const bool marked = Char(column, row) == MarkChar && Attr(column, row) == MarkAttr;
      ASSERT_EQ(marked, column > LastWritten[row - 1]) << "column " << column << " row " << row;
    }
}

TEST_F(TitleScreen, TheLogoAndTheSecondOrnamentAreBlocksAndShades) {
  ExpectDrawnFrom(1, 5, 1, {0x20, 0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF},
                  {0x07, 0x08, 0x0F, 0x70, 0x77, 0x78, 0x7F});
  // The set above allows blanks, so this separately rules out a row padded with them up to its
  // last column.
  for (int row = 1; row <= 5; ++row)
    EXPECT_NE(Char(LastWritten[row - 1], row), 0x20) << "row " << row << " ends on its art";
  ExpectDrawnFrom(9, 15, 19, {0x20, 0xB0, 0xB1, 0xB2, 0xDC}, {0x0F, 0x08, 0x78, 0x7F, 0x07});
}

TEST_F(TitleScreen, TheNameIsSpacedLowerCaseLettersShadedTowardsTheMiddle) {
  for (int column = 1; column <= 59; ++column)
    EXPECT_TRUE(std::set<std::uint8_t>({0x08, 0x0F, 0x07}).contains(Attr(column, 6))) << column;
  for (int column = 1; column <= 22; ++column) EXPECT_EQ(Char(column, 6), ' ') << column;
  std::string letters;
  std::vector<std::uint8_t> colours;
  for (int column = 23; column <= 59; ++column) {
    if (Char(column, 6) == ' ') continue;
    EXPECT_TRUE(Char(column, 6) >= 'a' && Char(column, 6) <= 'z') << column;
    // At column 23 this looks at column 22, which the loop above has already required to be blank.
    EXPECT_EQ(Char(column - 1, 6), ' ') << "spaced, at " << column;
    letters.push_back(static_cast<char>(Char(column, 6)));
    colours.push_back(Attr(column, 6));
  }
  EXPECT_EQ(letters, "korvane");
  // The collected letters do not tell where they stood; these two lines pin the first and the last
  // to their columns.
  EXPECT_NE(Char(23, 6), ' ');
  EXPECT_NE(Char(59, 6), ' ');
  EXPECT_EQ(colours, (std::vector<std::uint8_t>{0x0F, 0x07, 0x08, 0x08, 0x08, 0x07, 0x0F}));
}

TEST_F(TitleScreen, TheListBoxFramesSixteenColumnsByThirteenRows) {
  EXPECT_EQ(Text(8, 1, 18), "\x2E\xFA\xC4\xC4[FileName]\xC4\xC4\xFA\x2E");
  for (int column = 1; column <= 18; ++column) EXPECT_EQ(Attr(column, 8), 0x08);

  EXPECT_EQ(Text(9, 1, 18), "\xDB" + std::string(16, '\xDF') + "\xDB");
  EXPECT_EQ(Text(23, 1, 18), "\xDB" + std::string(16, '\xDC') + "\xDB");
  for (int row = 9; row <= 23; ++row)
    for (int column = 1; column <= 18; ++column)
      EXPECT_EQ(Attr(column, row), 0x7F) << column << "," << row;

  for (int row = 10; row <= 22; ++row) {
    // Solid at rows 10, 11 and 22, 0xB1 at rows 16 to 19, and 0xB2 at rows 12 to 15, 20 and 21.
    const std::uint8_t side = row <= 11 || row == 22 ? 0xDB : row >= 16 && row <= 19 ? 0xB1 : 0xB2;
    EXPECT_EQ(Char(1, row), side) << row;
    EXPECT_EQ(Char(18, row), side) << row;
    ExpectRun(row, 2, 17, ' ', 0x7F);
  }
}

TEST_F(TitleScreen, TheInformationBoxHoldsTheSixLabelsAndEmptyValueFields) {
  const char* labels[] = {"Type  :", "Title :", "Group :", "Author:", "Date  :", "Size  :"};
  for (int row = 17; row <= 22; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    // From here the checks cover columns 19 to 65 without a gap, up to the last column these rows
    // write.
    ExpectRun(row, 19, 21, ' ', 0x0F);
    ExpectRun(row, 22, 22, 0xDD, 0x7F);
    EXPECT_EQ(Text(row, 23, 29), labels[row - 17]);
    for (int column = 23; column <= 29; ++column) EXPECT_EQ(Attr(column, row), 0x78) << column;
    ExpectRun(row, 30, 64, ' ', 0x78);
    ExpectRun(row, 65, 65, 0xDD, 0x0F);
  }
}

TEST(TitleScreenData, EndsEveryRowWithANextRowCodeAndEndsAfterTheTwentyFifth) {
  int nextRows = 0;
  std::size_t at = 0;
  while (at < TitleScreenData.size()) {
    const std::uint8_t code = TitleScreenData[at];
    if (code == CrunchNextRow) ++nextRows;
    // Steps over a run's operands, so that a count or character equal to the next-row code is not
    // counted as a row. A run cut off at the end carries `at` past the size, which the check below
    // catches.
    at += code == CrunchBlankRun ? 2 : code == CrunchCharRun ? 3 : 1;
  }
  EXPECT_EQ(at, TitleScreenSize) << "no run code cut off at the end";
  // Rows that write no cells, such as 7, 24 and 25, still need their code.
  EXPECT_EQ(nextRows, TextRows);
  EXPECT_EQ(TitleScreenData.back(), CrunchNextRow);
}

}  // namespace
