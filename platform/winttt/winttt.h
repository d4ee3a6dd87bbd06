#pragma once
// WinTTT, the viewer's screen toolkit: fast text output at absolute screen
// positions, frames and dividers, text fields, a key reader that turns mouse
// movements and buttons into key codes, cursor services and numbered screen
// slots. Positions are (column, row), 1-based, on the whole screen. Its errors
// are silent: what it cannot do it leaves undone.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/pc/counted_string.h"

// Texts the toolkit makes: at most one screen row.
using ToolkitText = CountedString<80>;

// Set by the start-up.
extern std::uint8_t ScreenRows;  // text rows of the screen
extern bool ColourScreen;        // false on a monochrome adapter (video mode 7)
extern bool MousePresent;

// The pointer has to move more than this far from the screen's middle before
// the key reader reports a movement.
inline constexpr int MouseRowThreshold = 1;
extern int MouseColumnThreshold;

// Dark grey on black: the full blocks of a box's shadow.
inline constexpr std::uint8_t ShadowAttr = 8;

// After the console: finds the video mode, takes the screen height from the
// console's window and looks for a mouse; no screen slot holds a copy.
void StartWinTTT();

// Background shifted left by 4, OR foreground, unmasked: a foreground of
// 128 + n is colour n blinking.
constexpr std::uint8_t MakeAttr(int foreground, int background) {
  return static_cast<std::uint8_t>(background << 4 | foreground);
}

// At most the first 80 characters of text into consecutive cells from
// (column, row), running on into the next rows; the cursor stays and cells
// beyond the screen's last are dropped.
void WriteAt(int column, int row, std::uint8_t attribute, std::string_view text);
template <std::size_t N>
void WriteAt(int column, int row, std::uint8_t attribute, const CountedString<N>& text) {
  WriteAt(column, row, attribute, text.View());
}

ToolkitText RepeatChar(int n, std::uint8_t ch);
// Blanks in MakeAttr(foreground, background); a right edge beyond 80 is 80.
void ClearBlock(int left, int top, int right, int bottom, int foreground, int background);

struct FrameChars {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
struct DividerChars {
  std::uint8_t line, leftTee, rightTee;
};
// Styles 0 to 4 are blank, single, double, double sides and double top and
// bottom; any other style is its own character in every position.
FrameChars FrameStyle(int style);
// By box style: 5 to 9 are the styles 0 to 4 with a shadow and share their
// lines; from 10 on the line is the style's character, the tees blank.
DividerChars DividerStyle(int style);

// The frame's edges only; the interior is not touched.
void DrawFrame(int left, int top, int right, int bottom, int foreground, int background, int style);
void DrawDivider(int left, int right, int row, int foreground, int background, int style);

// Exactly width characters: text cut, then fill.
ToolkitText PadRight(std::string_view text, int width, std::uint8_t fill);
// Fill, then text; a text longer than width is cut to its first width.
ToolkitText PadLeft(std::string_view text, int width, std::uint8_t fill);
ToolkitText NumberText(std::int32_t n);

// The codes of the mouse gestures.
inline constexpr std::uint8_t MouseMovedUp = 0x80;
inline constexpr std::uint8_t MouseMovedDown = 0x81;
inline constexpr std::uint8_t MouseMovedLeft = 0x82;
inline constexpr std::uint8_t MouseMovedRight = 0x83;
inline constexpr std::uint8_t MouseRightButton = 0x84;
inline constexpr std::uint8_t MouseLeftButton = 0x85;

// Waits for one code: a key's character code, 128 + scan code or scan code
// + 6 for keys without one, or a mouse gesture's. The break key is noticed
// here as at the console's key reads.
std::uint8_t ReadKeyCode();

// The first n cells (character, attribute) of the screen.
void CopyFromScreen(std::uint8_t* buffer, int n);
void CopyToScreen(const std::uint8_t* buffer, int n);

struct CursorState {
  std::uint8_t column, row;         // 1-based
  std::uint8_t startLine, endLine;  // 0-15
};
CursorState GetCursorState();
void PlaceCursor(int column, int row);
// Start 0 with end 0 hides the cursor.
void SetCursorShape(std::uint8_t start, std::uint8_t end);

// Slots 1 to 9 keep the whole screen with the cursor's position and shape,
// the copy charged to the free-memory budget; without memory nothing is
// kept. Restoring an empty slot does nothing.
void CreateScreen(int slot);
void RestoreScreen(int slot);
