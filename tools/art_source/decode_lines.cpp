/*
 * Turns UTF-8 text into lines of code page 437 bytes, one byte a glyph. DecodeLines cuts the text
 * at its line ends; DecodeLine cuts each line into sequences by their lead bytes and looks them up
 * in the platform's glyph table. The first sequence that fails ends the work.
 */
#include <cstdint>

#include "platform/pc/cp437.h"
#include "tools/art_source/art_source.h"

namespace {

// The code page 437 byte of each glyph, built from the platform's own table
// so that art and screen agree. Byte 0 is left out: it looks like a blank,
// and a blank is 0x20.
int ByteOfGlyph(std::string_view glyph) {
  for (int byte = 1; byte < 256; ++byte)
    if (Cp437Glyph(static_cast<std::uint8_t>(byte)) == glyph) return byte;
  return -1;
}

// Gives 0 for a byte that cannot lead a sequence, such as 0x80 to 0xBF; 0xE2 gives 3.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

bool DecodeLine(std::string_view line, std::size_t number, std::string& bytes, std::string& error) {
  bytes.clear();
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(line[i]));
    // The column counts glyphs, not source bytes: after two glyphs of three bytes each, a fault is
    // at column 3.
    const std::string where =
        "line " + std::to_string(number) + " column " + std::to_string(bytes.size() + 1);
    if (length == 0 || i + length > line.size()) {
      error = where + ": not UTF-8";
      return false;
    }
    const std::string_view glyph = line.substr(i, length);
    const int byte = ByteOfGlyph(glyph);
    if (byte < 0) {
      error = where + ": \"" + std::string(glyph) + "\" is not a code page 437 glyph";
      return false;
    }
    bytes.push_back(static_cast<char>(byte));
    i += length;
  }
  return true;
}

}  // namespace

bool DecodeLines(std::string_view text, std::vector<std::string>& lines, std::string& error) {
  lines.clear();
  // With this settled, the search for '\n' below finds one for each line. Empty text passes and
  // gives no lines.
  if (!text.empty() && text.back() != '\n') {
    error = "the last line has no line end";
    return false;
  }
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    std::string bytes;
    if (!DecodeLine(text.substr(start, end - start), lines.size() + 1, bytes, error)) return false;
    lines.push_back(bytes);
    start = end + 1;
  }
  return true;
}
