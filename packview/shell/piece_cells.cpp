#include "packview/shell/piece_cells.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "packview/canvas/canvas.h"
#include "packview/sauce/sauce.h"

namespace {

// The field's text without the spaces and NULs that pad it.
std::string FieldText(SauceField field) {
  std::string_view text = SauceFieldBytes(field);
  while (!text.empty() && (text.back() == ' ' || text.back() == 0)) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

// Blank rows below the piece are no part of it (docs/quirks.md).
PieceCells PieceOnCanvas(std::size_t mostRows) {
  PieceCells cells;
  cells.columns = CanvasWidth();
  cells.rows = std::max<std::size_t>(1, CanvasUsedRows());
  if (mostRows != 0) cells.rows = std::min(cells.rows, mostRows);
  cells.row = CanvasRow;
  return cells;
}

PieceTexts PieceRecordTexts() {
  PieceTexts texts;
  if (SauceFieldBytes(SauceId) != "SAUCE") return texts;
  texts.title = FieldText(SauceTitle);
  texts.author = FieldText(SauceAuthor);
  texts.group = FieldText(SauceGroup);
  return texts;
}
