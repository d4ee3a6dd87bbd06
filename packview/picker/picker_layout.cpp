/*
 * Works out where the box stands from the settings and the screen size, and which entry falls in
 * which cell. ComputeLayout has to run first, since the page arithmetic reads the VisibleRows,
 * ListTopRow and LeftColumn it stores; the rest depends on the FirstVisible, LastVisible and
 * Current that paging keeps.
 */
#include "packview/picker/picker_layout.h"

#include <algorithm>

#include "packview/picker/picker.h"
#include "packview/picker/picker_state.h"
#include "platform/winttt/winttt.h"

namespace {

// The 51-character line, a blank on each side and 1 for the frame; CellWidth is likewise 12 and
// two blanks.
constexpr int LongWidth = 54;
constexpr int CellWidth = 14;
constexpr int DefaultRows = 8;
constexpr int MostRows = 23;
constexpr int DefaultTop = 5;
constexpr int HeaderRows = 4;  // three blank rows and the divider

}  // namespace

void ComputeLayout() {
  const PickerSettings& c = PickerConfig;
  const int width = Pick.ShowLong ? LongWidth : c.Columns * CellWidth + 1;
  int left = (ScreenColumns - width) / 2;
  if (c.BoxLeft >= 1 && c.BoxLeft <= ScreenColumns) left = std::min<int>(c.BoxLeft, ScreenColumns - width);
  const int rows = c.ListRows >= 1 && c.ListRows <= MostRows ? c.ListRows : DefaultRows;
  int top = c.BoxTop >= 1 && c.BoxTop <= ScreenRows - 2 ? c.BoxTop : DefaultTop;
  const bool header = c.HeaderArea && top + HeaderRows < ScreenRows - 2;
  int listTop = header ? top + HeaderRows : top;
  int bottom = listTop + rows + 1;
  // A box reaching past the screen moves up at its full height: without a header, 8 rows from row
  // 20 of 25 would end at 29, so bottom becomes 25 and listTop 16.
  if (bottom > ScreenRows) {
    bottom = ScreenRows;
    listTop = bottom - rows - 1;
    top = header ? listTop - HeaderRows : listTop;
  }
  Pick.LeftColumn = static_cast<std::uint8_t>(left);
  Pick.RightColumn = static_cast<std::uint8_t>(left + width);
  Pick.VisibleRows = static_cast<std::uint8_t>(rows);
  Pick.TopRow = static_cast<std::uint8_t>(top);
  Pick.ListTopRow = static_cast<std::uint8_t>(listTop);
  Pick.BottomRow = static_cast<std::uint8_t>(bottom);
}

int EntryRow(int k) { return Pick.ListTopRow + 1 + (k - Pick.FirstVisible) / Pick.ColumnsShown; }

int EntryColumn(int k) {
  return Pick.LeftColumn + 1 + (k - Pick.FirstVisible) % Pick.ColumnsShown * CellWidth;
}

void ComputeLastVisible() {
  const int last = Pick.FirstVisible + Pick.VisibleRows * Pick.ColumnsShown - 1;
  Pick.LastVisible = static_cast<std::int16_t>(std::min<int>(last, Pick.EntryCount));
}

void AlignPageToEnd() {
  const int c = Pick.ColumnsShown;
  // For 50 entries in 5 columns and 8 rows this is 50 - 35 - 4 = 11, the start of a row.
  Pick.FirstVisible = static_cast<std::int16_t>(Pick.LastVisible - c * (Pick.VisibleRows - 1) -
                                                (Pick.LastVisible - 1) % c);
}

bool OnFirstRow() { return Pick.Current <= Pick.ColumnsShown; }
// Asks whether an entry stands directly below, so of 52 entries in 5 columns 48 already counts.
bool OnLastRow() { return Pick.Current + Pick.ColumnsShown > Pick.EntryCount; }
// A remainder by 1 is 0, so one column needs its own test.
bool AtRowStart() { return Pick.ColumnsShown == 1 || Pick.Current % Pick.ColumnsShown == 1; }
bool AtRowEnd() { return Pick.Current % Pick.ColumnsShown == 0; }
