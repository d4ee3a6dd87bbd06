#pragma once
// Console font files read at run time, plain or gzip-compressed.

#include <optional>
#include <string>

#include "platform/host/picture/vga_font.h"

// The font file: KRV_FONT when set, else the standard 8 x 16 console font.
std::string VgaFontPath();

// The font, or nothing with `problem` set to one line that names the file
// and what is wrong with it.
std::optional<VgaFont> LoadVgaFont(const std::string& path, std::string& problem);
