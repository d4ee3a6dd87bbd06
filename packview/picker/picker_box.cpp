/*
 * Paints the picker's box and the path in its top border. The edges come from Pick and must have
 * been computed before, the colours and the style from PickerConfig. DrawPickerBox clears the
 * area, then lays the frame, the shadow and the header's divider over it; the path goes on last,
 * because it overwrites part of the frame.
 */
#include "packview/picker/picker.h"
#include "packview/picker/picker_draw.h"
#include "platform/winttt/winttt.h"

namespace {

constexpr int FirstShadowedStyle = 5;
constexpr int LastShadowedStyle = 9;
constexpr std::uint8_t FullBlock = 0xDB;
constexpr std::uint8_t LeftPointer = 0x11;

void DrawShadow() {
  // The shadow needs one free column to the right and one free row below; if either is missing,
  // none of it is drawn.
  if (Pick.RightColumn >= ScreenColumns || Pick.BottomRow >= ScreenRows) return;
  const ToolkitText block = RepeatChar(1, FullBlock);
  for (int row = Pick.TopRow + 1; row <= Pick.BottomRow + 1; ++row)
    WriteAt(Pick.RightColumn + 1, row, ShadowAttr, block);
  // Starts one column in and ends under the right edge: for columns 2 to 17 it is 15 blocks, 3 to
  // 17. The loop above has already set the corner at 18.
  WriteAt(Pick.LeftColumn + 1, Pick.BottomRow + 1, ShadowAttr,
          RepeatChar(Pick.RightColumn - Pick.LeftColumn, FullBlock));
}

void DrawHeaderDivider() {
  const PickerSettings& c = PickerConfig;
  DrawDivider(Pick.LeftColumn + 1, Pick.RightColumn - 1, Pick.ListTopRow, c.FrameForeground,
              c.FrameBackground, c.BoxStyle);
  const DividerChars tees = DividerStyle(c.BoxStyle);
  const std::uint8_t attribute = MakeAttr(c.FrameForeground, c.FrameBackground);
  // The tees replace the frame's side characters, so this has to follow DrawFrame.
  WriteAt(Pick.LeftColumn, Pick.ListTopRow, attribute, RepeatChar(1, tees.leftTee));
  WriteAt(Pick.RightColumn, Pick.ListTopRow, attribute, RepeatChar(1, tees.rightTee));
}

}  // namespace

void DrawPickerBox() {
  const PickerSettings& c = PickerConfig;
  const bool header = Pick.ListTopRow != Pick.TopRow;
  if (header)
    ClearBlock(Pick.LeftColumn, Pick.TopRow, Pick.RightColumn, Pick.ListTopRow - 1,
               c.FrameForeground, c.FrameBackground);
  ClearBlock(Pick.LeftColumn, Pick.ListTopRow, Pick.RightColumn, Pick.BottomRow,
             c.FileForeground, c.ListBackground);
  // Styles 5 to 9 are drawn as 0 to 4 with a shadow: 7 gives frame style 2.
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
  // The text starts at LeftColumn + 2 and may reach RightColumn - 1. With edges 2 and 17 that is
  // 13 characters; a longer path becomes the pointer and its last 12, so the mask at the end stays
  // in view.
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
