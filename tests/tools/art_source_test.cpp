// The art tool: legend, glyph decoding and the cell image, with the faults
// it must name rather than turn into a wrong screen; the crunched form and
// what the viewer's decoder makes of it; and the C++ it writes.

#include <gtest/gtest.h>

#include <algorithm>

#include "packview/effects/crunched_screen.h"
#include "platform/pc/virtual_pc.h"
#include "tools/art_source/art_source.h"

namespace {

// One bad input and what must be said of it; error is searched for within the message, so the rest
// of the wording may change.
struct Fault {
  const char* what;
  std::string text;
  std::string error;  // a part of the message
};

TEST(ArtSource, TheLegendGivesEachKeyItsAttribute) {
  Legend legend;
  std::string error;
  // The first character of a line is the key, even when it is a blank: "  0F  blank" gives the
  // blank key 0x0F. Text after the two digits is ignored, as are comment and empty lines, and hex
  // digits may be in either case.
  ASSERT_TRUE(ReadLegend("# comment\n  0F  blank\n\nw 0f\nr   4C red on red\n", legend, error))
      << error;
  EXPECT_EQ(legend, (Legend{{' ', 0x0F}, {'w', 0x0F}, {'r', 0x4C}}));

  const Fault faults[] = {
      {"no blanks after the key", "w0F\n", "line 1"},
      {"one digit", "w F\n", "line 1"},
      {"not hex", "w 0G\n", "line 1"},
      {"three digits", "\nw 0FF\n", "line 2"},
      {"a key twice", "w 0F\nw 07\n", "line 2: key 'w' given twice"},
  };
  for (const Fault& f : faults) {
    EXPECT_FALSE(ReadLegend(f.text, legend, error)) << f.what;
    EXPECT_NE(error.find(f.error), std::string::npos) << f.what << ": " << error;
  }
}

TEST(ArtSource, GlyphsBecomeTheirCodePage437Bytes) {
  std::vector<std::string> lines;
  std::string error;
  // ASCII passes unchanged and each other glyph becomes one byte: U+2588 gives 0xDB and U+00A0
  // gives 0xFF. The empty line in the middle must stay, or later rows would move up.
  ASSERT_TRUE(DecodeLines("A\u2588\u2580\u00B7\u2500 \u263A\u00A0\n\n  \u2591\n", lines, error))
      << error;
  EXPECT_EQ(lines, (std::vector<std::string>{"A\xDB\xDF\xFA\xC4 \x01\xFF", "", "  \xB0"}));

  const Fault faults[] = {
      {"a glyph the code page lacks", "ab\ncd\u20ACe\n", "line 2 column 3"},
      {"broken UTF-8", "\xE2\x96\n", "line 1 column 1: not UTF-8"},
      {"a lone continuation byte", "x\x80\n", "line 1 column 2"},
      {"no line end at the end", "ab", "no line end"},
      {"a carriage return", "ab\r\n", "line 1 column 3"},
  };
  for (const Fault& f : faults) {
    EXPECT_FALSE(DecodeLines(f.text, lines, error)) << f.what;
    EXPECT_NE(error.find(f.error), std::string::npos) << f.what << ": " << error;
  }
}

TEST(ArtSource, PictureAndColourMapMakeTheWholeScreen) {
  const Legend legend = {{' ', 0x07}, {'y', 0x0E}, {'b', 0x1F}};
  CellImage image;
  std::string error;
  // The picture gives characters and the map gives keys, each looked up in the legend for the
  // attribute. Where either is too short, it counts as blanks up to 80 by 25.
  ASSERT_TRUE(BuildCellImage("\u2588x\n\n   z\n", "yb\nbbb\n y\n", legend, image, error)) << error;
  const auto cell = [&](int column, int row) {
    // Columns and rows count from 1 here, and a cell takes two bytes, character then attribute:
    // column 4 of row 3 is at (2 * 80 + 3) * 2 = 326.
    const std::size_t at = ((row - 1) * 80 + column - 1) * 2;
    return std::pair<int, int>(image[at], image[at + 1]);
  };
  EXPECT_EQ(cell(1, 1), std::pair(0xDB, 0x0E));
  EXPECT_EQ(cell(2, 1), std::pair(int('x'), 0x1F));
  EXPECT_EQ(cell(3, 1), std::pair(0x20, 0x07)) << "past the end of both lines";
  EXPECT_EQ(cell(3, 2), std::pair(0x20, 0x1F)) << "a colour on a row the picture leaves empty";
  EXPECT_EQ(cell(2, 3), std::pair(0x20, 0x0E));
  // The map's third line ends at column 2, so the z takes the blank key's attribute.
  EXPECT_EQ(cell(4, 3), std::pair(int('z'), 0x07));
  EXPECT_EQ(cell(80, 25), std::pair(0x20, 0x07));

  // Both inputs are one past the limit: 81 cells against 80, and below 26 lines against 25.
  const std::string wide(81, '.');
  std::string tall;
  for (int i = 0; i < 26; ++i) tall += "\n";
  const struct {
    const char* what;
    std::string picture, colours;
    Legend legend;
    std::string error;
  } faults[] = {
      {"a picture row of 81 cells", wide + "\n", "", legend, "picture: line 1 is wider than 80"},
      {"a colour row of 81 cells", "", "\n" + wide, legend, "colours: line 2 is wider than 80"},
      {"26 picture rows", tall, "", legend, "picture: more than 25 lines"},
      {"a key not in the legend", "ab\n", "y\nyyq\n", legend, "colours: line 2 column 3: key 'q'"},
      {"no blank key", "a\n", "y\n", {{'y', 0x0E}}, "no blank key"},
      {"a glyph the code page lacks", "a\u20AC\n", "", legend, "picture: line 1 column 2"},
  };
  for (const auto& f : faults) {
    EXPECT_FALSE(BuildCellImage(f.picture, f.colours, f.legend, image, error)) << f.what;
    EXPECT_NE(error.find(f.error), std::string::npos) << f.what << ": " << error;
  }
}

TEST(ArtSource, TheColourMapSaysWhichCellsACrunchedScreenWrites) {
  std::vector<int> written;
  std::string error;
  // The count for a row is the length of its line in the colour map, blanks included: "yy  " gives
  // 4 and " y" gives 2. Rows with no map line get 0.
  ASSERT_TRUE(WrittenCells("ab\n\n\u2588\n", "yy  \n\nyyy\n\n y\n", written, error)) << error;
  std::vector<int> expected(25, 0);
  expected[0] = 4;  // trailing blanks of the picture need no glyphs
  expected[2] = 3;
  expected[4] = 2;
  EXPECT_EQ(written, expected);

  // The picture's third glyph has no colour under it, which is refused rather than dropped.
  EXPECT_FALSE(WrittenCells("abc\n", "yy\n", written, error));
  EXPECT_NE(error.find("line 1 runs past its colour map, which ends at column 2"),
            std::string::npos)
      << error;
  EXPECT_FALSE(WrittenCells("a\u20AC\n", "yy\n", written, error));
  EXPECT_NE(error.find("picture: line 1 column 2"), std::string::npos) << error;
}

// One row of cells (character, attribute) as the crunched bytes of the
// whole screen, the other rows empty.
std::string CrunchRow(const std::vector<std::pair<std::uint8_t, std::uint8_t>>& cells) {
  // The unset cells stay zero and are not looked at in the result, as written is 0 for the other
  // rows.
  CellImage image{};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    image[i * 2] = cells[i].first;
    image[i * 2 + 1] = cells[i].second;
  }
  std::vector<int> written(25, 0);
  written[0] = static_cast<int>(cells.size());
  return CrunchScreen(image, written);
}

