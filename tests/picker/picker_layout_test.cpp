// Where the box stands for a configuration, and the page arithmetic.

#include <gtest/gtest.h>

#include "tests/picker/picker_fixture.h"

namespace {

using PickerLayout = PickerTest;

TEST_F(PickerLayout, TheBoxFollowsTheConfigurationAndStaysOnTheScreen) {
  struct Case {
    const char* what;
    bool viewer, showLong;
    int boxLeft, boxTop, listRows;
    bool header;
    int left, right, top, listTop, bottom, visible;
  };
  // The right edge is the left one plus 54 for the long line, or plus 14 per column and 1 more, as
  // in 4 + 71 = 75. A BoxLeft of 0 or 81 centres the box: (80 - 15) / 2 = 32. A header area sets
  // the list's top row four below the box's, 9 for 5; from BoxTop 18 it still fits after moving
  // up, from 19 it is dropped.
  const Case cases[] = {
      {"the viewer's", true, false, 2, 10, 11, false, 2, 17, 10, 10, 22, 11},
      {"the viewer's after Space", true, true, 2, 10, 11, false, 2, 56, 10, 10, 22, 11},
      {"the defaults, long", false, true, 0, 0, 0, false, 13, 67, 5, 5, 14, 8},
      {"the defaults, five columns", false, false, 0, 0, 0, false, 4, 75, 5, 5, 14, 8},
      {"BoxLeft 70 with width 15", true, false, 70, 10, 11, false, 65, 80, 10, 10, 22, 11},
      {"BoxLeft 0 with width 15", true, false, 0, 10, 11, false, 32, 47, 10, 10, 22, 11},
      {"BoxLeft 81: centred", true, false, 81, 10, 11, false, 32, 47, 10, 10, 22, 11},
      {"BoxTop 24: row 5", true, false, 2, 24, 8, false, 2, 17, 5, 5, 14, 8},
      {"BoxTop 23: moved up", true, false, 2, 23, 8, false, 2, 17, 16, 16, 25, 8},
      {"ListRows 20 from row 10: moved up", true, false, 2, 10, 20, false, 2, 17, 4, 4, 25, 20},
      {"ListRows 24: 8", true, false, 2, 10, 24, false, 2, 17, 10, 10, 19, 8},
      {"a header area from row 5", false, true, 0, 5, 8, true, 13, 67, 5, 9, 18, 8},
      {"a header area moved up", false, true, 0, 18, 8, true, 13, 67, 12, 16, 25, 8},
      {"a header area that does not fit", false, true, 0, 19, 8, true, 13, 67, 16, 16, 25, 8},
  };
  for (const Case& c : cases) {
    // The defaults come first because the viewer's values and the fields below are written over
    // them, and nothing of the case before may stay.
    InitPickerDefaults();
    if (c.viewer) WriteViewerPickerValues();
    PickerConfig.BoxLeft = static_cast<std::uint8_t>(c.boxLeft);
    PickerConfig.BoxTop = static_cast<std::uint8_t>(c.boxTop);
    PickerConfig.ListRows = static_cast<std::uint8_t>(c.listRows);
    PickerConfig.HeaderArea = c.header;
    Pick.ShowLong = c.showLong;
    ComputeLayout();
    EXPECT_EQ((std::vector<int>{Pick.LeftColumn, Pick.RightColumn, Pick.TopRow, Pick.ListTopRow,
                                Pick.BottomRow, Pick.VisibleRows}),
              (std::vector<int>{c.left, c.right, c.top, c.listTop, c.bottom, c.visible}))
        << c.what;
  }
}

// Five columns of eight rows, on the page 11-48 of 48 entries.
class FiveColumnPage : public PickerLayout {
 protected:
  // ComputeLastVisible runs last, as it works from the rows that ComputeLayout found, the count
  // and the first entry.
  void SetUp() override {
    PickerLayout::SetUp();
    Pick.ColumnsShown = 5;
    ComputeLayout();
    Pick.EntryCount = 48;
    Pick.FirstVisible = 11;
    ComputeLastVisible();
  }
};

TEST_F(FiveColumnPage, EntriesStandRowByRowInCellsOf14Columns) {
  EXPECT_EQ(Pick.LastVisible, 48);
  struct Case {
    int k, column, row;
  };
  // Five entries make a row, so 15 is the last cell of row 6 at 5 + 4 * 14 = 61, and 16 starts row
  // 7 at column 5 again.
  for (const Case c : {Case{11, 5, 6}, {12, 19, 6}, {15, 61, 6}, {16, 5, 7}, {45, 61, 12}, {48, 33, 13}}) {
    EXPECT_EQ(EntryColumn(c.k), c.column) << c.k;
    EXPECT_EQ(EntryRow(c.k), c.row) << c.k;
  }
}

TEST_F(FiveColumnPage, AligningToTheEndMakesTheLastEntrysRowTheBottomRow) {
  AlignPageToEnd();
  EXPECT_EQ(Pick.FirstVisible, 11);
  // The page follows LastVisible, not the count of 48: the row of 45 starts at 41, and seven rows
  // above it start at 6.
  Pick.LastVisible = 45;
  AlignPageToEnd();
  EXPECT_EQ(Pick.FirstVisible, 6);
  Pick.ColumnsShown = 1;
  Pick.VisibleRows = 11;
  // With one column the page of 11 rows that ends at 30 starts at 30 - 10 = 20.
  Pick.LastVisible = 30;
  AlignPageToEnd();
  EXPECT_EQ(Pick.FirstVisible, 20);
  Pick.FirstVisible = 1;
  ComputeLastVisible();
  EXPECT_EQ(Pick.LastVisible, 11);
}

TEST_F(FiveColumnPage, TheHighlightKnowsItsRowAndItsPlaceInIt) {
  struct Case {
    int current;
    bool firstRow, lastRow, rowStart, rowEnd;
  };
  // A row start is 1 past a multiple of five and a row end a multiple of five. The last row is
  // decided by the entry below: 43 has 48 under it, 44 has none.
  const Case cases[] = {
      {1, true, false, true, false},    {5, true, false, false, true},    {6, false, false, true, false},
      {43, false, false, false, false}, {44, false, true, false, false}, {45, false, true, false, true},
      {46, false, true, true, false},   {48, false, true, false, false},
  };
  for (const Case& c : cases) {
    Pick.Current = static_cast<std::int16_t>(c.current);
    EXPECT_EQ(OnFirstRow(), c.firstRow) << c.current;
    EXPECT_EQ(OnLastRow(), c.lastRow) << c.current;
    EXPECT_EQ(AtRowStart(), c.rowStart) << c.current;
    EXPECT_EQ(AtRowEnd(), c.rowEnd) << c.current;
  }
  Pick.ColumnsShown = 1;
  Pick.Current = 7;
  EXPECT_TRUE(AtRowStart() && AtRowEnd()) << "one column: every entry is a whole row";
}

}  // namespace
