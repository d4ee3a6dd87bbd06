/*
 * Sends each drawing operation to the DOS screen or to the canvas, whichever AnsiUseSurface last
 * chose. Callers count columns and rows from 1, so the canvas branches convert to and from its
 * 0-based positions. Colour lives in the console attribute on both surfaces: canvas writes pass
 * CurrentAttribute() along, which is why SetBackground affects canvas cells too.
 */
#include "packview/ansi/ansi_surface.h"

#include "packview/canvas/canvas.h"
#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"

namespace {

bool OnCanvas = false;
const AnsiRules* Rules = &DosScreenRules;

}  // namespace

void AnsiUseSurface(AnsiSurfaceKind kind) {
  OnCanvas = kind == AnsiSurfaceKind::Canvas;
  // Switched together with OnCanvas, so that the rules match the surface drawn on.
  Rules = OnCanvas ? &CanvasRules : &DosScreenRules;
}

AnsiSurfaceKind AnsiSurface() {
  return OnCanvas ? AnsiSurfaceKind::Canvas : AnsiSurfaceKind::DosScreen;
}
const AnsiRules& AnsiSurfaceRules() { return *Rules; }

void SurfacePutGlyph(std::uint8_t ch) {
  if (OnCanvas)
    CanvasPutGlyph(ch, CurrentAttribute());
  else
    PutChar(ch);
}

void SurfacePutGlyphs(const std::uint8_t* chars, std::size_t count) {
  if (OnCanvas)
    CanvasPutGlyphs(chars, count, CurrentAttribute());
  else
    PutGlyphs(chars, count);
}

void SurfaceLineFeed() {
  if (OnCanvas)
    CanvasLineFeed();
  else
    PutChar(10);
}

void SurfaceCarriageReturn() {
  if (OnCanvas)
    CanvasCarriageReturn();
  else
    PutChar(13);
}

int SurfaceColumn() { return OnCanvas ? CanvasColumn() + 1 : CursorColumn(); }
int SurfaceRow() { return OnCanvas ? static_cast<int>(CanvasCursorRow()) + 1 : CursorRow(); }

void SurfaceMoveCursor(int column, int row) {
  if (OnCanvas)
    CanvasMoveCursor(column - 1, static_cast<std::size_t>(row - 1));
  else
    MoveCursor(column, row);
}

int SurfaceWidth() { return OnCanvas ? CanvasWidth() : TextColumns; }
// The canvas gives its bound, not its present row count, since moving below its last row adds
// rows.
int SurfaceLastRow() { return OnCanvas ? static_cast<int>(CanvasMostRows) : TextRows; }

// Every clear leaves the console attribute on black, on both surfaces.
void SurfaceClearRows(int first, int last) {
  SetBackground(0);
  if (OnCanvas) {
    CanvasClearRows(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - 1),
                    CurrentAttribute());
    return;
  }
  // Read before the window changes and the clear disturb the cursor, and restored only under the
  // full window, because positions count from the window's corner.
  const int x = CursorColumn();
  const int y = CursorRow();
  SetWindow(1, first, TextColumns, last);
  ClearWindow();
  SetWindow(1, 1, TextColumns, TextRows);
  MoveCursor(x, y);
}

void SurfaceClearAll() {
  SetBackground(0);
  if (OnCanvas) {
    CanvasClearRows(0, CanvasRows() - 1, CurrentAttribute());
    CanvasMoveCursor(0, 0);
  } else {
    ClearWindow();
  }
}

void SurfaceClearToLineEnd() {
  SetBackground(0);
  if (OnCanvas)
    CanvasClearToRowEnd(CurrentAttribute());
  else
    ClearToLineEnd();
}