std::vector<std::pair<std::uint8_t, std::uint8_t>> Repeat(std::uint8_t ch, std::uint8_t attr,
                                                          int n) {
  return std::vector<std::pair<std::uint8_t, std::uint8_t>>(n, {ch, attr});
}

TEST(ArtSource, CrunchingTakesTheShortestCodeForEachRunAndColourChange) {
  // Rows 2 to 25 write nothing and leave one 0x18 each; the code that ends row 1 is part of each
  // case's own bytes.
  const std::string rows24(24, '\x18');
  // In the expected bytes 0x00 to 0x0F set the foreground, 0x10 to 0x17 the background, and 0x1B
  // flips blink. A run is 0x19 and a count for blanks, or 0x1A, a count and the character; the
  // count is one less than the length, so 80 blanks have 0x4F, which is 79. A run is taken only
  // when shorter: three blanks shrink to two bytes, but three other characters would still take
  // three.
  const struct {
    const char* what;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> cells;
    // Some literals are split after an escape because a hex escape takes in every hex digit that
    // follows: "\x0EA" would be one character. The case holding zero bytes gives its length, 7, or
    // the string would stop at the first zero.
    std::string bytes;  // before the 24 next-row codes of the empty rows
  } cases[] = {
      {"an empty row is its next-row code", {}, "\x18"},
      {"attribute 0 needs no code", {{'A', 0}}, "A\x18"},
      {"a foreground alone",
       {{'A', 0x0E}},
       "\x0E"
       "A\x18"},
      {"a background alone",
       {{'A', 0x70}},
       "\x17"
       "A\x18"},
      {"both, then only what differs",
       {{'A', 0x1F}, {'B', 0x1E}, {'C', 0x4E}},
       "\x0F\x11"
       "A\x0E"
       "B\x14"
       "C\x18"},
      {"blink by its flip",
       {{'A', 0x87}, {'B', 0x07}},
       "\x07\x1B"
       "A\x1B"
       "B\x18"},
      {"two blanks as they stand", Repeat(' ', 0, 2), "  \x18"},
      {"three blanks as a run", Repeat(' ', 0, 3), "\x19\x02\x18"},
      {"three characters as they stand", Repeat(0xDB, 0, 3), "\xDB\xDB\xDB\x18"},
      {"four as a run", Repeat(0xDB, 0, 4), "\x1A\x03\xDB\x18"},
      {"a run ends where the attribute changes",
       {{' ', 1}, {' ', 1}, {' ', 1}, {' ', 2}},
       "\x01\x19\x02\x02 \x18"},
      {"a byte below 0x20 is always a run",
       {{0x07, 0}, {0x18, 0}},
       std::string("\x1A\x00\x07\x1A\x00\x18\x18", 7)},
      {"80 blanks in one code", Repeat(' ', 0, 80), "\x19\x4F\x18"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CrunchRow(c.cells), c.bytes + rows24);
  }
}

