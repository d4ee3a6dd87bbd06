#pragma once
// The name of what the machine shows, for a host with a title bar: the
// programs' code page 437 text, shown as its glyphs.

#include <string_view>

void SetTitle(std::string_view cp437);
