/*
 * Turns the picker's shared record Pick into screen cells. ComputeLayout fixes the box's edges
 * from PickerConfig, and the paging functions keep FirstVisible and LastVisible, entry numbers
 * counted from 1, in step with its rows and columns. DrawPickerBox clears and frames the area, so
 * the path line and the entries have to be drawn after it. DrawPage sends the entries through
 * FormatEntry and DrawCell and leaves the current one to DrawHighlight, which also shows its file
 * information.
 */
#include "packview/picker/picker_draw.h"

#include <algorithm>

#include "packview/picker/entry_list.h"
#include "packview/picker/file_info.h"
#include "packview/picker/picker.h"
#include "packview/picker/real_names.h"
#include "packview/shell/art_mode.h"
#include "platform/pc/virtual_pc.h"
#include "platform/winttt/winttt.h"

namespace {

// The distance from the left edge to the right one: 53 columns lie between them, for the
// 51-character line and a blank on each side.
constexpr int LongWidth = 54;
// A 12-character name with a blank on each side.
constexpr int CellWidth = 14;
constexpr int DefaultRows = 8;
constexpr int MostRows = 23;
constexpr int DefaultTop = 5;
constexpr int HeaderRows = 4;  // three blank rows and the divider

constexpr int FirstShadowedStyle = 5;
constexpr int LastShadowedStyle = 9;
constexpr std::uint8_t FullBlock = 0xDB;
constexpr std::uint8_t LeftPointer = 0x11;

void DrawShadow() {
  // A box that reaches the right or bottom of the screen gets no shadow, as there is no column or
  // row left for it.
  if (Pick.RightColumn >= TextColumns || Pick.BottomRow >= ScreenRows) return;
  const ToolkitText block = RepeatChar(1, FullBlock);
  for (int row = Pick.TopRow + 1; row <= Pick.BottomRow + 1; ++row)
    WriteAt(Pick.RightColumn + 1, row, ShadowAttr, block);
  // This row stops under the right edge; the corner cell beyond it comes from the loop's last
  // pass.
  WriteAt(Pick.LeftColumn + 1, Pick.BottomRow + 1, ShadowAttr,
          RepeatChar(Pick.RightColumn - Pick.LeftColumn, FullBlock));
}

void DrawHeaderDivider() {
  const PickerSettings& c = PickerConfig;
  DrawDivider(Pick.LeftColumn + 1, Pick.RightColumn - 1, Pick.ListTopRow, c.FrameForeground,
              c.FrameBackground, c.BoxStyle);
  const DividerChars tees = DividerStyle(c.BoxStyle);
  const std::uint8_t attribute = MakeAttr(c.FrameForeground, c.FrameBackground);
  // The tees replace the frame's own side characters, so this has to run after DrawFrame.
  WriteAt(Pick.LeftColumn, Pick.ListTopRow, attribute, RepeatChar(1, tees.leftTee));
  WriteAt(Pick.RightColumn, Pick.ListTopRow, attribute, RepeatChar(1, tees.rightTee));
}

constexpr int NameWidth = 12;
// Art mode's long line: the two gaps of four blanks and the one of two
// made single leave the name seven columns more.
constexpr int ArtNameWidth = NameWidth + 2 * 3 + 1;
constexpr int SizeWidth = 8;
constexpr std::string_view MonthNames[] = {"Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ",
                                           "Jul ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec "};

// The packed DOS stamp, seconds left out.
struct Stamp {
  int year, month, day, hour, minute;
};

// A time word of 0x6F20 gives 0x6F20 >> 11 = 13 hours and, from the next six bits, 57 minutes,
// which LongLine writes as " 1:57p".
Stamp Unpack(std::uint32_t stamp) {
  const std::uint32_t time = stamp & 0xFFFF;
  const std::uint32_t date = stamp >> 16;
  return {static_cast<int>(1980 + (date >> 9)), static_cast<int>(date >> 5 & 15),
          static_cast<int>(date & 31), static_cast<int>(time >> 11),
          static_cast<int>(time >> 5 & 63)};
}

PickerText TwoDigits(int n, std::uint8_t fill) { return PadLeft(NumberText(n).View(), 2, fill); }

// In art mode the name is the real one, as much of it as the line holds
// with single blanks between the other fields (docs/quirks.md).
PickerText LongLine(int k) {
  const EntryNode* e = EntryAt(k);
  const Stamp s = Unpack(e->Stamp);
  const bool art = ArtMode();
  const std::string_view gap = art ? " " : "    ";
  // Noon stays 12 "a" and midnight is 0 "a" (docs/quirks.md).
  const bool afternoon = s.hour > 12;
  // With a valid month both forms come to 51 columns, 12+8+4+11+4+6+2+4 or 19+8+1+11+1+6+1+4, so a
  // redrawn cell covers the old one whole.
  PickerText line = art ? PadRight(FitName(RealName(k), ArtNameWidth), ArtNameWidth, ' ')
                        : PadRight(EntryFileName(k).View(), NameWidth, ' ');
  // A size of more digits keeps its first eight (docs/quirks.md).
  line.Append(
      PadLeft(IsDirectory(e->Attributes) ? "<DIR>" : NumberText(e->Size).View(), SizeWidth, ' ')
          .View());
  line.Append(gap);
  // The four month bits can also hold 0 and 13 to 15, which have no name in the table.
  if (s.month >= 1 && s.month <= 12) line.Append(MonthNames[s.month - 1]);
  line.Append(TwoDigits(s.day, '0').View());
  line.Append(",");
  line.Append(NumberText(s.year).View());
  line.Append(gap);
  line.Append(TwoDigits(afternoon ? s.hour - 12 : s.hour, ' ').View());
  line.Append(":");
  line.Append(TwoDigits(s.minute, '0').View());
  line.Append(afternoon ? "p" : "a");
  line.Append(art ? " " : "  ");
  line.Append(AttributeLetters(e->Attributes).View());
  return line;
}

bool OnPage(int k) { return k >= Pick.FirstVisible && k <= Pick.LastVisible; }

void DrawCell(int k, std::uint8_t attribute) {
  PickerText cell(" ");
  cell.Append(FormatEntry(k).View());
  cell.Append(" ");
  WriteAt(EntryColumn(k), EntryRow(k), attribute, cell);
}

}  // namespace

