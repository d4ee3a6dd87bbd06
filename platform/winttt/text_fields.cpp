/*
 * Builds fixed-width fields and decimal numbers as toolkit texts. Both pads share Cut, so an
 * overlong text keeps its beginning on either side.
 */
#include <algorithm>

#include "platform/winttt/winttt.h"

namespace {

std::string_view Cut(std::string_view text, int width) {
  // A negative width counts as 0; cast unchanged it would become a huge length and cut nothing.
  return text.substr(0, static_cast<std::size_t>(std::max(width, 0)));
}

}  // namespace

ToolkitText PadRight(std::string_view text, int width, std::uint8_t fill) {
  ToolkitText field(Cut(text, width));
  field.Append(RepeatChar(width - static_cast<int>(field.Length()), fill).View());
  return field;
}

ToolkitText PadLeft(std::string_view text, int width, std::uint8_t fill) {
  if (static_cast<int>(text.size()) > width) return ToolkitText(Cut(text, width));
  ToolkitText field = RepeatChar(width - static_cast<int>(text.size()), fill);
  field.Append(text);
  return field;
}

ToolkitText NumberText(std::int32_t n) {
  // Ten digits hold the largest magnitude, 2147483648; the sign goes straight into the text.
  char digits[10];
  int count = 0;
  // Through the unsigned magnitude, so that the most negative value has one.
  std::uint32_t magnitude =
      n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
  // Runs at least once, so 0 gives "0". Digits come lowest first, 120 as 0, 2, 1, and are read
  // back from the end.
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  ToolkitText text;
  if (n < 0) text.Append('-');
  while (count > 0) text.Append(static_cast<std::uint8_t>(digits[--count]));
  return text;
}
