// The art tool: legend, glyph decoding and the cell image, with the faults
// it must name rather than turn into a wrong screen; and the C++ it writes.

#include <gtest/gtest.h>

#include <algorithm>

#include "tools/art_source/art_source.h"

namespace {

struct Fault {
  const char* what;
  std::string text;
  std::string error;  // a part of the message
};

TEST(ArtSource, TheLegendGivesEachKeyItsAttribute) {
  Legend legend;
  std::string error;
  ASSERT_TRUE(ReadLegend("# comment\n  0F  blank\n\nw 0f\nr   4C red on red\n", legend, error)) << error;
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
  ASSERT_TRUE(DecodeLines("A\u2588\u2580\u00B7\u2500 \u263A\u00A0\n\n  \u2591\n", lines, error)) << error;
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
  ASSERT_TRUE(BuildCellImage("\u2588x\n\n   z\n", "yb\nbbb\n y\n", legend, image, error)) << error;
  const auto cell = [&](int column, int row) {
    const std::size_t at = ((row - 1) * 80 + column - 1) * 2;
    return std::pair<int, int>(image[at], image[at + 1]);
  };
  EXPECT_EQ(cell(1, 1), std::pair(0xDB, 0x0E));
  EXPECT_EQ(cell(2, 1), std::pair(int('x'), 0x1F));
  EXPECT_EQ(cell(3, 1), std::pair(0x20, 0x07)) << "past the end of both lines";
  EXPECT_EQ(cell(3, 2), std::pair(0x20, 0x1F)) << "a colour on a row the picture leaves empty";
  EXPECT_EQ(cell(2, 3), std::pair(0x20, 0x0E));
  EXPECT_EQ(cell(4, 3), std::pair(int('z'), 0x07));
  EXPECT_EQ(cell(80, 25), std::pair(0x20, 0x07));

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

TEST(ArtSource, TheGeneratedSourceHoldsEveryByteExactly) {
  const std::string lines = LinesSource({"\xDB" "A\"\\?", "", "\x01" "7"}, "Logo", "x/art.h", "x/logo.txt");
  EXPECT_NE(lines.find("#include \"x/art.h\""), std::string::npos);
  EXPECT_NE(lines.find("const std::array<std::string_view, 3> Logo = {"), std::string::npos);
  EXPECT_NE(lines.find("    \"\\333A\\042\\134\\077\",\n    \"\",\n    \"\\0017\",\n};"), std::string::npos) << lines;
  EXPECT_NE(lines.find("from x/logo.txt"), std::string::npos);

  CellImage image{};
  image[0] = 0xDB;
  image[1] = 0x4F;
  image[3999] = 0x07;
  const std::string screen = CellImageSource(image, "Menu", "x/screens.h", "x/menu.screen");
  EXPECT_NE(screen.find("const ScreenImage Menu = {{\n    // row 1\n    0xDB, 0x4F, 0x00, 0x00,"), std::string::npos);
  EXPECT_NE(screen.find("0x00, 0x07,\n}};\n"), std::string::npos);
  EXPECT_EQ(std::count(screen.begin() + screen.find("{{"), screen.end(), ','), 4000) << "one per byte";
}

}  // namespace
