/*
 * Holds the picker's settings and runs one pick from start to end. PickFile resets the shared Pick
 * state, saves the screen, splits the mask, lays out the box, reads the directory and hands
 * control to the key loop. The outcome comes back through Pick.Code and Pick.PickedName. Once the
 * screen is saved, every return passes through RestorePickerScreen, which also frees the list.
 */
#include "packview/picker/picker.h"

#include "packview/picker/entry_list.h"
#include "packview/picker/picker_draw.h"
#include "packview/picker/picker_keys.h"
#include "packview/picker/picker_state.h"
#include "platform/pc/virtual_pc.h"
#include "platform/winttt/winttt.h"

PickerSettings PickerConfig;
bool OutOfMemory;

namespace {

// A cell is narrower than it is tall, so a hand moves the pointer across
// more cells than up or down for the same intent.
constexpr int PickerMouseColumns = 3;

constexpr PickerSettings ColourDefaults = {
    .BoxLeft = 0,
    .BoxTop = 0,
    .ListRows = 0,
    .AttributeMask = 0x31,
    .BoxStyle = 1,
    .FrameForeground = 7,
    .FrameBackground = 1,
    .ListBackground = 0,
    .FileForeground = 15,
    .DirectoryForeground = 14,
    .HighlightForeground = 0,
    .HighlightBackground = 3,
    .EscapeAllowed = true,
    .LongFormat = true,
    .Columns = 5,
    .HeaderArea = false,
    .RestoreOnExit = true,
    .SpaceToggles = true,
    .ListOrder = 1,
    .ListDirectories = true,
    .ReturnDirectories = false,
};

int ScreenCopyCells() { return ScreenRows * TextColumns; }

// Keeps the screen and the cursor and hides the cursor; without memory for
// the copy, sets OutOfMemory and does nothing else.
void SavePickerScreen() {
  const int cells = ScreenCopyCells();
  // Two bytes a cell: 25 rows of 80 charge 4000 bytes to the budget.
  if (!DosTakeMemory(cells * 2)) {
    OutOfMemory = true;
    return;
  }
  Pick.SavedScreen = std::make_unique<std::uint8_t[]>(cells * 2);
  CopyFromScreen(Pick.SavedScreen.get(), cells);
  // Read before the next line hides the cursor, or the hidden shape would be the one restored.
  Pick.SavedCursor = GetCursorState();
  SetCursorShape(0, 0);
}

// The screen (with RestoreOnExit) and the cursor put back; the list and the
// copy freed.
void RestorePickerScreen() {
  // Counted afresh, so ScreenRows must be what it was at the save, or the copy and the budget no
  // longer match.
  const int cells = ScreenCopyCells();
  if (PickerConfig.RestoreOnExit) CopyToScreen(Pick.SavedScreen.get(), cells);
  PlaceCursor(Pick.SavedCursor.column, Pick.SavedCursor.row);
  SetCursorShape(Pick.SavedCursor.startLine, Pick.SavedCursor.endLine);
  FreeEntries();
  Pick.SavedScreen.reset();
  DosReturnMemory(cells * 2);
}

}  // namespace

void InitPickerDefaults() {
  PickerConfig = ColourDefaults;
  // A monochrome screen changes just the four colours below; the other defaults hold for both.
  if (ColourScreen) return;
  PickerConfig.FrameForeground = 15;
  PickerConfig.FrameBackground = 0;
  PickerConfig.DirectoryForeground = 7;
  PickerConfig.HighlightBackground = 7;
}

void StartPicker() {
  InitPickerDefaults();
  MouseColumnThreshold = PickerMouseColumns;
}

// SpaceToggles is not written and keeps the value it had.
void WriteViewerPickerValues() {
  PickerConfig.BoxLeft = 2;
  PickerConfig.BoxTop = 10;
  PickerConfig.ListRows = 11;
  PickerConfig.AttributeMask = 0x21;
  PickerConfig.BoxStyle = 1;
  PickerConfig.FrameForeground = 7;
  PickerConfig.FrameBackground = 7;
  PickerConfig.ListBackground = 7;
  PickerConfig.FileForeground = 15;
  PickerConfig.DirectoryForeground = 15;
  PickerConfig.HighlightForeground = 0;
  PickerConfig.HighlightBackground = 3;
  PickerConfig.EscapeAllowed = true;
  PickerConfig.LongFormat = false;
  PickerConfig.Columns = 1;
  PickerConfig.HeaderArea = false;
  PickerConfig.RestoreOnExit = true;
  PickerConfig.ListOrder = 1;
  PickerConfig.ListDirectories = false;
  PickerConfig.ReturnDirectories = false;
}

std::uint16_t PickFile(const CountedString<80>& mask, CountedString<80>& name) {
  Pick = PickerState{};
  // Copied before name is cleared, so a caller may pass one string as both mask and name.
  Pick.Mask = mask;
  OutOfMemory = false;
  Pick.ShowLong = PickerConfig.LongFormat;
  Pick.Forward = PickerConfig.ListOrder == 1;
  Pick.ColumnsShown = Pick.ShowLong ? 1 : PickerConfig.Columns;
  name.Clear();
  SavePickerScreen();
  // Nothing has been saved or listed yet, so there is nothing to restore.
  if (OutOfMemory) return PickOutOfMemory;
  // Needed before SplitMask, which falls back on StartDirectory for a mask such as "*.ANS".
  if (DosCurrentDirectory(0, Pick.StartDirectory) != DosOk) {
    RestorePickerScreen();
    return PickNoCurrentDirectory;
  }
  Pick.Code = PickChosen;
  SplitMask();
  ComputeLayout();
  OpenDirectory();
  // A list cut short by memory is given up whole, though ScanPass kept the entries it had added.
  if (OutOfMemory) {
    RestorePickerScreen();
    return PickOutOfMemory;
  }
  RunPickerKeys();
  RestorePickerScreen();
  name = Pick.PickedName;
  return Pick.Code;
}
