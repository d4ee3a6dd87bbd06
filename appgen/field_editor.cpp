#include "appgen/field_editor.h"

#include <algorithm>
#include <array>

#include "platform/pc/text_console.h"

namespace {

constexpr std::uint8_t Enter = 13;
constexpr std::uint8_t Backspace = 8;
constexpr std::uint8_t Esc = 27;
constexpr std::uint8_t BracketColour = 14;
constexpr int BufferSize = 81;

// Punctuation in colours of its own; capitals, digits and control bytes in
// white, small letters and everything from 0x61 up in light grey.
std::uint8_t EchoColour(std::uint8_t key) {
  switch (key) {
    case '.':
      return 10;
    case '(':
    case ')':
      return 12;
    case '&':
      return 13;
    case ',':
      return 11;
    case '-':
      return 8;
    case '?':
      return 4;
    default:
      return key < 0x61 ? 15 : 7;
  }
}

}  // namespace

void EditField(CountedString<255>& Answer, std::int16_t LeaderColour, std::int16_t Column,
               std::int16_t Row, std::int16_t Length, bool& Aborted) {
  std::array<std::uint8_t, BufferSize> buffer;
  // The buffer bounds the count whatever Length a caller passes.
  const int limit = std::min<int>(Length, BufferSize);
  int count = 0;
  bool finished = false;

  MoveCursor(Column, Row);
  SetForeground(BracketColour);
  PutChar('[');
  MoveCursor(Column + Length + 1, Row);
  PutChar(']');
  MoveCursor(Column, Row);

  while (!finished) {
    const std::uint8_t key = AwaitKey();
    // An extended key comes as two bytes, 0 and its scan code, and each is
    // stored as a character; so are control bytes, which the console acts on
    // (docs/quirks.md).
    if (key != Enter && key != Backspace && key != Esc && count != limit) {
      buffer[count++] = key;
      SetForeground(EchoColour(key));
      MoveCursor(Column + count, Row);
      PutChar(key);
    }
    if (key == Backspace && count > 0) {
      SetForeground(static_cast<std::uint8_t>(LeaderColour));
      MoveCursor(Column + count, Row);
      PutChar('.');
      --count;
    }
    if (key == Enter) finished = true;
    if (key == Esc) {
      finished = true;
      Aborted = true;
    }
  }

  Answer.Clear();
  for (int i = 0; i < count; ++i) Answer.Append(buffer[i]);
}
