#include <optional>

#include "platform/seam/front_end.h"
#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"
#include "platform/winttt/winttt.h"

namespace {

// The middle of the screen, 0-based: column 40, row 13.
constexpr int PointerColumn = 39;
constexpr int PointerRow = 12;
constexpr unsigned ButtonPauseMs = 200;


// The code of a key without a character code, if it has one.
std::optional<std::uint8_t> ExtendedCode(std::uint8_t scan) {
  if (scan >= 0x80 && scan <= 0x8C) return static_cast<std::uint8_t>(scan + 6);
  const bool listed = scan == 0x0F || (scan >= 0x10 && scan <= 0x19) ||
                      (scan >= 0x1E && scan <= 0x26) || (scan >= 0x2C && scan <= 0x32) ||
                      (scan >= 0x3B && scan <= 0x44) || (scan >= 0x47 && scan <= 0x49) ||
                      scan == 0x4B || scan == 0x4D || (scan >= 0x4F && scan <= 0x7F);
  if (listed) return static_cast<std::uint8_t>(0x80 + scan);
  return std::nullopt;
}

// Through the console's reader, so that a scan code it still holds comes
// first and the break key is noticed as there (docs/quirks.md).
std::optional<std::uint8_t> KeyboardCode() {
  const std::uint8_t character = AwaitKey();
  if (character != 0) return character;
  return ExtendedCode(AwaitKey());
}

std::optional<std::uint8_t> MouseCode() {
  std::optional<std::uint8_t> code;
  const bool left = Pc.leftPresses > 0;
  const bool right = Pc.rightPresses > 0;
  if (left && right) {
    // Both at once mean nothing; dropped, so that they do not mask the
    // next click (docs/quirks.md).
    Pc.leftPresses = 0;
    Pc.rightPresses = 0;
  } else if (left || right) {
    PauseMs(ButtonPauseMs);
    (left ? Pc.leftPresses : Pc.rightPresses) = 0;
    code = left ? MouseLeftButton : MouseRightButton;
  }
  const int down = Pc.mouseRow - PointerRow;
  const int across = Pc.mouseColumn - PointerColumn;
  if (down > MouseRowThreshold)
    code = MouseMovedDown;
  else if (down < -MouseRowThreshold)
    code = MouseMovedUp;
  else if (across > MouseColumnThreshold)
    code = MouseMovedRight;
  else if (across < -MouseColumnThreshold)
    code = MouseMovedLeft;
  return code;
}

}  // namespace

std::uint8_t ReadKeyCode() {
  if (MousePresent) {
    Pc.mouseColumn = PointerColumn;
    Pc.mouseRow = PointerRow;
  }
  for (;;) {
    CheckBreak();
    // Mended: a scan code the console holds is a key waiting too, read at
    // once rather than when the next key arrives (docs/quirks.md).
    if (KeyWaiting()) {
      if (const std::optional<std::uint8_t> code = KeyboardCode()) return *code;
      continue;
    }
    if (MousePresent) {
      if (const std::optional<std::uint8_t> code = MouseCode()) return *code;
    }
    Host().AwaitInput(InputReader::Toolkit);
  }
}
