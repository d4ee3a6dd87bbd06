/*
 * Keeps a grid of character and attribute byte pairs, fixed in width and growing downwards as the
 * cursor passes the last row. Once CanvasMostRows rows exist the storage acts as a ring: the
 * oldest row is reused as the new last one, and row numbers shift by one. StartCanvas, directly or
 * through CanvasFill, must come before drawing, since it sets the width and makes the first row.
 * Glyphs are written through a cached pointer to the cursor's row, which GoToRow renews.
 */
#include "packview/canvas/canvas.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct CanvasState {
  int width;
  std::size_t rowBytes;
  std::vector<std::uint8_t> cells;  // a ring of rows once it holds CanvasMostRows
  std::size_t oldest;               // where row 0 lies in the ring
  std::size_t rows;
  int column;
  std::size_t row;
  // Stale once AddRow has reallocated or turned the ring, so GoToRow must follow before the next
  // write.
  std::uint8_t* cursorCells;  // the cursor's row
};

CanvasState Canvas;

// Row 0 is the oldest kept: with oldest at 3, row 0 lies in slot 3 and the last row of a full ring
// in slot 2.
std::uint8_t* RowCells(std::size_t row) {
  return Canvas.cells.data() + (Canvas.oldest + row) % CanvasMostRows * Canvas.rowBytes;
}

void Blank(std::uint8_t* cells, std::size_t count, std::uint8_t attribute) {
  for (std::size_t i = 0; i < count; ++i) {
    cells[2 * i] = ' ';
    cells[2 * i + 1] = attribute;
  }
}

// A blank row below the last, light grey on black whatever is being drawn
// (docs/quirks.md); once the bound is reached the oldest goes to make room,
// and false says so: every row has moved up one.
bool AddRow() {
  if (Canvas.rows < CanvasMostRows) {
    // Grown by doubling, never beyond the bound.
    if (Canvas.cells.size() == Canvas.cells.capacity())
      Canvas.cells.reserve(
          std::min(std::max<std::size_t>(2 * Canvas.cells.capacity(), 64 * Canvas.rowBytes),
                   CanvasMostRows * Canvas.rowBytes));
    Canvas.cells.resize(Canvas.cells.size() + Canvas.rowBytes);
    ++Canvas.rows;
    Blank(RowCells(Canvas.rows - 1), static_cast<std::size_t>(Canvas.width), CanvasBlankAttribute);
    return true;
  }
  // Advancing first makes the last row number resolve to the slot the old row 0 held, which is
  // then blanked.
  Canvas.oldest = (Canvas.oldest + 1) % CanvasMostRows;
  Blank(RowCells(Canvas.rows - 1), static_cast<std::size_t>(Canvas.width), CanvasBlankAttribute);
  return false;
}

// The cursor to `row`, rows added as far as it.
void GoToRow(std::size_t row) {
  if (row >= Canvas.rows) {
    // Adding CanvasMostRows rows already pushes out all the old ones, so a longer jump would
    // change nothing more.
    std::size_t more = std::min(row - Canvas.rows + 1, CanvasMostRows);
    row = Canvas.rows - 1;
    // With 25 rows and row 30 asked for, six are added and row climbs from 24 to 30; in a full
    // ring it stays on the last row.
    for (; more > 0; --more)
      if (AddRow()) ++row;
  }
  Canvas.row = row;
  Canvas.cursorCells = RowCells(row);
}

[[gnu::noinline]] void WrapRow() {
  Canvas.column = 0;
  GoToRow(Canvas.row + 1);
}

}  // namespace

void StartCanvas(int width) {
  Canvas.width = std::clamp(width, 1, CanvasMostColumns);
  Canvas.rowBytes = static_cast<std::size_t>(Canvas.width) * 2;
  Canvas.cells.clear();
  Canvas.oldest = Canvas.rows = 0;
  Canvas.column = 0;
  AddRow();
  GoToRow(0);
}

