#pragma once
// Code page 437 as Unicode: what each byte of the text screen looks like.

#include <cstdint>
#include <string_view>

// The glyph of a byte as UTF-8.
std::string_view Cp437Glyph(std::uint8_t byte);
