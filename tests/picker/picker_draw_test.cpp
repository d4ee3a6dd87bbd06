// Where the box stands for a configuration and the page arithmetic; the box
// itself: frames of every style, shadows, the header divider and the path
// line; and the two entry formats: the short name cell and the long line
// with size, date, time and attribute letters.

#include <gtest/gtest.h>

#include "packview/picker/picker_draw.h"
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
  // The right column is the left plus 54 for the long format, or plus 14 a column and 1 for short
  // names: 4 + 5 * 14 + 1 = 75. The bottom row is ListTopRow plus the list rows plus 1, so 11 rows
  // from row 10 end in row 22. A box that would pass column 80 or row 25 moves back, to 80 - 15 =
  // 65 or 25 - 9 = 16. A header area puts the list 4 rows lower, or is dropped.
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
    // Each case starts from the defaults, so nothing the viewer's values wrote for an earlier one
    // stays.
    InitPickerDefaults();
    if (c.viewer) WriteViewerPickerValues();
    PickerConfig.BoxLeft = static_cast<std::uint8_t>(c.boxLeft);
    PickerConfig.BoxTop = static_cast<std::uint8_t>(c.boxTop);
    PickerConfig.ListRows = static_cast<std::uint8_t>(c.listRows);
    PickerConfig.HeaderArea = c.header;
    // The width follows ShowLong and not LongFormat, which is still 1 in the five-column case.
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
  // The page has room for 8 * 5 = 40 entries, 11 to 50, cut to the 48 there are. FirstVisible
  // begins a row of the whole list, as 1, 6 and 11 do.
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
  // Entry 48 is 37 places after 11: 37 / 5 = 7 rows below row 6, and 37 % 5 = 2 cells right of
  // column 5, at 5 + 28 = 33.
  for (const Case c :
       {Case{11, 5, 6}, {12, 19, 6}, {15, 61, 6}, {16, 5, 7}, {45, 61, 12}, {48, 33, 13}}) {
    EXPECT_EQ(EntryColumn(c.k), c.column) << c.k;
    EXPECT_EQ(EntryRow(c.k), c.row) << c.k;
  }
}

