#pragma once
// A piece's canvas: the cells it draws, as many columns as the piece is wide
// and as many rows as it reaches, with a cursor of its own. The canvas never
// scrolls: the cursor going down past the last row adds a blank row, and
// beyond CanvasMostRows the oldest rows are dropped. Columns and rows here
// are 0-based, row 0 the oldest row kept.

#include <cstddef>
#include <cstdint>

inline constexpr int CanvasMostColumns = 1000;
inline constexpr std::size_t CanvasMostRows = 100000;
// What a row the canvas adds holds: light grey on black blanks.
inline constexpr std::uint8_t CanvasBlankAttribute = 0x07;

// One blank row `width` columns wide (clamped to 1..CanvasMostColumns), the
// cursor at its first column.
void StartCanvas(int width);

int CanvasWidth();
std::size_t CanvasRows();
// Row `row` (below CanvasRows()): CanvasWidth() cells of character and
// attribute.
const std::uint8_t* CanvasRow(std::size_t row);

int CanvasColumn();
std::size_t CanvasCursorRow();
// Column within the width; a row past the last adds rows up to it (past
// the bound, the oldest go and the cursor stands on the last).
void CanvasMoveCursor(int column, std::size_t row);

// Draws at the cursor and moves it right; past the last column it goes to
// the first column of the next row.
void CanvasPutGlyph(std::uint8_t ch, std::uint8_t attribute);
// The same as CanvasPutGlyph of each in turn.
void CanvasPutGlyphs(const std::uint8_t* chars, std::size_t count, std::uint8_t attribute);
void CanvasLineFeed();
void CanvasCarriageReturn();
// Rows first to last, both held, made blanks in `attribute`.
void CanvasClearRows(std::size_t first, std::size_t last, std::uint8_t attribute);
// The cursor's row from the cursor on.
void CanvasClearToRowEnd(std::uint8_t attribute);

// The canvas anew, `width` columns by `height` rows (each at least 1; of
// more than CanvasMostRows rows the last are kept), from cells given row by
// row: chars[i] and attributes[i] for cell i. The cursor at the start of
// the last row.
void CanvasFill(const std::uint8_t* chars, const std::uint8_t* attributes, int width,
                std::size_t height);

// Whether a cell shows nothing: a space, NUL or 0xFF on black.
bool CanvasCellBlank(const std::uint8_t* cell);
// The number of rows up to and including the last that holds anything but
// blanks; 0 for a blank canvas.
std::size_t CanvasUsedRows();
