// The readers of cell formats: binary text, XBin, Artworx and iCE Draw, on
// small hand-made files, whole, damaged and past the bounds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packview/formats/artworx.h"
#include "packview/formats/binary_text.h"
#include "packview/formats/ice_draw.h"
#include "packview/formats/xbin.h"
#include "tests/formats/format_bytes.h"

namespace {

// n cells "A" "B" ... in attributes 1, 2, ...
std::string Cells(int n) {
  std::string cells;
  for (int i = 0; i < n; ++i) {
    cells += static_cast<char>('A' + i % 26);
    // Attributes run from 1 to 255 and are never 0. The letters repeat after 26 cells and the
    // attributes after 255, so cell 160 is "E" in attribute 161.
    cells += static_cast<char>(1 + i % 255);
  }
  return cells;
}

// Sixteen entries of red, green and blue, each byte equal to its own offset, so a test can work
// out any component: entry 1's red is byte 3, entry 15's blue is byte 47.
std::string Palette() {
  std::string palette;
  for (int i = 0; i < 48; ++i)
    palette += static_cast<char>(i + (i == 47 ? 64 : 0));  // 47 + 64: the DAC keeps 47
  return palette;
}

// Neighbouring bytes differ by 7, wrapping at 256, so a bitmap taken from the wrong offset does
// not match unless it is off by a multiple of 256 bytes.
std::string Font(int glyphs, int height) {
  std::string font;
  for (int i = 0; i < glyphs * height; ++i) font += static_cast<char>(i * 7);
  return font;
}

// Makes the record as if already parsed. Nothing ties it to the file's bytes, so the caller must
// give an artEnd that fits the file it built.
SauceInfo Sauce(std::uint8_t dataType, std::uint8_t fileType, std::uint8_t flags,
                std::size_t artEnd) {
  SauceInfo info;
  info.dataType = dataType;
  info.fileType = fileType;
  info.flags = flags;
  info.artEnd = artEnd;
  return info;
}

TEST(BinaryTextTest, WidthFromTheRecordElse160) {
  ArtPicture picture;
  // Two full rows of 160 and ten cells more. Cell 320 starts the third row, and 320 modulo 26 is
  // 8, hence the "I" expected there.
  ReadBinaryText(Bytes(Cells(320 + 10)), nullptr, picture);
  EXPECT_EQ(picture.width, 160);
  EXPECT_EQ(picture.height, 3);  // the last row cut short, padded
  EXPECT_FALSE(picture.iceColours);
  EXPECT_EQ(RowText(picture, 0).substr(0, 3), "ABC");
  EXPECT_EQ(RowText(picture, 2), "IJKLMNOPQR" + std::string(150, ' '));

  // FileType 40: 80 columns; the end-of-file mark and the record are not art.
  const std::string file = Cells(161) + "\x1A" + SauceBytes(5, 40, 0, 1);
  // 161 cells are 322 bytes and the end-of-file mark makes 323. The mark is half a cell at most
  // and must not show as one; flags of 1 turn iCE colours on.
  const SauceInfo sauce = Sauce(5, 40, 1, 323);
  // The same picture is read into again, so the width, height and colours left by the first read
  // must all be replaced.
  ReadBinaryText(Bytes(file), &sauce, picture);
  EXPECT_EQ(picture.width, 80);
  EXPECT_EQ(picture.height, 3);
  EXPECT_TRUE(picture.iceColours);
  EXPECT_EQ(RowText(picture, 2), "E" + std::string(79, ' '));
  // Cell 160 keeps its own attribute, 161 or 0xA1, and the padding after it is spaces in attribute
  // 7.
  EXPECT_EQ(RowAttributes(picture, 2), std::string(1, '\xA1') + std::string(79, '\x07'));
  EXPECT_EQ(picture.stopped, "");
}

TEST(BinaryTextTest, RowsStopAtTheBounds) {
  ArtPicture picture;
  // Five rows more than the bound, all of them whole, so only the bound can end the reading.
  const std::string file(2 * 160 * (MaxArtRows + 5), 'x');
  ReadBinaryText(Bytes(file), nullptr, picture);
  EXPECT_EQ(picture.height, MaxArtRows);
  // The text holds the bound as a number, so a change to MaxArtRows means changing this message
  // and the others that quote it.
  EXPECT_EQ(picture.stopped, "stopped at row 100000, the most shown");
}

// The flags used in these tests are 1 for a palette, 2 for a font, 4 for compressed cells, 8 for
// iCE colours and 16 for 512 glyphs. What they announce must follow in the order palette, font,
// cells.
std::string XBinHeader(int width, int height, int fontHeight, std::uint8_t flags) {
  return std::string("XBIN\x1A", 5) + Word(width) + Word(height) + static_cast<char>(fontHeight) +
         static_cast<char>(flags);
}

TEST(XBinTest, PaletteFontAndPlainCells) {
  const std::string file = XBinHeader(3, 2, 8, 1 | 2 | 8) + Palette() + Font(256, 8) + Cells(6);
  ArtPicture picture;
  ReadXBin(Bytes(file), nullptr, picture);
  EXPECT_EQ(picture.stopped, "");
  EXPECT_EQ(picture.width, 3);
  EXPECT_EQ(picture.height, 2);
  EXPECT_TRUE(picture.iceColours);
  ASSERT_TRUE(picture.palette);
  EXPECT_EQ((*picture.palette)[1].red, 3);
  // The file's last palette byte is 111, and masking it to six bits gives 47.
  EXPECT_EQ((*picture.palette)[15].blue, 47);
  ASSERT_TRUE(picture.font);
  EXPECT_EQ(picture.font->height, 8);
  EXPECT_EQ(picture.font->glyphs, 256);
  EXPECT_EQ(std::string(picture.font->bitmap.begin(), picture.font->bitmap.end()), Font(256, 8));
  EXPECT_EQ(RowText(picture, 1), "DEF");
  EXPECT_EQ(RowAttributes(picture, 1), "\x04\x05\x06");
}

TEST(XBinTest, A512GlyphFontWithoutPalette) {
  // The font takes 512 x 14 = 7168 bytes. A reader that skipped only 256 glyphs would take a font
  // byte for the cell instead of "Z".
  const std::string file = XBinHeader(1, 1, 14, 2 | 16) + Font(512, 14) + "Zp";
  ArtPicture picture;
  ReadXBin(Bytes(file), nullptr, picture);
  EXPECT_EQ(picture.stopped, "");
  EXPECT_FALSE(picture.palette);
  EXPECT_FALSE(picture.iceColours);
  ASSERT_TRUE(picture.font);
  EXPECT_EQ(picture.font->glyphs, 512);
  EXPECT_EQ(picture.font->bitmap.size(), 512u * 14);
  EXPECT_EQ(RowText(picture, 0), "Z");
}

// Each kind of run, and runs crossing rows.
TEST(XBinTest, CompressedRuns) {
  // The top two bits of a run's first byte choose its kind and the low six hold the count less
  // one: 0x42 is kind 1 with 3 cells. The literals are split because a hex escape swallows every
  // hex digit after it, so "\x01" joined to "Aa" would be one number.
  const std::string runs = std::string(
                               "\x01"
                               "Aa"
                               "Bb",
                               5)  // two plain cells
                           + std::string(
                                 "\x42"
                                 "C"
                                 "123",
                                 5)  // C in three attributes
                           + std::string(
                                 "\x81"
                                 "\x1F"
                                 "DE",
                                 4)  // D, E in one attribute
                           + std::string(
                                 "\xC2"
                                 "F"
                                 "\x4F",
                                 3);  // F three times
  // The runs give 2 + 3 + 2 + 3 = 10 cells, which fill 5 x 2 exactly.
  const std::string file = XBinHeader(5, 2, 16, 4) + runs;
  ArtPicture picture;
  ReadXBin(Bytes(file), nullptr, picture);
  EXPECT_EQ(picture.stopped, "");
  ASSERT_EQ(picture.height, 2);
  EXPECT_EQ(RowText(picture, 0) + RowText(picture, 1), "ABCCCDEFFF");
  EXPECT_EQ(RowAttributes(picture, 0) + RowAttributes(picture, 1), "ab123\x1F\x1F\x4F\x4F\x4F");
}

TEST(XBinTest, DamagedAndRefused) {
  struct Case {
    const char* what;
    std::string file;
    int height;
    std::string stopped;
  };
  // A bad header, palette or font leaves height 0, while cells that run out keep the rows begun:
  // three plain cells at width 2 make two rows. A compressed run counts only when whole: 0x03
  // promises four pairs, three are there, and so it stops at cell 0.
  const std::vector<Case> cases{
      {"no header", "XBIN", 0, "no XBin header"},
      {"a wrong mark", "XBIM\x1A" + Word(1) + Word(1) + "\x10\x00", 0, "no XBin header"},
      {"a width past the bounds", XBinHeader(1001, 1, 16, 0), 0,
       "1001 x 1 is past the bounds, 1000 x 100000"},
      {"the most rows claimed, one given", XBinHeader(1000, 65535, 16, 0) + Cells(1000), 1,
       "cells end at row 1 of 65535"},
      {"no width", XBinHeader(0, 1, 16, 0), 0, "a width of 0"},
      {"a font of no lines", XBinHeader(80, 1, 0, 2), 0, "a font 0 lines high"},
      {"a font of 33 lines", XBinHeader(80, 1, 33, 2) + Font(256, 33), 0, "a font 33 lines high"},
      {"cut in the palette", XBinHeader(2, 1, 16, 1) + Palette().substr(0, 47), 0,
       "ends in its palette"},
      {"cut in the font", XBinHeader(2, 1, 16, 2) + Font(256, 16).substr(1), 0, "ends in its font"},
      {"plain cells cut short", XBinHeader(2, 3, 16, 0) + Cells(3), 2, "cells end at row 2 of 3"},
      {"a run cut short",
       XBinHeader(2, 2, 16, 4) + std::string("\x03"
                                             "AaBbCc",
                                             7),
       0, "compressed cells end at cell 0 of 4"},
      {"runs that end early",
       XBinHeader(2, 2, 16, 4) + std::string("\xC1"
                                             "Aa",
                                             3),
       1, "compressed cells end at cell 2 of 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ArtPicture picture;
    ReadXBin(Bytes(c.file), nullptr, picture);
    EXPECT_EQ(picture.height, c.height);
    EXPECT_EQ(picture.stopped, c.stopped);
    // The buffer must fit the rows really kept, not those claimed: 1000 x 65535 with one row given
    // holds 2000 bytes. It also holds for refused files, where the height is 0.
    EXPECT_EQ(picture.cells.size(), 2u * picture.width * picture.height);
  }
}

// A run of 64 cells from each few bytes stops at the claimed size, however
// many more the file holds.
TEST(XBinTest, RunsStopAtTheClaimedSize) {
  std::string runs;
  for (int i = 0; i < 1000; ++i)
    runs +=
        "\xFF"
        "x\x07";
  // The first run fills 64 of the 100 cells and the second is cut after 36. What is left over is
  // not reported as damage, so stopped stays empty.
  const std::string file = XBinHeader(10, 10, 16, 4) + runs;
  ArtPicture picture;
  ReadXBin(Bytes(file), nullptr, picture);
  EXPECT_EQ(picture.stopped, "");
  EXPECT_EQ(picture.height, 10);
  EXPECT_EQ(picture.cells.size(), 200u);
}

// The cells start after 1 + 192 + 4096 = 4289 bytes. The palette has 64 entries, of which the
// picture takes sixteen.
std::string ArtworxFile(const std::string& cells) {
  std::string ega(192, '\0');
  for (int colour = 0; colour < 64; ++colour)
    ega[3 * colour] = static_cast<char>(colour);  // red = EGA index
  return "\x01" + ega + Font(256, 16) + cells;
}

TEST(ArtworxTest, PaletteThroughTheTextColoursFontAnd80Columns) {
  ArtPicture picture;
  const std::string file = ArtworxFile(Cells(85)) + "\x1A" + SauceBytes(1, 0, 0, 0);
  // The record's 128 bytes are left out of artEnd, but the end-of-file mark before them is still
  // counted in it.
  const SauceInfo sauce = Sauce(1, 0, 0, file.size() - 128);
  ReadArtworx(Bytes(file), &sauce, picture);
  EXPECT_EQ(picture.stopped, "");
  EXPECT_EQ(picture.width, 80);
  EXPECT_EQ(picture.height, 2);
  EXPECT_TRUE(picture.iceColours);
  ASSERT_TRUE(picture.palette);
  // As each red equals its index in the file's palette, these are the entries picked for the
  // sixteen text colours: the first eight are 0 to 7 but for 20 in place of 6, the rest 56 to 63.
  const int expected[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int colour = 0; colour < 16; ++colour)
    EXPECT_EQ((*picture.palette)[colour].red, expected[colour]);
  ASSERT_TRUE(picture.font);
  EXPECT_EQ(picture.font->bitmap.size(), 4096u);
  EXPECT_EQ(RowText(picture, 1), "CDEFG" + std::string(75, ' '));

  // 4000 bytes end inside the font, short of the 4289 before the cells, and the picture from the
  // first read must not survive.
  ReadArtworx(Bytes(ArtworxFile("").substr(0, 4000)), nullptr, picture);
  EXPECT_EQ(picture.height, 0);
  EXPECT_EQ(picture.stopped, "ends in its header, at byte 4000");
}

// The third word is the last column counted from 0, so the width is right + 1. Font and palette
// come last, 4096 + 48 bytes, and the cells are whatever lies between them and the 12-byte header.
std::string IceDrawFile(int right, const std::string& cells) {
  return std::string(
             "\x04"
             "1.4",
             4) +
         Word(0) + Word(0) + Word(right) + Word(0) + cells + Font(256, 16) + Palette();
}

TEST(IceDrawTest, RunsFontAndPalette) {
  // The bytes 1 and 0 announce a run: a count word, then the cell to repeat. That makes 1 + 5 + 1
  // = 7 cells, so at width 4 the run crosses into the second row and one cell is padded.
  const std::string cells = std::string("Aa") + std::string("\x01\x00", 2) + Word(5) + "Bb" + "Cc";
  ArtPicture picture;
  ReadIceDraw(Bytes(IceDrawFile(3, cells)), nullptr, picture);
  EXPECT_EQ(picture.stopped, "");
  EXPECT_EQ(picture.width, 4);
  EXPECT_EQ(picture.height, 2);
  EXPECT_TRUE(picture.iceColours);
  EXPECT_EQ(RowText(picture, 0) + RowText(picture, 1), "ABBBBBC ");
  EXPECT_EQ(RowAttributes(picture, 0) + RowAttributes(picture, 1), "abbbbbc\x07");
  ASSERT_TRUE(picture.palette && picture.font);
  EXPECT_EQ((*picture.palette)[0].green, 1);
  EXPECT_EQ(std::string(picture.font->bitmap.begin(), picture.font->bitmap.end()), Font(256, 16));
}

TEST(IceDrawTest, DamagedAndRefused) {
  struct Case {
    const char* what;
    std::string file;
    int width, height;
    std::string stopped;
  };
  // The header is 12 bytes and "Aa" takes two, so the broken run begins at byte 14. Its count has
  // one byte before the font starts, and the reader must not borrow the other from the font. Cells
  // already read are kept, as they are when font and palette are absent.
  const std::vector<Case> cases{
      {"no header",
       "\x04"
       "2.0",
       0, 0, "no iCE Draw header"},
      {"a width past the bounds", IceDrawFile(1000, "Aa"), 0, 0,
       "a width of 1001 is past the bounds, 1000"},
      {"a run cut short", IceDrawFile(79, "Aa" + std::string("\x01\x00\x05", 3)), 80, 1,
       "ends in a run at byte 14"},
      {"no font and palette",
       std::string("\x04"
                   "1.4",
                   4) +
           Word(0) + Word(0) + Word(1) + Word(0) + "AaBb",
       2, 1, "too short for its font and palette"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ArtPicture picture;
    ReadIceDraw(Bytes(c.file), nullptr, picture);
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    EXPECT_EQ(picture.stopped, c.stopped);
  }
}

// Runs of 65,535 cells, one column wide: the rows stop at the bounds.
TEST(IceDrawTest, LongRunsStopAtTheBounds) {
  std::string cells;
  // One run alone stays under the bound of 100,000 rows; the second passes it after 34,465 of its
  // cells, so the stop must work in the middle of a run.
  for (int i = 0; i < 3; ++i) cells += std::string("\x01\x00", 2) + Word(65535) + "xx";
  ArtPicture picture;
  ReadIceDraw(Bytes(IceDrawFile(0, cells)), nullptr, picture);
  EXPECT_EQ(picture.height, MaxArtRows);
  EXPECT_EQ(picture.stopped, "stopped at row 100000, the most shown");
}

}  // namespace