int CanvasWidth() { return Canvas.width; }
std::size_t CanvasRows() { return Canvas.rows; }
const std::uint8_t* CanvasRow(std::size_t row) { return RowCells(row); }
int CanvasColumn() { return Canvas.column; }
std::size_t CanvasCursorRow() { return Canvas.row; }

void CanvasMoveCursor(int column, std::size_t row) {
  Canvas.column = std::clamp(column, 0, Canvas.width - 1);
  GoToRow(row);
}

void CanvasPutGlyph(std::uint8_t ch, std::uint8_t attribute) {
  std::uint8_t* cell = Canvas.cursorCells + 2 * Canvas.column;
  cell[0] = ch;
  cell[1] = attribute;
  // Wraps as soon as the last column is filled, so column stays below width between calls and the
  // next write is within the row.
  if (++Canvas.column == Canvas.width) WrapRow();
}

void CanvasPutGlyphs(const std::uint8_t* chars, std::size_t count, std::uint8_t attribute) {
  while (count > 0) {
    // At column 78 of 80, five glyphs split into two here and three on the next row; a stretch is
    // at least 1, so the loop ends.
    const std::size_t stretch = std::min<std::size_t>(count, Canvas.width - Canvas.column);
    std::uint8_t* cell = Canvas.cursorCells + 2 * Canvas.column;
    for (std::size_t i = 0; i < stretch; ++i) {
      cell[2 * i] = chars[i];
      cell[2 * i + 1] = attribute;
    }
    chars += stretch;
    count -= stretch;
    Canvas.column += static_cast<int>(stretch);
    if (Canvas.column == Canvas.width) WrapRow();
  }
}

// The column is kept; only a carriage return or a wrap sets it to 0.
void CanvasLineFeed() { GoToRow(Canvas.row + 1); }
void CanvasCarriageReturn() { Canvas.column = 0; }

void CanvasClearRows(std::size_t first, std::size_t last, std::uint8_t attribute) {
  for (std::size_t row = first; row <= last && row < Canvas.rows; ++row)
    Blank(RowCells(row), static_cast<std::size_t>(Canvas.width), attribute);
}

void CanvasClearToRowEnd(std::uint8_t attribute) {
  Blank(Canvas.cursorCells + 2 * Canvas.column,
        static_cast<std::size_t>(Canvas.width - Canvas.column), attribute);
}

void CanvasFill(const std::uint8_t* chars, const std::uint8_t* attributes, int width,
                std::size_t height) {
  StartCanvas(width);
  width = Canvas.width;
  // Of a picture taller than the bound only the bottom CanvasMostRows rows are copied.
  const std::size_t first = height > CanvasMostRows ? height - CanvasMostRows : 0;
  for (std::size_t row = first; row < height; ++row) {
    // StartCanvas has already made the row that the first pass fills.
    if (row > first) AddRow();
    std::uint8_t* cells = RowCells(Canvas.rows - 1);
    const std::size_t at = row * static_cast<std::size_t>(width);
    for (int column = 0; column < width; ++column) {
      cells[2 * column] = chars[at + column];
      cells[2 * column + 1] = attributes[at + column];
    }
  }
  Canvas.column = 0;
  GoToRow(Canvas.rows - 1);
}

bool CanvasCellBlank(const std::uint8_t* cell) {
  // Mask 0x70 takes the background colour bits: a space in 0x0F is blank, one in 0x17 is not.
  return (cell[0] == ' ' || cell[0] == 0 || cell[0] == 0xFF) && (cell[1] & 0x70) == 0;
}

// Scans upwards from the bottom, so blank rows above the last used one still count; an entirely
// blank canvas gives 0.
std::size_t CanvasUsedRows() {
  const std::size_t width = static_cast<std::size_t>(Canvas.width);
  for (std::size_t rows = Canvas.rows; rows > 0; --rows) {
    const std::uint8_t* cells = RowCells(rows - 1);
    for (std::size_t column = 0; column < width; ++column)
      if (!CanvasCellBlank(cells + 2 * column)) return rows;
  }
  return 0;
}
