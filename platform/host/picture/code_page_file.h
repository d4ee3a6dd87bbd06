#pragma once
// A DOS code page font file of one code page (console-data's NNN.cp): the
// entry's header, then its fonts of 8 x 16, 8 x 14 and 8 x 8 dots, each of
// 256 glyphs in the page's order.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/host/picture/vga_font.h"

// The font of `lines` lines in the file's bytes; nothing, with `problem`
// saying why, when the file is not one or holds no font of that height.
std::optional<VgaFont> ParseCodePageFile(std::span<const std::uint8_t> bytes, int lines,
                                         std::string& problem);
