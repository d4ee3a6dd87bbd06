/*
 * Walks the text piece by piece: a printable ASCII byte or a whole well-formed UTF-8 character is
 * copied, and a byte that fits neither becomes four characters, \xNN. CharacterLength judges a
 * sequence through Continues, whose bounds check covers a text that ends in mid-character.
 */
#include "platform/seam/printable_text.h"

namespace {

bool Continues(std::string_view text, std::size_t at, unsigned char low = 0x80,
               unsigned char high = 0xBF) {
  if (at >= text.size()) return false;
  const auto c = static_cast<unsigned char>(text[at]);
  return c >= low && c <= high;
}

// The length of the well-formed UTF-8 character at `at` (RFC 3629: no
// overlong forms, no surrogates, nothing past U+10FFFF); 0 where there is
// none.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead >= 0xC2 && lead <= 0xDF) return Continues(text, at + 1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    // Only the second byte's range depends on the lead: after E0 it starts at A0, since anything
    // lower would fit in two bytes, and after ED it stops at 9F, short of the surrogates.
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    return Continues(text, at + 1, low, high) && Continues(text, at + 2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    return Continues(text, at + 1, low, high) && Continues(text, at + 2) && Continues(text, at + 3)
               ? 4
               : 0;
  }
  return 0;
}

}  // namespace

std::string PrintableText(std::string_view text, std::size_t most) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    std::size_t length = byte >= 0x20 && byte < 0x7F ? 1
                         : byte >= 0x80              ? CharacterLength(text, at)
                                                     : 0;
    // U+0080 to U+009F are C2 80 to C2 9F: controls all the same.
    if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) length = 0;
    std::string piece;
    if (length) {
      piece = text.substr(at, length);
    } else {
      constexpr char Hex[] = "0123456789ABCDEF";
      piece = {'\\', 'x', Hex[byte >> 4], Hex[byte & 15]};
      // One byte is used up whatever the lead promised: C2 85 becomes \xC2, and the next round
      // rejects 85 by itself as \x85.
      length = 1;
    }
    if (out.size() + piece.size() > most) break;
    out += piece;
    at += length;
  }
  return out;
}
