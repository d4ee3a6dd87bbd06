/*
 * Keeps one position over the canvas, View, and copies the cells beneath it into ScreenCells.
 * Following the cursor and moving by request change only that shared position, so a move shows
 * once DrawCanvasView has run.
 */
#include "packview/canvas/canvas_view.h"

#include <algorithm>
#include <cstring>

#include "packview/canvas/canvas.h"
#include "platform/pc/virtual_pc.h"

namespace {

CanvasView View;

}  // namespace

void StartCanvasView(int rows) { View = {0, 0, std::clamp(rows, 1, MostTextRows)}; }

CanvasView CurrentCanvasView() { return View; }

// Only as far as keeps the cursor on the view, so that a piece scrolls past
// as it arrives (docs/quirks.md).
void CanvasViewFollowCursor() {
  const std::size_t row = CanvasCursorRow();
  const auto rows = static_cast<std::size_t>(View.rows);
  if (row < View.top) View.top = row;
  // Puts the cursor on the view's last row: with 25 rows from top 0, cursor row 25 gives top 1.
  // The condition keeps row at or above rows, so the unsigned subtraction cannot wrap.
  if (row >= View.top + rows) View.top = row - rows + 1;
  const int column = CanvasColumn();
  if (column < View.left) View.left = column;
  if (column >= View.left + TextColumns) View.left = column - TextColumns + 1;
}

int CanvasViewLastLeft() { return std::max(0, CanvasWidth() - TextColumns); }

void CanvasViewMoveTo(std::size_t top, int left) {
  View.top = std::min(top, CanvasRows());
  View.left = std::clamp(left, 0, CanvasViewLastLeft());
}

void DrawCanvasView() {
  // Falls to 0 when the view starts right of the canvas's last column, which leaves the whole row
  // to the blank loop.
  const int shown = std::clamp(CanvasWidth() - View.left, 0, TextColumns);
  for (int row = 0; row < View.rows; ++row) {
    std::uint8_t* cells = ScreenCells + row * TextColumns * 2;
    int column = 0;
    const std::size_t at = View.top + static_cast<std::size_t>(row);
    if (at < CanvasRows()) {
      std::memcpy(cells, CanvasRow(at) + 2 * View.left, static_cast<std::size_t>(shown) * 2);
      column = shown;
    }
    for (; column < TextColumns; ++column) {
      cells[2 * column] = ' ';
      cells[2 * column + 1] = CanvasBlankAttribute;
    }
  }
}
