#pragma once
// Code page 437 as Unicode: what each byte of the text screen looks like.

#include <cstdint>
#include <string>
#include <string_view>

// The glyph of a byte as UTF-8.
std::string_view Cp437Glyph(std::uint8_t byte);

// The same glyph as a code point.
char32_t Cp437CodePoint(std::uint8_t byte);

// The byte whose glyph is this code point, or -1 when code page 437 has
// none. A blank is byte 0x20, never byte 0.
int Cp437ByteOf(char32_t codePoint);

// UTF-8 text as the screen can show it: each character as its byte, one
// that code page 437 lacks, a control character or a broken sequence as
// "?".
std::string Cp437FromUtf8(std::string_view utf8);
