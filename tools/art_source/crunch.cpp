/*
 * Packs a cell image into a stream of glyphs, runs and attribute changes, row by row. WrittenCells
 * takes the length of each row from the colour map, and CrunchScreen codes just that many cells.
 * The lengths must therefore come from the colour map that the image was built with. The current
 * attribute carries over from row to row, and every row ends in a next-row code, even an empty
 * one.
 */
#include "packview/effects/crunched_screen.h"
#include "tools/art_source/art_source.h"

namespace {

// The longest run one code holds.
constexpr int LongestRun = 256;

// Sends only the parts that differ: from 0x07 to 0x1F it writes 0x0F, then CrunchBackground + 1.
// The blink code has no value of its own and goes out whenever the bit flips, on or off.
void ChangeAttribute(std::uint8_t& current, std::uint8_t wanted, std::string& out) {
  if ((current & 0x0F) != (wanted & 0x0F)) out.push_back(static_cast<char>(wanted & 0x0F));
  if ((current & 0x70) != (wanted & 0x70))
    out.push_back(static_cast<char>(CrunchBackground + ((wanted >> 4) & 0x07)));
  if ((current & 0x80) != (wanted & 0x80)) out.push_back(static_cast<char>(CrunchBlink));
  current = wanted;
}

// A run of n cells of ch: a code where it is shorter than the cells one by
// one, and always for the bytes below 0x20, which are codes themselves.
void PutRun(std::uint8_t ch, int n, std::string& out) {
  // Lengths go out as n - 1 so that 256 fits in a byte. A blank run takes two bytes and pays from
  // three cells; other runs take three and pay from four.
  if (ch == ' ' && n >= 3) {
    out += {static_cast<char>(CrunchBlankRun), static_cast<char>(n - 1)};
  } else if (n >= 4 || ch < CrunchFirstChar) {
    out += {static_cast<char>(CrunchCharRun), static_cast<char>(n - 1), static_cast<char>(ch)};
  } else {
    out.append(n, static_cast<char>(ch));
  }
}

}  // namespace

bool WrittenCells(std::string_view picture, std::string_view colours, std::vector<int>& written,
                  std::string& error) {
  std::vector<std::string> glyphs;
  if (!DecodeLines(picture, glyphs, error)) {
    error = "picture: " + error;
    return false;
  }
  written.assign(ArtRows, 0);
  const std::vector<std::string_view> keys = SplitLines(colours);
  // Rows below the end of the colour map keep length 0, so a glyph there is refused by the next
  // loop.
  for (std::size_t row = 0; row < keys.size() && row < ArtRows; ++row)
    written[row] = static_cast<int>(keys[row].size());
  for (std::size_t r = 0; r < glyphs.size() && r < written.size(); ++r)
    if (static_cast<int>(glyphs[r].size()) > written[r]) {
      error = "picture: line " + std::to_string(r + 1) +
              " runs past its colour map, which ends at column " + std::to_string(written[r]);
      return false;
    }
  return true;
}

std::string CrunchScreen(const CellImage& image, const std::vector<int>& written) {
  std::string out;
  std::uint8_t attribute = 0;
  for (int row = 0; row < ArtRows; ++row) {
    const std::uint8_t* cells = &image[row * ArtColumns * 2];
    for (int column = 0; column < written[row];) {
      const std::uint8_t ch = cells[column * 2], attr = cells[column * 2 + 1];
      int n = 1;
      while (column + n < written[row] && n < LongestRun && cells[(column + n) * 2] == ch &&
             cells[(column + n) * 2 + 1] == attr)
        ++n;
      ChangeAttribute(attribute, attr, out);
      PutRun(ch, n, out);
      column += n;
    }
    out.push_back(static_cast<char>(CrunchNextRow));
  }
  return out;
}
