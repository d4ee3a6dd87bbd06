#include "packview/shell/prompt_scroll.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "packview/shell/scroll_back.h"
#include "platform/pc/mouse_wheel.h"
#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"
#include "platform/winttt/winttt.h"

namespace {

constexpr std::size_t RowBytes = TextColumns * 2;
constexpr long PageRows = 24;
constexpr long WheelRows = 3;

struct ScrollKey {
  std::uint8_t scan;
  long rowsUp;  // towards the piece's first row
};

constexpr long AllTheWay = static_cast<long>(ScrollBackRows);
constexpr ScrollKey ScrollKeys[] = {
    {0x48, 1}, {0x50, -1}, {0x49, PageRows}, {0x51, -PageRows}, {0x47, AllTheWay}, {0x4F, -AllTheWay},
};

struct PromptView {
  std::array<std::uint8_t, ScreenBytes> left;  // the screen as playback left it
  CursorState cursor;
  long back;                                   // rows above that screen's top
};

PromptView View;

// The rows up a waiting key moves the view, if it is a scroll key; taken.
bool TakeScrollKey(long& rowsUp) {
  KeyStroke key;
  if (!PeekKey(key) || key.character != 0) return false;
  for (const ScrollKey& scroll : ScrollKeys) {
    if (scroll.scan != key.scan) continue;
    ReadKeyStroke();
    rowsUp = scroll.rowsUp;
    return true;
  }
  return false;
}

void Draw() {
  const std::size_t kept = ScrolledRows();
  for (int row = 0; row < TextRows; ++row) {
    const std::size_t line = kept - View.back + row;
    const std::uint8_t* cells = line < kept ? ScrolledRow(line) : View.left.data() + (line - kept) * RowBytes;
    std::memcpy(ScreenCells + row * RowBytes, cells, RowBytes);
  }
  if (View.back == 0) {
    PlaceCursor(View.cursor.column, View.cursor.row);
    SetCursorShape(View.cursor.startLine, View.cursor.endLine);
  } else {
    SetCursorShape(0, 0);
  }
}

}  // namespace

// The view is the screen itself, so that whatever shows the screen shows
// it; the screen as playback left it comes back before the prompt's key is
// taken (docs/quirks.md).
void ScrollAtPrompt() {
  StopKeepingRows();
  std::memcpy(View.left.data(), ScreenCells, ScreenBytes);
  View.cursor = GetCursorState();
  View.back = 0;
  const long kept = static_cast<long>(ScrolledRows());
  for (;;) {
    AwaitKeyOrWheel();
    long rowsUp = -WheelRows * TakeWheelTurns();
    if (rowsUp == 0 && !TakeScrollKey(rowsUp)) break;
    const long back = std::clamp(View.back + rowsUp, 0L, kept);
    if (back == View.back) continue;
    View.back = back;
    Draw();
  }
  if (View.back == 0) return;
  View.back = 0;
  Draw();
}
