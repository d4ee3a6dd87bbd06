#pragma once
// Fonts of code pages as a host would keep them, from a table the test
// fills: (code page, lines) to the glyph rows.

#include <map>
#include <utility>
#include <vector>

#include "platform/seam/code_page_fonts.h"

class TableFonts : public CodePageFonts {
 public:
  std::map<std::pair<int, int>, std::vector<std::uint8_t>> fonts;
  bool Font(int codePage, int lines, std::vector<std::uint8_t>& rows) override {
    const auto at = fonts.find({codePage, lines});
    if (at == fonts.end()) return false;
    rows = at->second;
    return true;
  }
};

// A font whose every glyph holds its code on each line, and `mark` on the
// first, so that which font a glyph came from shows in its bytes.
inline std::vector<std::uint8_t> MarkedFont(int lines, std::uint8_t mark) {
  std::vector<std::uint8_t> rows;
  for (int code = 0; code < 256; ++code)
    for (int line = 0; line < lines; ++line)
      rows.push_back(line == 0 ? mark : static_cast<std::uint8_t>(code));
  return rows;
}