void ComputeLayout() {
  const PickerSettings& c = PickerConfig;
  const int width = Pick.ShowLong ? LongWidth : c.Columns * CellWidth + 1;
  int left = (TextColumns - width) / 2;
  // A BoxLeft outside the screen leaves the box centred; one too far right is pulled back until
  // the right edge fits.
  if (c.BoxLeft >= 1 && c.BoxLeft <= TextColumns)
    left = std::min<int>(c.BoxLeft, TextColumns - width);
  const int rows = c.ListRows >= 1 && c.ListRows <= MostRows ? c.ListRows : DefaultRows;
  int top = c.BoxTop >= 1 && c.BoxTop <= ScreenRows - 2 ? c.BoxTop : DefaultTop;
  const bool header = c.HeaderArea && top + HeaderRows < ScreenRows - 2;
  int listTop = header ? top + HeaderRows : top;
  int bottom = listTop + rows + 1;
  // A box running off the bottom is moved up with its row count kept. On 25 rows, a top of 20 with
  // 8 rows and no header would end at 29, so it becomes 16 to 25.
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

// Rows fill from left to right. With five columns and FirstVisible 11, entry 18 has offset 7: the
// second list row and, in EntryColumn, the third cell, 28 columns in.
int EntryRow(int k) { return Pick.ListTopRow + 1 + (k - Pick.FirstVisible) / Pick.ColumnsShown; }

int EntryColumn(int k) {
  return Pick.LeftColumn + 1 + (k - Pick.FirstVisible) % Pick.ColumnsShown * CellWidth;
}

void ComputeLastVisible() {
  const int last = Pick.FirstVisible + Pick.VisibleRows * Pick.ColumnsShown - 1;
  Pick.LastVisible = static_cast<std::int16_t>(std::min<int>(last, Pick.EntryCount));
}

// Counts back the full rows above the last one, then the entries before LastVisible in its own
// row. With LastVisible 43, five columns and eight rows: 43 - 35 - 2 = 6, the start of a row. The
// list must reach the bottom row, or the result falls below 1.
void AlignPageToEnd() {
  const int c = Pick.ColumnsShown;
  Pick.FirstVisible = static_cast<std::int16_t>(Pick.LastVisible - c * (Pick.VisibleRows - 1) -
                                                (Pick.LastVisible - 1) % c);
}

bool OnFirstRow() { return Pick.Current <= Pick.ColumnsShown; }
// True whenever no entry stands directly below: among 43 entries in five columns, 39 counts as
// well as 41 to 43.
bool OnLastRow() { return Pick.Current + Pick.ColumnsShown > Pick.EntryCount; }
// Any number modulo 1 is 0, so a single column needs its own test here, while AtRowEnd is then
// true for every entry.
bool AtRowStart() { return Pick.ColumnsShown == 1 || Pick.Current % Pick.ColumnsShown == 1; }
bool AtRowEnd() { return Pick.Current % Pick.ColumnsShown == 0; }

void DrawPickerBox() {
  const PickerSettings& c = PickerConfig;
  const bool header = Pick.ListTopRow != Pick.TopRow;
  if (header)
    ClearBlock(Pick.LeftColumn, Pick.TopRow, Pick.RightColumn, Pick.ListTopRow - 1,
               c.FrameForeground, c.FrameBackground);
  ClearBlock(Pick.LeftColumn, Pick.ListTopRow, Pick.RightColumn, Pick.BottomRow, c.FileForeground,
             c.ListBackground);
  // Styles 5 to 9 are frames 0 to 4 with a shadow: 7 draws frame 2.
  const bool shadowed = c.BoxStyle >= FirstShadowedStyle && c.BoxStyle <= LastShadowedStyle;
  DrawFrame(Pick.LeftColumn, Pick.TopRow, Pick.RightColumn, Pick.BottomRow, c.FrameForeground,
            c.FrameBackground, shadowed ? c.BoxStyle - FirstShadowedStyle : c.BoxStyle);
  if (shadowed) DrawShadow();
  if (header) DrawHeaderDivider();
}

void DrawPathLine() {
  PickerText path = Pick.Directory;
  path.Append(Pick.NameMask.View());
  const int width = Pick.RightColumn - Pick.LeftColumn;
  // The text starts two columns in and may run up to the column before the right edge. At width 54
  // that is 52 characters: a longer path keeps its last 51 behind the pointer.
  if (static_cast<int>(path.Length()) > width - 2) {
    PickerText cut = RepeatChar(1, LeftPointer);
    cut.Append(path.View().substr(path.Length() - (width - 3)));
    path = cut;
  }
  // In the frame's colours: in the viewer, light grey on light grey, so the
  // path does not show there.
  WriteAt(Pick.LeftColumn + 2, Pick.TopRow,
          MakeAttr(PickerConfig.FrameForeground, PickerConfig.FrameBackground), path);
}

PickerText FormatEntry(int k) {
  if (Pick.ShowLong) return LongLine(k);
  return PadRight(EntryFileName(k).View(), NameWidth, ' ');
}

PickerText AttributeLetters(std::uint8_t attributes) {
  PickerText letters;
  letters.Append(attributes & DosReadOnly ? 'R' : ' ');
  letters.Append(attributes & DosHidden ? 'H' : ' ');
  letters.Append(attributes & DosSystem ? 'S' : ' ');
  letters.Append(attributes & DosArchive ? 'A' : ' ');
  return letters;
}

void DrawEntry(int k) {
  if (!OnPage(k)) return;
  const PickerSettings& c = PickerConfig;
  const bool directory = IsDirectory(EntryAt(k)->Attributes);
  DrawCell(k, MakeAttr(directory ? c.DirectoryForeground : c.FileForeground, c.ListBackground));
}

void DrawHighlight(int k) {
  // Off the page the information is left alone too, so callers scroll first.
  if (!OnPage(k)) return;
  DrawCell(k, MakeAttr(PickerConfig.HighlightForeground, PickerConfig.HighlightBackground));
  ShowFileInfo(k);
}

void DrawPage() {
  const PickerSettings& c = PickerConfig;
  // The list's last row may be short, and cells of the page shown before would stay beside it. A
  // list longer than a page ends on the bottom row, so clearing that one is enough.
  if (Pick.ColumnsShown > 1 && Pick.LastVisible == Pick.EntryCount)
    ClearBlock(Pick.LeftColumn + 1, Pick.BottomRow - 1, Pick.RightColumn - 1, Pick.BottomRow - 1,
               c.FileForeground, c.ListBackground);
  for (int k = Pick.FirstVisible; k <= Pick.LastVisible; ++k)
    if (k != Pick.Current) DrawEntry(k);
  DrawHighlight(Pick.Current);
}
