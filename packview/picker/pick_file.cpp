/*
 * Runs one pick from start to end on the shared Pick state. PickFile resets Pick, saves the
 * screen, splits the mask, computes the layout, opens the directory and leaves the rest to
 * RunPickerKeys. The order matters: the box needs the layout, and the reading needs Directory and
 * NameMask. Once the screen is saved, each way out passes through RestorePickerScreen, which also
 * frees the list, so the result is taken from PickedName and not from a node.
 */
#include "packview/picker/entry_list.h"
#include "packview/picker/picker.h"
#include "packview/picker/picker_draw.h"
#include "packview/picker/picker_keys.h"
#include "packview/picker/picker_layout.h"
#include "packview/picker/picker_open.h"
#include "packview/picker/picker_paths.h"
#include "packview/picker/picker_state.h"
#include "platform/winttt/winttt.h"

PickerState Pick;
bool OutOfMemory;

namespace {

int ScreenCopyCells() { return ScreenRows * ScreenColumns; }

}  // namespace

void SavePickerScreen() {
  const int cells = ScreenCopyCells();
  if (!DosTakeMemory(cells * 2)) {
    OutOfMemory = true;
    return;
  }
  Pick.SavedScreen = std::make_unique<std::uint8_t[]>(cells * 2);
  CopyFromScreen(Pick.SavedScreen.get(), cells);
  Pick.SavedCursor = GetCursorState();
  SetCursorShape(0, 0);
}

void RestorePickerScreen() {
  // Counted afresh, so ScreenRows must still be what it was at the save; otherwise the copy and
  // the returned budget no longer match.
  const int cells = ScreenCopyCells();
  if (PickerConfig.RestoreOnExit) CopyToScreen(Pick.SavedScreen.get(), cells);
  PlaceCursor(Pick.SavedCursor.column, Pick.SavedCursor.row);
  SetCursorShape(Pick.SavedCursor.startLine, Pick.SavedCursor.endLine);
  FreeEntries();
  Pick.SavedScreen.reset();
  DosReturnMemory(cells * 2);
}

void OpenDirectory() {
  DrawPickerBox();
  ReadDirectory();
  // Without a header area the path is written into the top border, so the frame has to be there
  // first.
  if (Pick.ListTopRow == Pick.TopRow) DrawPathLine();
  if (Pick.EntryCount == 0)
    WriteAt(Pick.LeftColumn + 2, Pick.ListTopRow + 1,
            MakeAttr(PickerConfig.FileForeground, PickerConfig.ListBackground), "No files ... ");
  else
    GoFirst();
}

std::uint16_t PickFile(const CountedString<80>& mask, CountedString<80>& name) {
  Pick = PickerState{};
  Pick.Mask = mask;
  OutOfMemory = false;
  Pick.ShowLong = PickerConfig.LongFormat;
  Pick.Forward = PickerConfig.ListOrder == 1;
  Pick.ColumnsShown = Pick.ShowLong ? 1 : PickerConfig.Columns;
  name.Clear();
  SavePickerScreen();
  // Nothing was charged or copied, so there is no screen to restore.
  if (OutOfMemory) return PickOutOfMemory;
  if (DosCurrentDirectory(0, Pick.StartDirectory) != DosOk) {
    RestorePickerScreen();
    return PickNoCurrentDirectory;
  }
  Pick.Code = PickChosen;
  SplitMask();
  ComputeLayout();
  OpenDirectory();
  if (OutOfMemory) {
    RestorePickerScreen();
    return PickOutOfMemory;
  }
  RunPickerKeys();
  RestorePickerScreen();
  name = Pick.PickedName;
  return Pick.Code;
}
