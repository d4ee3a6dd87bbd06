#pragma once
// The screen as a view of the canvas: `rows` rows of it from row `top`, and
// TextColumns columns from column `left`, drawn into the screen's cells.
// Cells beyond the canvas's width or its last row show as blanks.

#include <cstddef>

struct CanvasView {
  std::size_t top;
  int left;
  int rows;  // the screen's rows that show the canvas, from the first
};

// At the canvas's first row and column, `rows` of the screen's rows.
void StartCanvasView(int rows);
CanvasView CurrentCanvasView();

// Moves the view only as far as brings the canvas's cursor onto it.
void CanvasViewFollowCursor();
// The view's first row and column, each within what the canvas holds.
void CanvasViewMoveTo(std::size_t top, int left);
// The largest first column that still shows the canvas's last column.
int CanvasViewLastLeft();

// The view into the screen's cells.
void DrawCanvasView();
