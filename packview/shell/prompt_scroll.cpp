#include "packview/shell/prompt_scroll.h"

#include <algorithm>

#include "packview/canvas/canvas.h"
#include "packview/canvas/canvas_view.h"
#include "packview/picker/comment_box.h"
#include "platform/pc/display_hardware.h"
#include "platform/pc/mouse_wheel.h"
#include "platform/pc/text_console.h"
#include "platform/winttt/winttt.h"

namespace {

constexpr long WheelRows = 3;
constexpr int WheelColumns = 8;
constexpr int WideStep = 40;
constexpr char TabCharacter = 9;
constexpr long AllTheWay = static_cast<long>(CanvasMostRows) + 1;

struct ViewMove {
  long rowsDown;
  int columnsRight;
};

struct PromptState {
  std::string_view text;
  std::size_t row;      // the canvas row the prompt stands on
  std::size_t lastTop;  // the view's first row at its lowest
  CursorState cursor;   // as the prompt's writing left it
};

PromptState Prompt;

// What each of the view's keys does: rows, pages of a screen less one row,
// and columns.
struct ViewKey {
  std::uint8_t scan;
  long rows, pages;
  int columns;
};

constexpr ViewKey ViewKeys[] = {
    {0x48, -1, 0, 0},         {0x50, 1, 0, 0},         {0x49, 0, -1, 0}, {0x51, 0, 1, 0},
    {0x47, -AllTheWay, 0, 0}, {0x4F, AllTheWay, 0, 0}, {0x4B, 0, 0, -1}, {0x4D, 0, 0, 1},
    {0x73, 0, 0, -WideStep},  {0x74, 0, 0, WideStep},
};

// How a waiting key moves the view, if it is one of the view's keys; taken.
bool TakeViewKey(ViewMove& move) {
  KeyStroke key;
  if (!PeekKey(key) || key.character != 0) return false;
  const long page = std::max(1, CurrentCanvasView().rows - 1);
  for (const ViewKey& view : ViewKeys) {
    if (view.scan != key.scan) continue;
    ReadKeyStroke();
    move = {view.rows + view.pages * page, view.columns};
    return true;
  }
  return false;
}

// A waiting key with this character (either case for a letter); taken.
bool TakeCharacter(char c) {
  KeyStroke key;
  const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  if (!PeekKey(key) || (key.character != c && key.character != lower)) return false;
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
void ScrollAtPrompt(std::string_view prompt, const CountedString<80>& piece) {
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
    const bool still = move.rowsDown == 0 && move.columnsRight == 0;
    if (still && TakeCharacter(TabCharacter)) {
      ShowComments(piece, CommentPlace::Centred);
      continue;
    }
    // For this piece only: the prompt's key gives the run's colours back.
    if (still && TakeCharacter('I')) {
      SetIceColours(!IceColours());
      continue;
    }
    if (still && !TakeViewKey(move)) break;
    view = CurrentCanvasView();
    const long top = std::clamp(static_cast<long>(view.top) + move.rowsDown, 0L,
                                static_cast<long>(Prompt.lastTop));
    const int left = std::clamp(view.left + move.columnsRight, 0, CanvasViewLastLeft());
    if (static_cast<std::size_t>(top) == view.top && left == view.left) continue;
    CanvasViewMoveTo(static_cast<std::size_t>(top), left);
    Draw();
  }
}
