// The readers of character streams: Tundra Draw, PCBoard and Avatar, on
// small hand-made files, and the nearest palette entry that Tundra's
// colours take.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packview/formats/avatar.h"
#include "packview/formats/nearest_colour.h"
#include "packview/formats/pcboard.h"
#include "packview/formats/tundra.h"
#include "tests/formats/format_bytes.h"

namespace {

// Checks the search in both directions. Each entry of the standard palette must find itself, and
// colours that lie between entries must go to the one listed.
TEST(NearestColourTest, EachStandardEntryAndBetween) {
  const ArtPalette& palette = StandardPalette();
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    const PaletteEntry e = palette[i];
    // Palette components run from 0 to 63 while the search takes 0 to 255, so each is scaled
    // first: 21 becomes 21 * 255 / 63 = 85, and 63 becomes 255.
    EXPECT_EQ(NearestPaletteEntry(palette, e.red * 255 / 63, e.green * 255 / 63, e.blue * 255 / 63),
              i);
  }
  struct Case {
    std::uint8_t red, green, blue, entry;
  };
  for (const Case& c : std::vector<Case>{{0xC0, 0x60, 0x00, 6},  // orange: brown
                                         {0xB0, 0x00, 0x00, 4},  // dark red
                                         {0xFF, 0x00, 0x00, 4},  // pure red: red, light red is pink
                                         {0x30, 0x30, 0x30, 8},  // dark grey
                                         {0x20, 0x20, 0x20, 0},  // nearer black
                                         {0xF0, 0xF0, 0xF0, 15}}) {
    SCOPED_TRACE(testing::Message() << int{c.red} << "," << int{c.green} << "," << int{c.blue});
    EXPECT_EQ(NearestPaletteEntry(palette, c.red, c.green, c.blue), c.entry);
  }
  // Of equals, the lowest: a palette of one colour throughout.
  ArtPalette flat;
  flat.fill({10, 20, 30});
  EXPECT_EQ(NearestPaletteEntry(flat, 1, 2, 3), 0);
}

// Four bytes, highest first, as Tundra's moves hold their row and column: Big(78) is 00 00 00 4E.
// Word in format_bytes.h goes the other way, low byte first.
std::string Big(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

// A colour operand is four bytes: a zero, then red, green and blue. The zero is made by count
// because a "\0" literal would end at once and add nothing.
std::string Colour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return std::string(1, '\0') + static_cast<char>(red) + static_cast<char>(green) +
         static_cast<char>(blue);
}

// The header is 9 bytes, 0x18 and eight characters, so the first byte after it is at offset 9. The
// byte numbers expected in DamagedAndRefused count from there.
const std::string TundraId("\x18TUNDRA24", 9);

// Command 2 gives a character and its foreground, 4 a character and its background, 6 a character
// and both, and 1 moves to a row and column counted from 0. Literals are split after an escape
// wherever the next letter would be read as another hex digit.
TEST(TundraTest, ColoursToTheNearestEntryAndMoves) {
  const std::string file = TundraId + "ab" +
                           "\x02"
                           "F" +
                           Colour(0xFF, 0xFF, 0xFF)  // white on black
                           +
                           "\x04"
                           "B" +
                           Colour(0, 0, 0xAA)  // on blue
                           +
                           "\x06"
                           "C" +
                           Colour(0xFF, 0, 0) + Colour(0x55, 0x55, 0x55) + "\x01" + Big(2) +
                           Big(78) + "xyz";  // the last wraps
  ArtPicture picture;
  ReadTundra(Bytes(file), nullptr, picture);
  EXPECT_EQ(picture.stopped, "");
  EXPECT_EQ(picture.width, 80);
  EXPECT_EQ(picture.height, 4);
  EXPECT_TRUE(picture.iceColours);
  EXPECT_FALSE(picture.palette);
  EXPECT_EQ(RowText(picture, 0).substr(0, 6), "abFBC ");
  // The background command leaves the foreground alone, so B is still white, now on blue: 1F. C
  // takes red (4) on dark grey (8), giving 84, which needs bit 7 as part of the background and
  // hence iCE colours. The last 07 is a cell nothing was written to.
  EXPECT_EQ(RowAttributes(picture, 0).substr(0, 6), "\x07\x07\x0F\x1F\x84\x07");
  // The move goes to row 2, column 78, which leaves room for x and y only; z wraps to row 3,
  // making the height 4.
  EXPECT_EQ(RowText(picture, 2).substr(78), "xy");
  EXPECT_EQ(RowText(picture, 3).substr(0, 2), "z ");
  // Colours outlast a move and a wrap: z still has those set for C.
  EXPECT_EQ(RowAttributes(picture, 3)[0], '\x84');
}

