// Writes a small XBin that carries its own font and palette, for the
// pictures of a piece drawn in the glyphs and colours of its file:
//
//   krv_xbin FILE
//
// The font is drawn here: the capitals, the vowels in small letters (the
// viewer's prompt after a piece is drawn in the piece's font too) and the
// digits from 5 x 7 dot patterns, and
// tiles (a ball, a wave, shades) made by formula. Every code the art uses
// has a glyph; the others are blank. The palette is a dusk of 16 colours,
// none of them the standard ones, with the cells' backgrounds free of blink.

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/krv_pack/krv_pack.h"

namespace {

constexpr int Columns = 80, Rows = 24, FontHeight = 16;
constexpr std::uint8_t HasPalette = 1, HasFont = 2, NoBlink = 8;

// Each letter as 7 rows of 5 dots, '#' lit.
struct Letter {
  char code;
  std::string_view rows;  // 7 groups of 5, blank between
};

constexpr Letter Letters[] = {
    {'A', ".###. #...# #...# ##### #...# #...# #...#"},
    {'B', "####. #...# #...# ####. #...# #...# ####."},
    {'C', ".###. #...# #.... #.... #.... #...# .###."},
    {'D', "####. #...# #...# #...# #...# #...# ####."},
    {'E', "##### #.... #.... ####. #.... #.... #####"},
    {'F', "##### #.... #.... ####. #.... #.... #...."},
    {'G', ".###. #...# #.... #.### #...# #...# .####"},
    {'H', "#...# #...# #...# ##### #...# #...# #...#"},
    {'I', ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###."},
    {'J', "..### ...#. ...#. ...#. ...#. #..#. .##.."},
    {'K', "#...# #..#. #.#.. ##... #.#.. #..#. #...#"},
    {'L', "#.... #.... #.... #.... #.... #.... #####"},
    {'M', "#...# ##.## #.#.# #.#.# #...# #...# #...#"},
    {'N', "#...# ##..# #.#.# #..## #...# #...# #...#"},
    {'O', ".###. #...# #...# #...# #...# #...# .###."},
    {'P', "####. #...# #...# ####. #.... #.... #...."},
    {'Q', ".###. #...# #...# #...# #.#.# #..#. .##.#"},
    {'R', "####. #...# #...# ####. #.#.. #..#. #...#"},
    {'S', ".###. #...# #.... .###. ....# #...# .###."},
    {'T', "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#.."},
    {'U', "#...# #...# #...# #...# #...# #...# .###."},
    {'V', "#...# #...# #...# #...# #...# .#.#. ..#.."},
    {'W', "#...# #...# #...# #.#.# #.#.# ##.## #...#"},
    {'X', "#...# #...# .#.#. ..#.. .#.#. #...# #...#"},
    {'Y', "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#.."},
    {'Z', "##### ....# ...#. ..#.. .#... #.... #####"},
    {'a', "..... ..... .###. ....# .#### #...# .####"},
    {'e', "..... ..... .###. #...# ##### #.... .###."},
    {'i', "..#.. ..... .##.. ..#.. ..#.. ..#.. .###."},
    {'o', "..... ..... .###. #...# #...# #...# .###."},
    {'u', "..... ..... #...# #...# #...# #..## .##.#"},
    {'0', ".###. #..## #.#.# #.#.# ##..# #...# .###."},
    {'1', "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###."},
    {'2', ".###. #...# ....# ..##. .#... #.... #####"},
    {'3', "####. ....# ....# .###. ....# ....# ####."},
    {'4', "...#. ..##. .#.#. #..#. ##### ...#. ...#."},
    {'5', "##### #.... ####. ....# ....# #...# .###."},
    {'6', ".###. #.... #.... ####. #...# #...# .###."},
    {'7', "##### ....# ...#. ..#.. .#... .#... .#..."},
    {'8', ".###. #...# #...# .###. #...# #...# .###."},
    {'9', ".###. #...# #...# .#### ....# ....# .###."},
};

// The tiles' codes.
constexpr std::uint8_t Ball = 0x80, Wave = 0x81, Block = 0xDB, Light = 0xB0, Medium = 0xB1,
                       Dark = 0xB2;

using Font = std::array<std::uint8_t, 256 * FontHeight>;

// A letter's dots two lines high, one dot in from the left, the rows from
// line 1; the other lines blank.
void DrawLetter(Font& font, const Letter& letter) {
  for (int row = 0; row < 7; ++row) {
    std::uint8_t bits = 0;
    for (int dot = 0; dot < 5; ++dot)
      if (letter.rows[row * 6 + dot] == '#') bits |= 0x40 >> dot;
    font[letter.code * FontHeight + 1 + 2 * row] = bits;
    font[letter.code * FontHeight + 2 + 2 * row] = bits;
  }
}

// A glyph lit where lit(x, y) holds, x 0-7 from the left, y 0-15.
template <typename Lit>
void DrawTile(Font& font, std::uint8_t code, Lit lit) {
  for (int y = 0; y < FontHeight; ++y) {
    std::uint8_t bits = 0;
    for (int x = 0; x < 8; ++x)
      if (lit(x, y)) bits |= 0x80 >> x;
    font[code * FontHeight + y] = bits;
  }
}

Font MakeFont() {
  Font font{};
  for (const Letter& letter : Letters) DrawLetter(font, letter);
  DrawTile(font, Ball, [](int x, int y) {
    const double dx = (x - 3.5) / 4, dy = (y - 7.5) / 7;
    return dx * dx + dy * dy <= 1;
  });
  DrawTile(font, Wave, [](int x, int y) {
    const int crest = static_cast<int>(std::lround(7.5 + 5 * std::sin(x * 3.14159265 / 4)));
    return y >= crest;
  });
  DrawTile(font, Block, [](int, int) { return true; });
  DrawTile(font, Light, [](int x, int y) { return (x + 2 * y) % 8 == 0; });
  DrawTile(font, Medium, [](int x, int y) { return (x + y) % 4 == 0; });
  DrawTile(font, Dark, [](int x, int y) { return (x + y) % 2 == 0; });
  return font;
}

// Red, green and blue, 0-63 each: from night blue through violet and rose
// to gold, then sky and white.
constexpr std::uint8_t Palette[16][3] = {
    {2, 2, 10},   {8, 4, 20},   {16, 6, 28},  {26, 8, 34},  {36, 10, 36}, {46, 14, 32},
    {54, 20, 26}, {60, 28, 20}, {63, 36, 16}, {63, 44, 14}, {63, 52, 18}, {63, 60, 28},
    {50, 63, 60}, {30, 50, 63}, {14, 34, 56}, {63, 63, 63},
};

struct Cells {
  std::array<std::uint8_t, Columns * Rows * 2> bytes{};

  Cells() {
    for (int i = 0; i < Columns * Rows; ++i) bytes[2 * i] = ' ';
  }
  void Put(int column, int row, std::uint8_t code, std::uint8_t attribute) {
    bytes[2 * (row * Columns + column)] = code;
    bytes[2 * (row * Columns + column) + 1] = attribute;
  }
  void Text(int column, int row, std::string_view text, std::uint8_t attribute) {
    for (char c : text) Put(column++, row, static_cast<std::uint8_t>(c), attribute);
  }
};

const Letter& LetterOf(char code) {
  for (const Letter& letter : Letters)
    if (letter.code == code) return letter;
  return Letters[0];
}

Cells MakeArt() {
  Cells cells;
  for (int column = 0; column < Columns; ++column) {
    cells.Put(column, 0, Wave, 0x0E);
    cells.Put(column, Rows - 1, Wave, 0x0E);
  }
  // "XBIN" in balls, a row of the dusk each.
  constexpr std::string_view Title = "XBIN";
  const int left = (Columns - 6 * static_cast<int>(Title.size()) + 1) / 2;
  for (std::size_t i = 0; i < Title.size(); ++i) {
    const Letter& letter = LetterOf(Title[i]);
    for (int row = 0; row < 7; ++row)
      for (int dot = 0; dot < 5; ++dot)
        if (letter.rows[row * 6 + dot] == '#')
          cells.Put(left + 6 * static_cast<int>(i) + dot, 3 + row, Ball,
                    static_cast<std::uint8_t>(4 + row));
  }
  constexpr std::string_view Line = "AN XBIN WITH ITS OWN FONT AND PALETTE";
  cells.Text((Columns - static_cast<int>(Line.size())) / 2, 12, Line, 0x0C);
  // The 16 colours, each with its number, and the shades between two.
  for (int colour = 0; colour < 16; ++colour) {
    const int column = 8 + 4 * colour;
    for (int row = 15; row < 18; ++row)
      for (int dot = 0; dot < 3; ++dot) cells.Put(column + dot, row, Block, colour);
    const std::string number = std::to_string(colour);
    cells.Text(column + 3 - static_cast<int>(number.size()), 18, number, 0x0F);
  }
  constexpr std::uint8_t Shades[] = {Light, Medium, Dark, Block};
  for (int column = 8; column < 72; ++column)
    cells.Put(column, 20, Shades[(column - 8) / 16], 0x49);
  return cells;
}

std::string Word(int value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string XBinBytes() {
  std::string bytes = std::string("XBIN\x1A", 5) + Word(Columns) + Word(Rows);
  bytes += static_cast<char>(FontHeight);
  bytes += static_cast<char>(HasPalette | HasFont | NoBlink);
  for (const auto& colour : Palette) bytes.append(reinterpret_cast<const char*>(colour), 3);
  const Font font = MakeFont();
  bytes.append(reinterpret_cast<const char*>(font.data()), font.size());
  const Cells cells = MakeArt();
  bytes.append(reinterpret_cast<const char*>(cells.bytes.data()), cells.bytes.size());
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: krv_xbin FILE\n";
    return 1;
  }
  ArtSource source;
  source.art = XBinBytes();
  source.sauce = SauceFields{.title = "Dusk Glyphs",
                             .author = "Vesper",
                             .group = "Korvane",
                             .date = "19960601",
                             .dataType = 6,
                             .fileType = 0,
                             .tinfo = {}};
  std::ofstream file(argv[1], std::ios::binary);
  if (!(file << ArtFileBytes(source)) || !file.flush()) {
    std::cerr << "krv_xbin: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