TEST(ArtSource, TheViewersDecoderGivesBackEveryWrittenCellAndNoOther) {
  // Rows of every kind: runs of all lengths, every attribute byte, blanks in
  // changing colours, bytes below 0x20, full and empty rows.
  CellImage image{};
  std::vector<int> written(25);
  for (int row = 0; row < 25; ++row) {
    // The remainder keeps the count between 0 and 80: row 0 writes 0 cells, row 1 writes 37, and
    // row 3 writes 111 % 81 = 30.
    written[row] = (row * 37) % 81;
    for (int column = 0; column < 80; ++column) {
      const int n = row * 80 + column;
      // In every third row the character changes each row + 1 cells, so row 0 has no runs by
      // design and row 24 has runs of up to 25. The other rows alternate 7 blanks with 14 of one
      // shade character.
      image[n * 2] = static_cast<std::uint8_t>(row % 3 == 0       ? n / (row + 1) % 256
                                               : (n / 7) % 3 == 0 ? ' '
                                                                  : 0xB0 + row % 3);
      // Odd rows change the attribute at each cell, which breaks every run; even rows change it
      // each 11 cells, so runs and colour changes meet at differing places.
      image[n * 2 + 1] = static_cast<std::uint8_t>(row % 2 ? n % 256 : n / 11 % 256);
    }
  }
  const std::string bytes = CrunchScreen(image, written);
  // The decoder is given the length as 16 bits, so a longer result would be cut by the cast below.
  ASSERT_LE(bytes.size(), 65535u);
  // Fills the 80 * 25 cells with a known pair, so that a cell the decoder should leave alone shows
  // any write to it.
  for (int n = 0; n < 2000; ++n) {
    ScreenCells[n * 2] = 0x01;
    ScreenCells[n * 2 + 1] = 0x5A;
  }
  DecodeCrunchedScreen(reinterpret_cast<const std::uint8_t*>(bytes.data()), ScreenCells,
                       static_cast<std::uint16_t>(bytes.size()));
  for (int row = 0; row < 25; ++row)
    for (int column = 0; column < 80; ++column) {
      const int n = (row * 80 + column) * 2;
      // The cells from written[row] on must still hold the fill, even though the image has other
      // values there.
      const bool drawn = column < written[row];
      ASSERT_EQ(ScreenCells[n], drawn ? image[n] : 0x01) << column + 1 << "," << row + 1;
      ASSERT_EQ(ScreenCells[n + 1], drawn ? image[n + 1] : 0x5A) << column + 1 << "," << row + 1;
    }
}

TEST(ArtSource, TheGeneratedSourceHoldsEveryByteExactly) {
  const std::string lines = LinesSource({"\xDB"
                                         "A\"\\?",
                                         "",
                                         "\x01"
                                         "7"},
                                        "Logo", "x/art.h", "x/logo.txt");
  EXPECT_NE(lines.find("#include \"x/art.h\""), std::string::npos);
  EXPECT_NE(lines.find("const std::array<std::string_view, 3> Logo = {"), std::string::npos);
  // Bytes are written as three-digit octal because such an escape ends after three digits. Byte 1
  // followed by the character 7 becomes \0017, which reads back as two characters; in hex the 7
  // would join the escape.
  EXPECT_NE(lines.find("    \"\\333A\\042\\134\\077\",\n    \"\",\n    \"\\0017\",\n};"),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("from x/logo.txt"), std::string::npos);

  CellImage image{};
  image[0] = 0xDB;
  image[1] = 0x4F;
  // The last byte of the image, 80 * 25 * 2 - 1, lets the check below see how the array ends.
  image[3999] = 0x07;
  const std::string screen = CellImageSource(image, "Menu", "x/screens.h", "x/menu.screen");
  EXPECT_NE(screen.find("const ScreenImage Menu = {{\n    // row 1\n    0xDB, 0x4F, 0x00, 0x00,"),
            std::string::npos);
  EXPECT_NE(screen.find("0x00, 0x07,\n}};\n"), std::string::npos);
  // Counting starts at the opening braces, so commas in the text before them do not matter. The
  // last byte has a comma too, hence 4000 and not 3999.
  EXPECT_EQ(std::count(screen.begin() + screen.find("{{"), screen.end(), ','), 4000)
      << "one per byte";

  // The length is given because the data holds a zero byte; the array must have 3 elements, not 1.
  const std::string data =
      ByteArraySource(std::string("\x18\x00\xFF", 3), "Title", "x/title.h", "x/t.screen");
  EXPECT_NE(data.find("#include \"x/title.h\""), std::string::npos);
  EXPECT_NE(data.find("const std::array<std::uint8_t, 3> Title = {{\n    0x18, 0x00, 0xFF,\n}};\n"),
            std::string::npos)
      << data;
}

}  // namespace
