/*
 * Turns a picture, a colour map and a legend into screen cells of two bytes, a glyph and its
 * attribute. ReadLegend fills the table that BuildCellImage looks its keys up in, so it has to run
 * first. BuildCellImage decodes the picture to one byte a glyph but takes the colour map's bytes
 * as they are. Both stop at the first fault and leave a message in error, with lines counted from
 * 1.
 */
#include <cctype>

#include "tools/art_source/art_source.h"

namespace {

std::string LineName(std::size_t index) { return "line " + std::to_string(index + 1); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// The views point into text, which must outlive them. A final '\n' starts no extra line: "a\n\nb"
// and "a\n\nb\n" both give "a", "" and "b".
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool ReadLegend(std::string_view text, Legend& legend, std::string& error) {
  legend.clear();
  const std::vector<std::string_view> lines = SplitLines(text);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string_view line = lines[index];
    if (line.empty() || line[0] == '#') continue;
    // The search starts past the key, so a blank can itself be a key: in "  07" the key is ' ' and
    // hex is 2. A result of 1 means that no blank follows the key. Text after the digits is
    // ignored if a blank parts it from them.
    const std::size_t hex = line.find_first_not_of(' ', 1);
    if (hex == 1 || hex == std::string_view::npos || hex + 2 > line.size() ||
        HexDigit(line[hex]) < 0 || HexDigit(line[hex + 1]) < 0 ||
        (hex + 2 < line.size() && line[hex + 2] != ' ')) {
      error = LineName(index) + ": expected a key, blanks and two hex digits";
      return false;
    }
    if (!legend.emplace(line[0], HexDigit(line[hex]) * 16 + HexDigit(line[hex + 1])).second) {
      error = LineName(index) + ": key '" + std::string(1, line[0]) + "' given twice";
      return false;
    }
  }
  return true;
}

bool BuildCellImage(std::string_view picture, std::string_view colours, const Legend& legend,
                    CellImage& image, std::string& error) {
  std::vector<std::string> glyphs;
  if (!DecodeLines(picture, glyphs, error)) {
    error = "picture: " + error;
    return false;
  }
  std::vector<std::string> keys;
  for (const std::string_view line : SplitLines(colours)) keys.emplace_back(line);
  // Cells that the colour map does not reach take this attribute, so the key is required even when
  // the map covers the whole screen.
  const auto blank = legend.find(' ');
  if (blank == legend.end()) {
    error = "legend: no blank key";
    return false;
  }
  for (const auto& [what, lines] : {std::pair{"picture", &glyphs}, std::pair{"colours", &keys}}) {
    if (lines->size() > ArtRows) {
      error = std::string(what) + ": more than 25 lines";
      return false;
    }
    for (std::size_t row = 0; row < lines->size(); ++row)
      if ((*lines)[row].size() > ArtColumns) {
        error = std::string(what) + ": " + LineName(row) + " is wider than 80 cells";
        return false;
      }
  }
  for (std::size_t row = 0; row < ArtRows; ++row) {
    for (std::size_t column = 0; column < ArtColumns; ++column) {
      const bool drawn = row < glyphs.size() && column < glyphs[row].size();
      const bool keyed = row < keys.size() && column < keys[row].size();
      const auto attribute = keyed ? legend.find(keys[row][column]) : blank;
      // Only a keyed cell can fail here, since blank was checked above, so the message can index
      // keys. The cells before it have already been written to image.
      if (attribute == legend.end()) {
        error = "colours: " + LineName(row) + " column " + std::to_string(column + 1) + ": key '" +
                std::string(1, keys[row][column]) + "' is not in the legend";
        return false;
      }
      std::uint8_t* cell = &image[(row * ArtColumns + column) * 2];
      cell[0] = drawn ? static_cast<std::uint8_t>(glyphs[row][column]) : 0x20;
      cell[1] = attribute->second;
    }
  }
  return true;
}
