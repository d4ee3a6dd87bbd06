/*
 * Builds the host's title glyph by glyph.
 */
#include "platform/pc/title.h"

#include <string>

#include "platform/pc/cp437.h"
#include "platform/seam/front_end.h"

void SetTitle(std::string_view cp437) {
  std::string utf8;
  // The cast keeps bytes above 127 from going negative.
  for (const char byte : cp437) utf8 += Cp437Glyph(static_cast<std::uint8_t>(byte));
  Host().ShowTitle(utf8);
}
