// The canvas: rows added blank as the cursor goes down, bounded with the
// oldest dropped, filled from cells, and the screen's view of it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packview/canvas/canvas.h"
#include "packview/canvas/canvas_view.h"
#include "platform/pc/virtual_pc.h"

namespace {

std::uint8_t CharAt(int column, std::size_t row) { return CanvasRow(row)[2 * column]; }
std::uint8_t AttrAt(int column, std::size_t row) { return CanvasRow(row)[2 * column + 1]; }

void Put(const std::string& text, std::uint8_t attribute) {
  CanvasPutGlyphs(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), attribute);
}

// The screen's row (1-based), trailing blanks cut.
std::string ScreenRow(int row) {
  std::string text;
  for (int column = 0; column < TextColumns; ++column)
    text.push_back(static_cast<char>(ScreenCells[(row - 1) * TextColumns * 2 + 2 * column]));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Whatever is being drawn, the rows the canvas adds are light grey on
// black blanks; a glyph in the last column goes on at the next row's start.
TEST(Canvas, RowsAreAddedBlankAsTheCursorGoesDown) {
  StartCanvas(80);
  EXPECT_EQ(CanvasRows(), 1u);
  CanvasMoveCursor(79, 0);
  CanvasPutGlyph('X', 0x4F);
  EXPECT_EQ(CanvasRows(), 2u);
  EXPECT_EQ(CanvasColumn(), 0);
  EXPECT_EQ(CanvasCursorRow(), 1u);
  for (int column = 0; column < 80; ++column) {
    EXPECT_EQ(CharAt(column, 1), ' ');
    EXPECT_EQ(AttrAt(column, 1), CanvasBlankAttribute) << column;
  }
  Put(std::string(100, 'w'), 0x1E);  // a line wider than the canvas wraps
  EXPECT_EQ(CanvasRows(), 3u);
  EXPECT_EQ(CanvasColumn(), 20);
  EXPECT_EQ(CharAt(79, 1), 'w');
  EXPECT_EQ(CharAt(19, 2), 'w');
  CanvasLineFeed();
  CanvasMoveCursor(500, 9);  // the column within the width, rows up to the one asked
  EXPECT_EQ(CanvasRows(), 10u);
  EXPECT_EQ(CanvasColumn(), 79);
  CanvasMoveCursor(-3, 2);
  EXPECT_EQ(CanvasColumn(), 0);
  EXPECT_EQ(CanvasRows(), 10u) << "moving up adds nothing";
}

TEST(Canvas, PastItsBoundTheOldestRowsGo) {
  StartCanvas(80);
  for (std::size_t row = 0; row < CanvasMostRows + 5; ++row) {
    const std::string text = std::to_string(row);
    Put(text, 0x07);
    CanvasCarriageReturn();
    CanvasLineFeed();
  }
  EXPECT_EQ(CanvasRows(), CanvasMostRows);
  EXPECT_EQ(CanvasCursorRow(), CanvasMostRows - 1);
  // Rows 0 to 5 went: row 0 now holds what was drawn on the sixth line.
  EXPECT_EQ(CharAt(0, 0), '6');
  EXPECT_EQ(CanvasUsedRows(), CanvasMostRows - 1);
  CanvasMoveCursor(0, 3 * CanvasMostRows);  // far past the bound: every row goes
  EXPECT_EQ(CanvasRows(), CanvasMostRows);
  EXPECT_EQ(CanvasUsedRows(), 0u);
}

TEST(Canvas, WidthsFromOneToAThousandColumns) {
  for (const auto& [asked, width] : std::vector<std::pair<int, int>>{
           {1, 1}, {0, 1}, {-5, 1}, {160, 160}, {1000, 1000}, {1001, 1000}}) {
    SCOPED_TRACE(asked);
    StartCanvas(asked);
    EXPECT_EQ(CanvasWidth(), width);
    Put(std::string(static_cast<std::size_t>(width), 'a'), 0x07);
    EXPECT_EQ(CanvasRows(), 2u) << "the last column wraps";
    EXPECT_EQ(CanvasColumn(), 0);
    EXPECT_EQ(CharAt(width - 1, 0), 'a');
  }
}

// What a reader of another format gives: cells row by row.
TEST(Canvas, AFillTakesCellsGivenDirectly) {
  std::vector<std::uint8_t> chars, attrs;
  for (int i = 0; i < 3 * 160; ++i) {
    chars.push_back(static_cast<std::uint8_t>('A' + i / 160));
    attrs.push_back(static_cast<std::uint8_t>(i % 256));
  }
  CanvasFill(chars.data(), attrs.data(), 160, 3);
  EXPECT_EQ(CanvasWidth(), 160);
  EXPECT_EQ(CanvasRows(), 3u);
  EXPECT_EQ(CharAt(159, 2), 'C');
  EXPECT_EQ(AttrAt(159, 2), (2 * 160 + 159) % 256);
  EXPECT_EQ(CanvasCursorRow(), 2u);
  EXPECT_EQ(CanvasColumn(), 0);

  // Taller than the bound: the last rows are kept.
  const std::size_t tall = CanvasMostRows + 2;
  std::vector<std::uint8_t> rowChars(tall), rowAttrs(tall, 0x07);
  for (std::size_t row = 0; row < tall; ++row)
    rowChars[row] = static_cast<std::uint8_t>('0' + row % 10);
  CanvasFill(rowChars.data(), rowAttrs.data(), 1, tall);
  EXPECT_EQ(CanvasRows(), CanvasMostRows);
  EXPECT_EQ(CharAt(0, 0), '2');
}

// A space, NUL or 0xFF on black shows nothing; anything on a colour does.
TEST(Canvas, TheUsedRowsEndAtTheLastThatShowsAnything) {
  const struct {
    std::uint8_t ch, attr;
    bool shows;
  } cells[] = {{' ', 0x07, false}, {0, 0x0F, false},  {0xFF, 0x07, false}, {' ', 0x10, true},
               {0, 0x40, true},    {'.', 0x00, true}, {0xDB, 0x07, true}};
  for (const auto& cell : cells) {
    StartCanvas(80);
    CanvasMoveCursor(40, 5);
    CanvasPutGlyph(cell.ch, cell.attr);
    CanvasLineFeed();
    EXPECT_EQ(CanvasUsedRows(), cell.shows ? 6u : 0u) << int{cell.ch} << " in " << int{cell.attr};
  }
}

// The view follows the cursor only as far as keeps it on the screen, down
// and across, and shows blanks beyond the canvas.
TEST(CanvasView, FollowsTheCursorAndShowsBlanksBeyondTheCanvas) {
  StartCanvas(100);
  StartCanvasView(TextRows);
  for (int row = 0; row < 30; ++row) {
    Put("ROW " + std::to_string(row + 1), 0x07);
    CanvasMoveCursor(0, static_cast<std::size_t>(row + 1));
  }
  CanvasViewFollowCursor();
  EXPECT_EQ(CurrentCanvasView().top, 6u) << "row 31 (the cursor's) at the bottom";
  EXPECT_EQ(CurrentCanvasView().left, 0);
  CanvasMoveCursor(95, 10);
  CanvasPutGlyph('E', 0x07);
  CanvasViewFollowCursor();
  EXPECT_EQ(CurrentCanvasView().top, 6u) << "row 11 is on the view";
  EXPECT_EQ(CurrentCanvasView().left, 17) << "column 97 is the view's last";
  DrawCanvasView();
  EXPECT_EQ(ScreenRow(5), std::string(78, ' ') + "E");
  CanvasViewMoveTo(0, 500);
  EXPECT_EQ(CurrentCanvasView().left, CanvasViewLastLeft());
  EXPECT_EQ(CanvasViewLastLeft(), 20);
  CanvasViewMoveTo(0, 0);
  DrawCanvasView();
  EXPECT_EQ(ScreenRow(1), "ROW 1");
  CanvasViewMoveTo(1000, 0);
  EXPECT_EQ(CurrentCanvasView().top, CanvasRows()) << "at most just past the last row";
  DrawCanvasView();
  for (int row = 1; row <= TextRows; ++row) EXPECT_EQ(ScreenRow(row), "") << row;

  StartCanvas(40);  // narrower than the screen: the rest of each row is blank
  Put(std::string(40, 'n'), 0x4F);
  StartCanvasView(TextRows);
  DrawCanvasView();
  EXPECT_EQ(ScreenRow(1), std::string(40, 'n'));
  EXPECT_EQ(ScreenCells[2 * 40 + 1], CanvasBlankAttribute);
}

}  // namespace
