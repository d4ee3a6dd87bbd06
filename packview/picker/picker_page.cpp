/*
 * Draws entries into the cells that EntryRow and EntryColumn give for them. DrawPage leaves
 * Current to DrawHighlight, which also shows its file information, and has DrawEntry draw the
 * others; both pass over an entry off the page, so callers needn't check.
 */
#include "packview/picker/entry_list.h"
#include "packview/picker/file_info.h"
#include "packview/picker/picker.h"
#include "packview/picker/picker_draw.h"
#include "packview/picker/picker_layout.h"
#include "platform/winttt/winttt.h"

namespace {

bool OnPage(int k) { return k >= Pick.FirstVisible && k <= Pick.LastVisible; }

// The blanks widen the 12-character name to the 14-column cell, so a redraw covers the whole of an
// old highlight.
void DrawCell(int k, std::uint8_t attribute) {
  PickerText cell(" ");
  cell.Append(FormatEntry(k).View());
  cell.Append(" ");
  WriteAt(EntryColumn(k), EntryRow(k), attribute, cell);
}

}  // namespace

void DrawEntry(int k) {
  if (!OnPage(k)) return;
  const PickerSettings& c = PickerConfig;
  const bool directory = IsDirectory(EntryAt(k)->Attributes);
  DrawCell(k, MakeAttr(directory ? c.DirectoryForeground : c.FileForeground, c.ListBackground));
}

void DrawHighlight(int k) {
  if (!OnPage(k)) return;
  DrawCell(k, MakeAttr(PickerConfig.HighlightForeground, PickerConfig.HighlightBackground));
  ShowFileInfo(k);
}

void DrawPage() {
  const PickerSettings& c = PickerConfig;
  // The list's last row may be short, and cells of the former page would show past its end.
  if (Pick.ColumnsShown > 1 && Pick.LastVisible == Pick.EntryCount)
    ClearBlock(Pick.LeftColumn + 1, Pick.BottomRow - 1, Pick.RightColumn - 1, Pick.BottomRow - 1,
               c.FileForeground, c.ListBackground);
  for (int k = Pick.FirstVisible; k <= Pick.LastVisible; ++k)
    if (k != Pick.Current) DrawEntry(k);
  DrawHighlight(Pick.Current);
}
