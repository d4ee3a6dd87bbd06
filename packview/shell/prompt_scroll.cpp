#include "packview/shell/prompt_scroll.h"

#include <algorithm>

#include "packview/canvas/canvas.h"
#include "packview/canvas/canvas_view.h"
#include "platform/pc/mouse_wheel.h"
#include "platform/pc/text_console.h"
#include "platform/winttt/winttt.h"

namespace {

constexpr long WheelRows = 3;
constexpr int WheelColumns = 8;
constexpr int WideStep = 40;
constexpr long AllTheWay = static_cast<long>(CanvasMostRows) + 1;

struct ViewMove {
  long rowsDown;
  int columnsRight;
};

struct PromptState {
  std::string_view text;
  std::size_t row;     // the canvas row the prompt stands on
  std::size_t lastTop; // the view's first row at its lowest
  CursorState cursor;  // as the prompt's writing left it
};

PromptState Prompt;

// How a waiting key moves the view, if it is one of the view's keys; taken.
bool TakeViewKey(ViewMove& move) {
  KeyStroke key;
  if (!PeekKey(key) || key.character != 0) return false;
  const long page = std::max(1, CurrentCanvasView().rows - 1);
  switch (key.scan) {
    case 0x48: move = {-1, 0}; break;
    case 0x50: move = {1, 0}; break;
    case 0x49: move = {-page, 0}; break;
    case 0x51: move = {page, 0}; break;
    case 0x47: move = {-AllTheWay, 0}; break;
    case 0x4F: move = {AllTheWay, 0}; break;
    case 0x4B: move = {0, -1}; break;
    case 0x4D: move = {0, 1}; break;
    case 0x73: move = {0, -WideStep}; break;
    case 0x74: move = {0, WideStep}; break;
    default: return false;
  }
  ReadKeyStroke();
  return true;
}

// The view, and the prompt where the view shows its row.
void Draw() {
  DrawCanvasView();
  const CanvasView view = CurrentCanvasView();
  if (Prompt.row < view.top || Prompt.row >= view.top + static_cast<std::size_t>(view.rows)) {
    SetCursorShape(0, 0);
    return;
  }
  MoveCursor(1, static_cast<int>(Prompt.row - view.top) + 1);
  for (const char c : Prompt.text) PutChar(static_cast<std::uint8_t>(c));
  SetCursorShape(Prompt.cursor.startLine, Prompt.cursor.endLine);
}

}  // namespace

// The view is drawn into the screen itself, so that whatever shows the
// screen shows it (docs/quirks.md).
void ScrollAtPrompt(std::string_view prompt) {
  Prompt.text = prompt;
  Prompt.row = CanvasUsedRows();
  Prompt.cursor = GetCursorState();
  CanvasView view = CurrentCanvasView();
  const auto rows = static_cast<std::size_t>(view.rows);
  const std::size_t promptTop = Prompt.row + 1 > rows ? Prompt.row + 1 - rows : 0;
  if (Prompt.row < view.top || Prompt.row >= view.top + rows) view.top = promptTop;
  Prompt.lastTop = std::max(view.top, promptTop);
  CanvasViewMoveTo(view.top, view.left);
  Draw();
  for (;;) {
    AwaitKeyOrWheel();
    ViewMove move{WheelRows * TakeWheelTurns(), WheelColumns * TakeWheelSideTurns()};
    if (move.rowsDown == 0 && move.columnsRight == 0 && !TakeViewKey(move)) break;
    view = CurrentCanvasView();
    const long top = std::clamp(static_cast<long>(view.top) + move.rowsDown, 0L, static_cast<long>(Prompt.lastTop));
    const int left = std::clamp(view.left + move.columnsRight, 0, CanvasViewLastLeft());
    if (static_cast<std::size_t>(top) == view.top && left == view.left) continue;
    CanvasViewMoveTo(static_cast<std::size_t>(top), left);
    Draw();
  }
}
