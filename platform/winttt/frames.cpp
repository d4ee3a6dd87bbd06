/*
 * Turns a style number into box or divider characters and draws them through WriteAt, which drops
 * the cells that fall off the screen. Frames and dividers look up their styles separately, and the
 * two treat 5 to 9 differently.
 */
#include "platform/winttt/winttt.h"

namespace {

constexpr FrameChars LineFrames[] = {
    {' ', ' ', ' ', ' ', ' ', ' '},       {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA}, {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3},
};

constexpr DividerChars LineDividers[] = {
    {' ', ' ', ' '}, {0xC4, 0xC3, 0xB4}, {0xCD, 0xCC, 0xB9}, {0xC4, 0xC7, 0xB6}, {0xCD, 0xC6, 0xB5},
};

constexpr int LineStyles = 5;
constexpr int ShadowedStyles = 10;

}  // namespace

FrameChars FrameStyle(int style) {
  // Shadowed styles are not folded here: 7 gives a frame made of character 7, while
  // DividerStyle(7) takes entry 7 % 5 = 2, the double line.
  if (style >= 0 && style < LineStyles) return LineFrames[style];
  const auto ch = static_cast<std::uint8_t>(style);
  return {ch, ch, ch, ch, ch, ch};
}

DividerChars DividerStyle(int style) {
  if (style >= 0 && style < ShadowedStyles) return LineDividers[style % LineStyles];
  return {static_cast<std::uint8_t>(style), ' ', ' '};
}

void DrawFrame(int left, int top, int right, int bottom, int foreground, int background,
               int style) {
  const FrameChars c = FrameStyle(style);
  const std::uint8_t attribute = MakeAttr(foreground, background);
  // The corners take a column each, so columns 1 to 80 leave 78 between them; adjacent corners
  // leave an empty text.
  const ToolkitText line = RepeatChar(right - left - 1, c.horizontal);
  const auto edge = [&](int row, std::uint8_t leftCorner, std::uint8_t rightCorner) {
    WriteAt(left, row, attribute, RepeatChar(1, leftCorner));
    WriteAt(left + 1, row, attribute, line);
    WriteAt(right, row, attribute, RepeatChar(1, rightCorner));
  };
  edge(top, c.topLeft, c.topRight);
  for (int row = top + 1; row < bottom; ++row) {
    WriteAt(left, row, attribute, RepeatChar(1, c.vertical));
    WriteAt(right, row, attribute, RepeatChar(1, c.vertical));
  }
  // Drawn last, so where top equals bottom the lower corners replace the upper ones.
  edge(bottom, c.bottomLeft, c.bottomRight);
}

void DrawDivider(int left, int right, int row, int foreground, int background, int style) {
  // Both ends belong to the line, hence the + 1.
  WriteAt(left, row, MakeAttr(foreground, background),
          RepeatChar(right - left + 1, DividerStyle(style).line));
}
