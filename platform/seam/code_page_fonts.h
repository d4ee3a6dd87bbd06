#pragma once
// The fonts of code pages that a host keeps, as DOS kept them in files
// beside its display driver: the video BIOS holds only code page 437 at
// 16 lines, and a program asks for the others.

#include <cstdint>
#include <vector>

class CodePageFonts {
 public:
  virtual ~CodePageFonts() = default;
  // The 256 glyphs of `codePage` at `lines` scan lines, glyph after glyph,
  // a byte a line, bit 7 the leftmost dot. False when the host has no font
  // of that page at that height.
  virtual bool Font(int codePage, int lines, std::vector<std::uint8_t>& rows) = 0;
};

// The fonts from now on; they outlive the run.
void UseCodePageFonts(CodePageFonts& fonts);

// Null until a host puts its fonts in place.
CodePageFonts* HostCodePageFonts();
