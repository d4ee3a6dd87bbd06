/*
 * Runs the picker's dialogue: it opens a directory into the box, reads keys and moves the
 * highlight until a name is chosen, the user cancels or a listing is empty. OpenDirectory comes
 * first, and RunPickerKeys then passes each key to the name search, to ArtKey and to PickerKey, in
 * that order. The movement functions change FirstVisible, LastVisible and Current in Pick and
 * redraw either two cells or the whole page. In several columns FirstVisible has to stay at the
 * start of a row, since the drawing code counts cells from it. ChooseEntry can replace the list in
 * the middle of the loop.
 */
#include "packview/picker/picker_keys.h"

#include <algorithm>

#include "packview/picker/art_listing.h"
#include "packview/picker/comment_box.h"
#include "packview/picker/name_search.h"
#include "packview/picker/entry_list.h"
#include "packview/picker/file_info.h"
#include "packview/picker/folder_notice.h"
#include "packview/picker/picker.h"
#include "packview/picker/picker_draw.h"
#include "packview/picker/picker_state.h"
#include "packview/shell/art_mode.h"
#include "platform/pc/virtual_pc.h"
#include "platform/winttt/winttt.h"

namespace {

constexpr std::uint8_t EnterKey = 0x0D;
constexpr std::uint8_t EscKey = 0x1B;
constexpr std::uint8_t SpaceKey = 0x20;
constexpr std::uint8_t TabKey = 0x09;
// From here on the codes are PC scan codes with the high bit set: Up is 0x48, so 0xC8.
constexpr std::uint8_t HomeKey = 0xC7;
constexpr std::uint8_t UpKey = 0xC8;
constexpr std::uint8_t PageUpKey = 0xC9;
constexpr std::uint8_t LeftKey = 0xCB;
constexpr std::uint8_t RightKey = 0xCD;
constexpr std::uint8_t EndKey = 0xCF;
constexpr std::uint8_t DownKey = 0xD0;
constexpr std::uint8_t PageDownKey = 0xD1;
constexpr std::uint8_t CtrlEndKey = 0xF5;
constexpr std::uint8_t CtrlHomeKey = 0xF7;

void Down() {
  if (OnLastRow()) return;
  // DrawEntry gives the old cell its plain colour and has to come before Current changes; if the
  // page scrolls, DrawPage paints over it anyway.
  DrawEntry(Pick.Current);
  Pick.Current += Pick.ColumnsShown;
  if (Pick.Current <= Pick.LastVisible)
    DrawHighlight(Pick.Current);
  else
    ScrollDown();
}

void Up() {
  if (OnFirstRow()) return;
  DrawEntry(Pick.Current);
  Pick.Current -= Pick.ColumnsShown;
  if (Pick.Current >= Pick.FirstVisible)
    DrawHighlight(Pick.Current);
  else
    ScrollUp();
}

void Next() {
  if (Pick.Current >= Pick.EntryCount) return;
  DrawEntry(Pick.Current);
  ++Pick.Current;
  // Unlike Down, this runs on from a row's end into the next row, so passing LastVisible needs a
  // scroll of just one row.
  if (Pick.Current > Pick.LastVisible)
    ScrollDown();
  else
    DrawHighlight(Pick.Current);
}

void Previous() {
  if (Pick.Current <= 1) return;
  DrawEntry(Pick.Current);
  --Pick.Current;
  if (Pick.Current < Pick.FirstVisible)
    ScrollUp();
  else
    DrawHighlight(Pick.Current);
}

void ToFirst() {
  // With the first page already showing, two cells are redrawn instead of the page.
  if (Pick.FirstVisible == 1)
    MoveHighlight(1);
  else
    GoFirst();
}

void Home() {
  if (Pick.ColumnsShown == 1)
    ToFirst();
  else if (!AtRowStart())
    MoveHighlight(Pick.Current - (Pick.Current - 1) % Pick.ColumnsShown);
}

void End() {
  if (Pick.ColumnsShown == 1) {
    if (Pick.EntryCount > Pick.LastVisible)
      GoLast();
    else
      MoveHighlight(Pick.EntryCount);
  } else if (!AtRowEnd()) {
    DrawEntry(Pick.Current);
    // In five columns 18 gives 18 + 5 - 3 = 20. In a short last row ending at 43, entry 41 gives
    // 45, which the next line cuts to 43.
    const int rowEnd = Pick.Current + Pick.ColumnsShown - Pick.Current % Pick.ColumnsShown;
    Pick.Current = static_cast<std::int16_t>(std::min<int>(rowEnd, Pick.LastVisible));
    DrawHighlight(Pick.Current);
  }
}

void ToLast() {
  if (Pick.LastVisible == Pick.EntryCount) {
    MoveHighlight(Pick.EntryCount);
    return;
  }
  // AlignPageToEnd works back from LastVisible, so this has to be set first. The list is longer
  // than a page here, which keeps FirstVisible at 1 or more.
  Pick.LastVisible = static_cast<std::int16_t>(Pick.EntryCount);
  AlignPageToEnd();
  Pick.Current = static_cast<std::int16_t>(Pick.EntryCount);
  DrawPage();
}

int PageSize() { return Pick.VisibleRows * Pick.ColumnsShown; }

// The page ends at last, or with the list when last runs past it; when the
// list fills a page, the last entry's row becomes the bottom row. Mended:
// last is taken as an int, since a page running past an entry near the
// largest count would wrap the page's 16-bit counters (docs/quirks.md).
void EndPageAt(int last) {
  if (last <= Pick.EntryCount) {
    Pick.LastVisible = static_cast<std::int16_t>(last);
    return;
  }
  Pick.LastVisible = static_cast<std::int16_t>(Pick.EntryCount);
  // Aligning a shorter list would give a first entry below 1: three entries in five columns and
  // eight rows come to 3 - 35 - 2 = -34.
  if (Pick.EntryCount >= PageSize()) AlignPageToEnd();
}

// Tab opens the highlighted file's comment block over the panel, in art
// mode only: the list has no use for the key (docs/quirks.md).
bool ArtKey(std::uint8_t code) {
  // False hands the key on to PickerKey; true means it is used up and the loop goes on.
  if (!ArtMode() || code != TabKey) return false;
  PickerText path = Pick.Directory;
  path.Append(EntryFileName(Pick.Current).View());
  ShowComments(path, CommentPlace::OverPanel);
  return true;
}

}  // namespace