TEST(TundraTest, DamagedAndRefused) {
  struct Case {
    const char* what;
    std::string file;
    int height;
    std::string stopped;
  };
  // The byte named is where the command starts, not where its operands run out. What was drawn
  // before it stays, so the height is 1 where an "a" came first and 0 otherwise. Column 80 is
  // already outside, as a width of 80 ends at column 79.
  const std::vector<Case> cases{
      {"no header", "\x18TUNDRA23", 0, "no Tundra Draw header"},
      {"a colour cut short",
       TundraId +
           "a\x02"
           "b" +
           Colour(1, 2, 3).substr(0, 3),
       1, "ends in a command at byte 10"},
      {"a move cut short", TundraId + "\x01" + Big(0), 0, "ends in a command at byte 9"},
      {"a move past the width", TundraId + "a\x01" + Big(0) + Big(80), 1,
       "a move to row 0, column 80, past the bounds, at byte 10"},
      {"a move past the rows", TundraId + "\x01" + Big(100000) + Big(0), 0,
       "a move to row 100000, column 0, past the bounds, at byte 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ArtPicture picture;
    ReadTundra(Bytes(c.file), nullptr, picture);
    EXPECT_EQ(picture.height, c.height);
    EXPECT_EQ(picture.stopped, c.stopped);
  }
}

// The clear drops "junk", so row 0 starts at "ab". A code without two hex digits, @XZZ, stays as
// text, while @x4e shows that lower case counts too. Byte 01 is drawn as a character, and 1A ends
// the text before "after".
TEST(PcBoardTest, ColourCodesClearAndText) {
  const std::string file =
      "junk@CLS@@X1Fab@XZZc\r\nd@x4e\x01"
      "e\x1A"
      "after";
  ArtPicture picture;
  ReadPcBoard(Bytes(file), nullptr, picture);
  EXPECT_EQ(picture.stopped, "");
  EXPECT_EQ(picture.height, 2);
  EXPECT_FALSE(picture.iceColours);
  EXPECT_EQ(RowText(picture, 0).substr(0, 8), "ab@XZZc ");
  EXPECT_EQ(RowAttributes(picture, 0).substr(0, 7), std::string(7, '\x1F'));
  EXPECT_EQ(RowText(picture, 1).substr(0, 4),
            "d\x01"
            "e ");
  EXPECT_EQ(RowAttributes(picture, 1).substr(0, 3), "\x1F\x4E\x4E");
}

// The record's width and iCE flag; a line as long as the width wraps.
TEST(PcBoardTest, WidthAndIceFromTheRecord) {
  // Ten characters at a width of 4 fill two rows and half of a third. Nothing but the record
  // follows them, so a height of 3 also shows that its 128 bytes are not drawn as text.
  const std::string file = "@XF0abcdefghij" + SauceBytes(1, 4, 4, 1);
  SauceInfo sauce;
  ASSERT_TRUE(ReadSauceBytes(Bytes(file), sauce));
  ArtPicture picture;
  ReadPcBoard(Bytes(file), &sauce, picture);
  EXPECT_EQ(picture.width, 4);
  EXPECT_EQ(picture.height, 3);
  EXPECT_TRUE(picture.iceColours);
  EXPECT_EQ(RowText(picture, 2), "ij  ");
  // The two cells after "ij" were never written and keep 07, not the F0 in force.
  EXPECT_EQ(RowAttributes(picture, 2), "\xF0\xF0\x07\x07");
}

// Line feeds alone make no rows: the height counts what was drawn, and the reader stops before it
// reaches the "x".
TEST(PcBoardTest, LineFeedsStopAtTheBounds) {
  const std::string file = std::string(MaxArtRows + 10, '\n') + "x";
  ArtPicture picture;
  ReadPcBoard(Bytes(file), nullptr, picture);
  EXPECT_EQ(picture.height, 0);
  EXPECT_EQ(picture.stopped, "stopped at row 100000, the most shown");
}

// Follows the cursor through one file. The direct move counts from 1, so 2, 3 puts d at row 1,
// column 2 of the picture. Up and left from column 3 then lead back to column 2 of row 0, where e
// replaces c.
TEST(AvatarTest, CommandsRepeatsAndText) {
  const std::string file = std::string("x\x0C", 2)  // cleared: attribute 3
                           + "a" +
                           "\x16\x01\x9F"
                           "b"  // attribute 1F (bit 7 dropped)
                           +
                           "\x16\x02"
                           "c"  // blink on
                           +
                           "\x19"
                           "z\x03"  // zzz
                           +
                           "\x16\x08\x02\x03"
                           "d"  // row 2, column 3
                           +
                           "\x16\x03\x16\x05"
                           "e"  // up, left: over the c
                           +
                           "\x16\x04\x16\x06\x16\x06"
                           "f"           // down, right, right
                           + "\x16\x07"  // clear to the row's end
                           +
                           "\r\n\x07"
                           "g"               // text, a control glyph
                           + "\x19\x1A\x01"  // 26 as an operand, not the end
                           +
                           "\x1A"
                           "after";
  ArtPicture picture;
  ReadAvatar(Bytes(file), nullptr, picture);
  EXPECT_EQ(picture.stopped, "");
  ASSERT_EQ(picture.height, 3);
  EXPECT_EQ(RowText(picture, 0).substr(0, 7), "abezzz ");
  // e has 9F because the blink command set bit 7 on the 1F before it. An attribute command cannot
  // do so itself, its operand 9F having come out as 1F on b.
  EXPECT_EQ(RowAttributes(picture, 0).substr(0, 7), "\x03\x1F\x9F\x9F\x9F\x9F\x07");
  EXPECT_EQ(RowText(picture, 1), "  d  f" + std::string(74, ' '));
  // Clearing to the row's end fills with the current attribute, not 07: f at column 5 and the 74
  // blanks after it all have 9F.
  EXPECT_EQ(RowAttributes(picture, 1).substr(5), std::string(75, '\x9F'));
  EXPECT_EQ(RowText(picture, 2).substr(0, 4), "\x07g\x1A ");
}

// A repeat without its count, a command byte alone and a move without its column all report offset
// 1, where the command begins, and the "a" before it is kept.
TEST(AvatarTest, CutShort) {
  for (const std::string& file :
       {std::string("a\x19z", 3), std::string("a\x16", 2), std::string("a\x16\x08\x01", 4)}) {
    ArtPicture picture;
    ReadAvatar(Bytes(file), nullptr, picture);
    EXPECT_EQ(RowText(picture, 0)[0], 'a');
    EXPECT_EQ(picture.stopped, "ends in a command at byte 1");
  }
}

}  // namespace
