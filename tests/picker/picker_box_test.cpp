// The picker's box: frames of every style, shadows, the header divider and
// the path line.

#include <gtest/gtest.h>

#include "packview/picker/picker_draw.h"
#include "tests/picker/picker_fixture.h"

namespace {

// Covers the screen with '#' in attribute 0x01 before the box is drawn, so a cell the drawing
// leaves alone still reads '#' and a cell it reaches does not.
class PickerBox : public PickerTest {
 protected:
  void SetUp() override {
    PickerTest::SetUp();
    for (int row = 1; row <= 25; ++row) WriteAt(1, row, 0x01, std::string(80, '#'));
  }
  // ComputeLayout turns the configuration into the columns and rows the box is drawn at, so a test
  // makes its settings before it calls Draw.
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
  // For 10 and 219 the style number itself is the character of the frame, 219 being 0xDB.
  const Case cases[] = {{1, 0xDA, 0xC4, false}, {5, ' ', ' ', true}, {7, 0xC9, 0xCD, true},
                        {9, 0xD5, 0xCD, true},  {10, 10, 10, false}, {219, 0xDB, 0xDB, false}};
  for (const Case& c : cases) {
    // Each case repaints the screen, or the shadow of style 9 would still stand for style 10.
    SetUp();
    PickerConfig.BoxStyle = static_cast<std::uint8_t>(c.style);
    Pick.ShowLong = true;
    Draw();  // columns 13-67, rows 5-14
    EXPECT_EQ(CharAt(13, 5), c.corner) << c.style;
    EXPECT_EQ(CharAt(40, 14), c.horizontal) << c.style;
    EXPECT_EQ(AttrAt(13, 5), 0x17) << c.style;
    EXPECT_EQ(Cells(8, 14, 66), std::string(53, ' ')) << "the inside is cleared";
    EXPECT_EQ(AttrAt(14, 8), 0x0F);
    // The right part stands in column 68 on rows 6-15 and the lower part in row 15 on columns
    // 14-68, which is the box's 55 columns shifted by one.
    const bool right = CharAt(68, 6) == 0xDB && AttrAt(68, 6) == ShadowAttr && CharAt(68, 15) == 0xDB;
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
  PickerConfig.BoxLeft = 70;  // columns 65-80
  Draw();
  EXPECT_EQ(CharAt(65, 5), 0xDA);
  EXPECT_EQ(CharAt(80, 5), 0xBF);
  // No column is left for the right part, and the part below is left out with it.
  EXPECT_EQ(Cells(15, 65, 80), std::string(16, '#'));

  SetUp();
  PickerConfig.BoxStyle = 6;
  PickerConfig.BoxTop = 10;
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
  for (const Case c : {Case{1, 0xC4, 0xC3, 0xB4}, {8, 0xC4, 0xC7, 0xB6}, {219, 0xDB, ' ', ' '}}) {
    SetUp();
    PickerConfig.HeaderArea = true;
    PickerConfig.BoxTop = 5;
    PickerConfig.BoxStyle = static_cast<std::uint8_t>(c.style);
    Pick.ShowLong = true;
    Draw();
    // Rows 6-8 are the header, 9 the divider, 10-17 the list and 18 the bottom edge.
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
  EXPECT_EQ(Cells(10, 2, 17), "\xDA\xC4" "C:\\*.KRV" "\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(AttrAt(4, 10), 0x77) << "light grey on light grey: hidden in the viewer";

  Pick.Directory = "C:\\ARTWORK\\NEW\\";  // 20 characters with the pattern
  DrawPathLine();
  // Columns 4-16 leave 13 cells for the path: the mark 0x11 and the last 12 of the 20 characters.
  EXPECT_EQ(Cells(10, 2, 17), "\xDA\xC4\x11" "RK\\NEW\\*.KRV" "\xBF");
}

}  // namespace