TEST_F(FiveColumnPage, AligningToTheEndMakesTheLastEntrysRowTheBottomRow) {
  AlignPageToEnd();
  EXPECT_EQ(Pick.FirstVisible, 11);
  // The row of entry 45 starts at 41, and seven rows of 5 above it begin at 6. With one column of
  // 11 rows ending at 30, the page begins at 20.
  Pick.LastVisible = 45;
  AlignPageToEnd();
  EXPECT_EQ(Pick.FirstVisible, 6);
  Pick.ColumnsShown = 1;
  Pick.VisibleRows = 11;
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
  // First and last row are those of the whole list, not of the page. An entry counts as on the
  // last row when none stands five places on: 43 has 48 below it, 44 and 45 have nothing. A row
  // end needs a full row, so 48 is not one.
  const Case cases[] = {
      {1, true, false, true, false},   {5, true, false, false, true},
      {6, false, false, true, false},  {43, false, false, false, false},
      {44, false, true, false, false}, {45, false, true, false, true},
      {46, false, true, true, false},  {48, false, true, false, false},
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

class PickerBox : public PickerTest {
 protected:
  void SetUp() override {
    PickerTest::SetUp();
    // Fills the screen with a mark, so a cell the box did not touch still shows it.
    for (int row = 1; row <= 25; ++row) WriteAt(1, row, 0x01, std::string(80, '#'));
  }
  void Draw() {
    ComputeLayout();
    DrawPickerBox();
  }
};

TEST_F(PickerBox, StylesFiveToNineAddAShadowBelowAndRightOfTheFrame) {
  struct Case {
    int style;
    std::uint8_t corner, horizontal;
    bool shadow;
  };
  // For 10 and 219 the style number is itself the character the frame is drawn with.
  const Case cases[] = {{1, 0xDA, 0xC4, false}, {5, ' ', ' ', true}, {7, 0xC9, 0xCD, true},
                        {9, 0xD5, 0xCD, true},  {10, 10, 10, false}, {219, 0xDB, 0xDB, false}};
  for (const Case& c : cases) {
    // Brings back the defaults and the marks that the case before drew over.
    SetUp();
    PickerConfig.BoxStyle = static_cast<std::uint8_t>(c.style);
    Pick.ShowLong = true;
    Draw();  // columns 13-67, rows 5-14
    EXPECT_EQ(CharAt(13, 5), c.corner) << c.style;
    EXPECT_EQ(CharAt(40, 14), c.horizontal) << c.style;
    EXPECT_EQ(AttrAt(13, 5), 0x17) << c.style;
    EXPECT_EQ(Cells(8, 14, 66), std::string(53, ' ')) << "the inside is cleared";
    EXPECT_EQ(AttrAt(14, 8), 0x0F);
    // The frame ends at column 67 and row 14, so the shadow runs down column 68 from row 6 and
    // along row 15 from column 14, 55 cells up to their shared corner.
    const bool right =
        CharAt(68, 6) == 0xDB && AttrAt(68, 6) == ShadowAttr && CharAt(68, 15) == 0xDB;
    const bool below = Cells(15, 14, 68) == std::string(55, '\xDB') && AttrAt(14, 15) == ShadowAttr;
    EXPECT_EQ(right, c.shadow) << c.style;
    EXPECT_EQ(below, c.shadow) << c.style;
    EXPECT_EQ(CharAt(68, 5), '#') << "the shadow starts a row down";
    EXPECT_EQ(CharAt(13, 15), '#') << "and a column right";
    EXPECT_EQ(CharAt(69, 6), '#');
  }
}

TEST_F(PickerBox, ABoxTouchingColumn80OrTheBottomRowHasNoShadow) {
  PickerConfig.BoxStyle = 6;
  PickerConfig.LongFormat = false;
  PickerConfig.Columns = 1;
  // 70 + 15 passes column 80, so the box moves left and no column is free for a shadow. Row 15 is
  // free, yet gets none either.
  PickerConfig.BoxLeft = 70;  // columns 65-80
  Draw();
  EXPECT_EQ(CharAt(65, 5), 0xDA);
  EXPECT_EQ(CharAt(80, 5), 0xBF);
  EXPECT_EQ(Cells(15, 65, 80), std::string(16, '#'));

  SetUp();
  PickerConfig.BoxStyle = 6;
  PickerConfig.BoxTop = 10;
  // From row 10 the bottom edge would be in row 31, so the box moves up 6 rows. Column 68 is free
  // and still gets no shadow.
  PickerConfig.ListRows = 20;  // rows 4-25
  Pick.ShowLong = true;
  Draw();
  EXPECT_EQ(CharAt(13, 25), 0xC0);
  EXPECT_EQ(CharAt(68, 10), '#');
}

TEST_F(PickerBox, AHeaderAreaIsBlankInTheFrameColoursAboveADividerWithTees) {
  struct Case {
    int style;
    std::uint8_t line, leftTee, rightTee;
  };
  // Style 8 joins a single line to double sides; style 219 has blanks in place of tees.
  for (const Case c : {Case{1, 0xC4, 0xC3, 0xB4}, {8, 0xC4, 0xC7, 0xB6}, {219, 0xDB, ' ', ' '}}) {
    SetUp();
    PickerConfig.HeaderArea = true;
    PickerConfig.BoxTop = 5;
    PickerConfig.BoxStyle = static_cast<std::uint8_t>(c.style);
    Pick.ShowLong = true;
    Draw();
    for (int row = 6; row <= 8; ++row) {
      EXPECT_EQ(Cells(row, 14, 66), std::string(53, ' ')) << row;
      EXPECT_EQ(AttrAt(14, row), 0x17) << row;
    }
    EXPECT_EQ(CharAt(13, 9), c.leftTee) << c.style;
    EXPECT_EQ(Cells(9, 14, 66), std::string(53, static_cast<char>(c.line))) << c.style;
    EXPECT_EQ(CharAt(67, 9), c.rightTee) << c.style;
    EXPECT_EQ(AttrAt(67, 9), 0x17);
    EXPECT_EQ(AttrAt(14, 10), 0x0F) << "the list starts below the divider";
    EXPECT_EQ(CharAt(13, 18), c.style == 219 ? 0xDB : c.style == 1 ? 0xC0 : 0xD3);
  }
}

TEST_F(PickerBox, ThePathLineOverwritesTheTopEdgeAndALongPathKeepsItsEnd) {
  WriteViewerPickerValues();
  ComputeLayout();
  DrawPickerBox();
  Pick.Directory = "C:\\";
  Pick.NameMask = "*.KRV";
  DrawPathLine();
  // The literal is split before the path because its C would otherwise be read as one more hex
  // digit of the escape.
  EXPECT_EQ(Cells(10, 2, 17),
            "\xDA\xC4"
            "C:\\*.KRV"
            "\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(AttrAt(4, 10), 0x77) << "light grey on light grey: hidden in the viewer";

  Pick.Directory = "C:\\ARTWORK\\NEW\\";  // 20 characters with the pattern
  DrawPathLine();
  // The mark in column 4 stands for the part cut off, and columns 5 to 16 hold the last 12
  // characters.
  EXPECT_EQ(Cells(10, 2, 17),
            "\xDA\xC4\x11"
            "RK\\NEW\\*.KRV"
            "\xBF");
}

using EntryFormat = PickerTest;

// Packs a DOS date and time with the seconds 0: 5 March 1995, 14:07, gives 15 << 9 | 3 << 5 | 5 =
// 0x1E65 and 14 << 11 | 7 << 5 = 0x70E0. The year has 7 bits, so 2107 is the last that fits.
std::uint32_t Stamp(int year, int month, int day, int hour, int minute) {
  const std::uint32_t date = (year - 1980) << 9 | month << 5 | day;
  const std::uint32_t time = hour << 11 | minute << 5;
  return date << 16 | time;
}

TEST_F(EntryFormat, TheLongLineShowsNameSizeDateTimeAndAttributes) {
  struct Case {
    const char* what;
    const char *name, *extension;
    std::uint8_t attributes;
    std::int32_t size;
    std::uint32_t stamp;
    std::string line;
  };
  // The size ends in the line's 20th character and has 8 places, so of nine digits the last is
  // lost. Months 0 and 13 have no name, which moves the rest four places left. R, H, S and A each
  // keep a fixed place, for the bits 0x01, 0x02, 0x04 and 0x20.
  const Case cases[] = {
      {"the example", "FOO", "KRV", 0x20, 12345, Stamp(1995, 3, 5, 14, 7),
       "FOO.KRV        12345    Mar 05,1995     2:07p     A"},
      {"a directory", "SUB", "", 0x10, 0, Stamp(2001, 12, 31, 9, 30),
       "SUB            <DIR>    Dec 31,2001     9:30a      "},
      {"a stamp of 0", "README", "", 0x20, 7, 0, "README             7    00,1980     0:00a     A"},
      {"midnight", "A", "B", 0x21, 1, Stamp(1999, 1, 2, 0, 15),
       "A.B                1    Jan 02,1999     0:15a  R  A"},
      {"noon", "A", "B", 0x22, 1, Stamp(2107, 6, 10, 12, 15),
       "A.B                1    Jun 10,2107    12:15a   H A"},
      {"late evening", "A", "B", 0x24, 1, Stamp(1980, 11, 1, 23, 15),
       "A.B                1    Nov 01,1980    11:15p    SA"},
      {"nine digits", "BIG", "BIN", 0x27, 123456789, Stamp(1996, 7, 4, 13, 0),
       "BIG.BIN     12345678    Jul 04,1996     1:00p  RHSA"},
      {"a month of 13", "A", "", 0x00, 0, Stamp(1990, 13, 9, 8, 5),
       "A                  0    09,1990     8:05a      "},
  };
  Pick.ShowLong = true;
  for (const Case& c : cases) {
    // The entries are freed while Pick still leads to them. The new state numbers the next entry 1
    // and needs ShowLong set again.
    FreeEntries();
    Pick = PickerState{};
    Pick.ShowLong = true;
    Add(c.name, c.extension, c.attributes, c.size, c.stamp);
    EXPECT_EQ(std::string(FormatEntry(1).View()), c.line) << c.what;
  }
}

TEST_F(EntryFormat, TheShortCellIsTheNameInTwelveCharacters) {
  Add("FOO", "KRV");
  Add("README", "");
  Add("..", "", DosDirectory);
  Add("ABCDEFGH", "TXT");
  EXPECT_EQ(FormatEntry(1), "FOO.KRV     ");
  EXPECT_EQ(FormatEntry(2), "README      ") << "no dot without an extension";
  EXPECT_EQ(FormatEntry(3), "..          ");
  EXPECT_EQ(FormatEntry(4), "ABCDEFGH.TXT");
}

}  // namespace
