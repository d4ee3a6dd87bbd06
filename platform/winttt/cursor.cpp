#include <algorithm>
#include <cstring>

#include "platform/pc/display_hardware.h"
#include "platform/winttt/winttt.h"

void CopyFromScreen(std::uint8_t* buffer, int n) {
  std::memcpy(buffer, ScreenCells, std::clamp(n, 0, TextColumns * Pc.textRows) * 2);
}

void CopyToScreen(const std::uint8_t* buffer, int n) {
  std::memcpy(ScreenCells, buffer, std::clamp(n, 0, TextColumns * Pc.textRows) * 2);
}

CursorState GetCursorState() {
  return {static_cast<std::uint8_t>(Pc.cursorColumn + 1),
          static_cast<std::uint8_t>(Pc.cursorRow + 1),
          static_cast<std::uint8_t>(Pc.cursorStart & 15),
          static_cast<std::uint8_t>(Pc.cursorEnd & 15)};
}

void PlaceCursor(int column, int row) {
  if (column < 1 || column > TextColumns || row < 1 || row > ScreenRows) return;
  Pc.cursorColumn = column - 1;
  Pc.cursorRow = row - 1;
}

void SetCursorShape(std::uint8_t start, std::uint8_t end) {
  // The BIOS hides the cursor by bit 5 of the start line; 0 to 0 would be a
  // one-line cursor at the top of the cell (docs/quirks.md).
  constexpr std::uint8_t Hidden = 0x20;
  if (start == 0 && end == 0)
    SetCursorLines(Hidden, 0);
  else
    SetCursorLines(start, end);
}
