// ParseCodePageFile over arbitrary bytes, at every height. Whatever the
// bytes, it must stay inside them and either refuse them with one line or
// give a font of that height whose 256 glyphs stand one after another in
// the file, the lines below the height blank.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/host/picture/code_page_file.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "code_page_file_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (int lines = 8; lines <= 16; ++lines) {
    std::string problem;
    const std::optional<VgaFont> font = ParseCodePageFile(std::span(data, size), lines, problem);
    if (!font) {
      if (problem.empty() || problem.find('\n') != std::string::npos) Fail("problem");
      continue;
    }
    if (font->lines != lines) Fail("another height");
    const std::size_t bytes = 256u * lines;
    if (size < bytes) Fail("glyphs beyond the file");
    // Where glyph 0 stands: the rest follow it.
    bool found = false;
    for (std::size_t at = 0; at + bytes <= size && !found; ++at) {
      found = true;
      for (int g = 0; g < 256 && found; ++g)
        found =
            std::equal(font->rows[g].begin(), font->rows[g].begin() + lines, data + at + g * lines);
    }
    if (!found) Fail("glyphs the file does not hold in order");
    for (const auto& glyph : font->rows)
      if (std::any_of(glyph.begin() + lines, glyph.end(), [](std::uint8_t b) { return b != 0; }))
        Fail("dots below the height");
  }
  return 0;
}
