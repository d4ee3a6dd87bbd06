#pragma once
// Console font files read at run time, plain or gzip-compressed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/picture/vga_font.h"

// The font file: KRV_FONT when set, else the standard 8 x 16 console font.
std::string VgaFontPath();

// The whole file, inflated when it is compressed; false, with `problem`
// saying why (without the file's name), when it cannot be read or is
// larger than any console font.
bool ReadFontFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& problem);

// The font of `lines` lines (see ParseVgaFont), or nothing with `problem`
// set to one line that names the file and what is wrong with it.
std::optional<VgaFont> LoadVgaFont(const std::string& path, std::string& problem, int lines = 16,
                                   GlyphOrder order = GlyphOrder::CodePage437);