void OpenDirectory() {
  const PickerText highlight = TakeOpeningHighlight();
  DrawPickerBox();
  ReadDirectory();
  // Without a header area the path is written over the frame's top edge, so the box must be drawn
  // already.
  if (Pick.ListTopRow == Pick.TopRow) DrawPathLine();
  // No page is set up for an empty list; RunPickerKeys sees the zero count and ends.
  if (Pick.EntryCount == 0) {
    WriteAt(Pick.LeftColumn + 2, Pick.ListTopRow + 1,
            MakeAttr(PickerConfig.FileForeground, PickerConfig.ListBackground), "No files ... ");
    return;
  }
  for (int k = 1; k <= Pick.EntryCount; ++k) {
    if (!highlight.Empty() && EntryFileName(k) == highlight) return GoTo(k);
  }
  GoFirst();
}

// Nothing scrolls here, so k has to be on the page; otherwise Current would change with no
// highlight showing.
void MoveHighlight(int k) {
  DrawEntry(Pick.Current);
  Pick.Current = static_cast<std::int16_t>(k);
  DrawHighlight(Pick.Current);
}

// Expects a list with at least one entry, which RunPickerKeys makes sure of before its loop.
bool PickerKey(std::uint8_t code) {
  switch (code) {
    case DownKey:
    case MouseMovedDown:
      Down();
      return false;
    case UpKey:
    case MouseMovedUp:
      Up();
      return false;
    case RightKey:
      Next();
      return false;
    case LeftKey:
      Previous();
      return false;
    case MouseMovedRight:
      // The mouse stays within the row, where the arrow keys run on into the next one. With one
      // column each entry is both ends of its row, so sideways movement does nothing.
      if (!AtRowEnd() && Pick.Current < Pick.LastVisible) MoveHighlight(Pick.Current + 1);
      return false;
    case MouseMovedLeft:
      if (!AtRowStart()) MoveHighlight(Pick.Current - 1);
      return false;
    case HomeKey:
      Home();
      return false;
    case CtrlHomeKey:
      if (Pick.Current > 1) ToFirst();
      return false;
    case EndKey:
      End();
      return false;
    case CtrlEndKey:
      if (Pick.Current < Pick.EntryCount) ToLast();
      return false;
    case PageUpKey:
      if (Pick.Current > 1) PageUp();
      return false;
    case PageDownKey:
      if (Pick.Current < Pick.EntryCount) PageDown();
      return false;
    case SpaceKey:
      if (PickerConfig.SpaceToggles) SwitchFormat();
      return false;
    case EnterKey:
    case MouseLeftButton:
      // False after a directory was opened or refused, so the loop carries on with the list now in
      // the box.
      return ChooseEntry();
    case EscKey:
    case MouseRightButton:
      if (!PickerConfig.EscapeAllowed) return false;
      Pick.Code = PickCancelled;
      Pick.PickedName.Clear();
      return true;
    default:
      return false;
  }
}

