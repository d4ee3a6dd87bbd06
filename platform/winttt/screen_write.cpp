/*
 * Writes characters and attributes straight into the screen's cells, treating the screen as one
 * run of cells: four characters from column 79 of row 1 end in column 2 of row 2.
 */
#include <algorithm>

#include "platform/pc/virtual_pc.h"
#include "platform/winttt/winttt.h"

void WriteAt(int column, int row, std::uint8_t attribute, std::string_view text) {
  const int first = (row - 1) * TextColumns + column - 1;
  const int count = static_cast<int>(std::min<std::size_t>(text.size(), TextColumns));
  for (int i = 0; i < count; ++i) {
    const int cell = first + i;
    // Skips rather than stops, because a text that starts before the first cell may still reach
    // the screen.
    if (cell < 0 || cell >= TextColumns * Pc.textRows) continue;
    ScreenCells[cell * 2] = static_cast<std::uint8_t>(text[i]);
    ScreenCells[cell * 2 + 1] = attribute;
  }
}

ToolkitText RepeatChar(int n, std::uint8_t ch) {
  ToolkitText text;
  for (int i = 0; i < n; ++i) text.Append(ch);
  return text;
}

void ClearBlock(int left, int top, int right, int bottom, int foreground, int background) {
  // Without this limit the blanks would run on into the next row.
  right = std::min(right, TextColumns);
  const ToolkitText blanks = RepeatChar(right - left + 1, ' ');
  for (int row = top; row <= bottom; ++row)
    WriteAt(left, row, MakeAttr(foreground, background), blanks);
}
