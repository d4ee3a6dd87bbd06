/*
 * Moves the page by a row, by a page or to either end of the list, and swaps the list format. A
 * move that changes the page settles FirstVisible, LastVisible and Current before it calls
 * DrawPage, which draws from those three. Scrolling leaves Current alone, so its caller has to
 * have moved it already.
 */
#include <algorithm>

#include "packview/picker/picker.h"
#include "packview/picker/picker_draw.h"
#include "packview/picker/picker_keys.h"
#include "packview/picker/picker_layout.h"
#include "packview/picker/picker_state.h"
#include "platform/winttt/winttt.h"

namespace {

int PageSize() { return Pick.VisibleRows * Pick.ColumnsShown; }

// A page running past the list ends with the list; when the list fills a
// page, the last entry's row becomes the bottom row.
void EndPageAtList() {
  if (Pick.LastVisible <= Pick.EntryCount) return;
  Pick.LastVisible = static_cast<std::int16_t>(Pick.EntryCount);
  if (Pick.EntryCount >= PageSize()) AlignPageToEnd();
}

}  // namespace

void ScrollDown() {
  Pick.FirstVisible += Pick.ColumnsShown;
  ComputeLastVisible();
  DrawPage();
}

void ScrollUp() {
  Pick.FirstVisible -= Pick.ColumnsShown;
  ComputeLastVisible();
  DrawPage();
}

void GoFirst() {
  Pick.FirstVisible = 1;
  ComputeLastVisible();
  Pick.Current = 1;
  DrawPage();
}

void GoLast() {
  Pick.FirstVisible = static_cast<std::int16_t>(Pick.EntryCount - Pick.VisibleRows + 1);
  Pick.LastVisible = static_cast<std::int16_t>(Pick.EntryCount);
  Pick.Current = static_cast<std::int16_t>(Pick.EntryCount);
  DrawPage();
}

void PageUp() {
  const int p = PageSize();
  // Page and highlight both go back by p and stop at 1, so the highlight keeps its place in the
  // box unless the list's start is reached.
  if (Pick.FirstVisible > 1) Pick.FirstVisible = static_cast<std::int16_t>(std::max(Pick.FirstVisible - p, 1));
  ComputeLastVisible();
  Pick.Current = static_cast<std::int16_t>(std::max(Pick.Current - p, 1));
  DrawPage();
}

void PageDown() {
  const int p = PageSize();
  if (Pick.LastVisible < Pick.EntryCount) {
    Pick.FirstVisible += p;
    Pick.LastVisible += p;
    Pick.Current += p;
    if (Pick.LastVisible > Pick.EntryCount) {
      Pick.LastVisible = static_cast<std::int16_t>(Pick.EntryCount);
      // The page was full before the move, so the list is long enough to align without the test in
      // EndPageAtList. With 3 columns, 8 rows and 40 entries, 1 to 24 becomes 25 to 48, is cut at
      // 40 and realigned to 19 to 40.
      AlignPageToEnd();
      while (Pick.Current < Pick.FirstVisible) Pick.Current += Pick.ColumnsShown;
      if (Pick.Current > Pick.LastVisible) Pick.Current = Pick.LastVisible;
    }
    DrawPage();
    return;
  }
  DrawEntry(Pick.Current);
  if (OnLastRow())
    Pick.Current = Pick.LastVisible;
  else
    Pick.Current = static_cast<std::int16_t>(std::min<int>(Pick.Current + p, Pick.LastVisible));
  DrawHighlight(Pick.Current);
}

void SwitchFormat() {
  Pick.ShowLong = !Pick.ShowLong;
  Pick.ColumnsShown = Pick.ShowLong ? 1 : PickerConfig.Columns;
  CopyToScreen(Pick.SavedScreen.get(), ScreenRows * ScreenColumns);
  ComputeLayout();
  const int p = PageSize();
  Pick.FirstVisible = 1;
  Pick.LastVisible = static_cast<std::int16_t>(p);
  EndPageAtList();
  // Pages are tried from the list's start, since p has changed with the columns and the old page
  // bounds no longer fit.
  while (Pick.Current < Pick.FirstVisible || Pick.Current > Pick.LastVisible) {
    Pick.FirstVisible += p;
    Pick.LastVisible = static_cast<std::int16_t>(Pick.FirstVisible + p - 1);
    EndPageAtList();
  }
  DrawPickerBox();
  if (Pick.ListTopRow == Pick.TopRow) DrawPathLine();
  DrawPage();
}