void RunPickerKeys() {
  if (Pick.EntryCount == 0) {
    Pick.Code = PickNothingListed;
    // Longer than the viewer's box, it runs on past its right edge
    // (docs/quirks.md).
    WriteAt(Pick.LeftColumn + 1, Pick.ListTopRow + 1,
            MakeAttr(PickerConfig.DirectoryForeground, PickerConfig.FrameBackground),
            " No files found.... press any key");
    ReadKeyCode();
    return;
  }
  for (;;) {
    std::uint8_t code = ReadKeyCode();
    // The notice's row is the art panel's last: the panel comes back whole.
    const bool noticed = Pick.NoticeShown;
    // Whatever the key is, it takes the notice away and still does its own work below.
    ClearFolderNotice();
    if (noticed && ArtMode()) ShowFileInfo(Pick.Current);
    if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
    // A key the search takes never reaches the commands; any other key ends the search before it
    // acts.
    if (SearchByName(code)) continue;
    EndNameSearch();
    const bool ends = ArtKey(code) ? false : PickerKey(code);
    // The key may have opened a directory with nothing in it, and then no entry is left to move
    // to.
    if (Pick.EntryCount == 0) {
      Pick.Code = PickNothingListed;
      return;
    }
    if (ends) return;
  }
}

// The caller has already moved Current onto the row that comes into view, and DrawPage highlights
// it there.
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

void GoTo(int k) {
  const int p = PageSize();
  // With pages of 40, entry 42 gives 41 / 40 * 40 + 1 = 41. If the list ends at 43, EndPageAt then
  // draws the start back to 6, so the page shows 6 to 43.
  Pick.FirstVisible = static_cast<std::int16_t>((k - 1) / p * p + 1);
  EndPageAt(Pick.FirstVisible + p - 1);
  Pick.Current = static_cast<std::int16_t>(k);
  DrawPage();
}

// Counts rows as entries, so it holds for one column only, with a list longer than the page: 43
// entries in 8 rows show 36 to 43.
void GoLast() {
  Pick.FirstVisible = static_cast<std::int16_t>(Pick.EntryCount - Pick.VisibleRows + 1);
  Pick.LastVisible = static_cast<std::int16_t>(Pick.EntryCount);
  Pick.Current = static_cast<std::int16_t>(Pick.EntryCount);
  DrawPage();
}

void PageUp() {
  const int p = PageSize();
  if (Pick.FirstVisible > 1)
    Pick.FirstVisible = static_cast<std::int16_t>(std::max(Pick.FirstVisible - p, 1));
  ComputeLastVisible();
  // On the first page this comes to entry 1, since no entry there is numbered above p.
  Pick.Current = static_cast<std::int16_t>(std::max(Pick.Current - p, 1));
  DrawPage();
}

void PageDown() {
  const int p = PageSize();
  if (Pick.LastVisible < Pick.EntryCount) {
    // Kept as an int because the sum may pass both the list's end and the 16-bit range before it
    // is cut to LastVisible.
    int current = Pick.Current + p;
    Pick.FirstVisible = static_cast<std::int16_t>(Pick.FirstVisible + p);
    // LastVisible is still the old page's end here. From 1 to 40 of 43 entries, the call gets 80
    // and sets the page to 6 to 43.
    EndPageAt(Pick.LastVisible + p);
    while (current < Pick.FirstVisible) current += Pick.ColumnsShown;
    Pick.Current = static_cast<std::int16_t>(std::min<int>(current, Pick.LastVisible));
    DrawPage();
    return;
  }
  DrawEntry(Pick.Current);
  // The last page does not scroll. It holds at most p entries, so Current + p lies past its end
  // and the highlight lands on the last entry either way.
  if (OnLastRow())
    Pick.Current = Pick.LastVisible;
  else
    Pick.Current = static_cast<std::int16_t>(std::min<int>(Pick.Current + p, Pick.LastVisible));
  DrawHighlight(Pick.Current);
}

void SwitchFormat() {
  Pick.ShowLong = !Pick.ShowLong;
  Pick.ColumnsShown = Pick.ShowLong ? 1 : PickerConfig.Columns;
  // The new box may be narrower than the old one, so the screen saved at the start goes back first
  // and covers what the old box leaves outside.
  CopyToScreen(Pick.SavedScreen.get(), ScreenRows * TextColumns);
  ComputeLayout();
  // Depends on both ColumnsShown and the VisibleRows that ComputeLayout has just set.
  const int p = PageSize();
  Pick.FirstVisible = 1;
  EndPageAt(p);
  // Steps through whole pages until one holds Current. With 43 entries and 8 long rows, entry 42
  // passes 33 to 40; the next page, from 41, is drawn back to 36 to 43.
  while (Pick.Current < Pick.FirstVisible || Pick.Current > Pick.LastVisible) {
    Pick.FirstVisible = static_cast<std::int16_t>(Pick.FirstVisible + p);
    EndPageAt(Pick.FirstVisible + p - 1);
  }
  DrawPickerBox();
  if (Pick.ListTopRow == Pick.TopRow) DrawPathLine();
  DrawPage();
}

bool ChooseEntry() {
  const PickerText name = EntryFileName(Pick.Current);
  if (!IsDirectory(EntryAt(Pick.Current)->Attributes)) {
    Pick.PickedName = Pick.Directory;
    Pick.PickedName.Append(name.View());
    return true;
  }
  // Mended: a folder that cannot be listed is not entered; the list stays
  // as it is, and a line says why (docs/quirks.md).
  if (FoldersChecked() && !PickerConfig.ReturnDirectories) {
    if (const std::string_view why = WhyNotEntered(name); !why.empty()) {
      ShowFolderNotice(why);
      return false;
    }
  }
  Pick.Directory = name == ".." ? ParentDirectory(Pick.Directory) : SubdirectoryPath(name);
  if (PickerConfig.ReturnDirectories) {
    Pick.PickedName = StripBackslash(Pick.Directory);
    return true;
  }
  // The old nodes are gone after this; name is a copy of its own, and the new listing sets Current
  // again unless it is empty.
  FreeEntries();
  OpenDirectory();
  return false;
}
