// The console font loader over font files made here, byte by byte: both PSF
// versions, with and without a Unicode table, plain and compressed, the
// standard font when it is installed, and damaged files of every kind.

#include "platform/host/picture/vga_font.h"
#include "platform/host/picture/vga_font_file.h"

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/pc/cp437.h"
#include "tests/support/program_run.h"

namespace {

constexpr char StandardFont[] = "/usr/share/consolefonts/default8x16.psf.gz";
// PSF 1 stores this marker as a 16-bit value like any code point, while PSF 2 stores it as the
// single byte 0xFE. Psf2 below has to translate it.
constexpr char32_t StartsSequence = 0xFFFE;

// Glyph g of a made font: its number in the first two rows, a mark in the
// last, so that a loaded glyph tells which one it came from.
std::array<std::uint8_t, 16> MadeGlyph(int g) {
  std::array<std::uint8_t, 16> rows{};
  // A glyph number can pass 255, so it takes two rows: glyph 300 has 0x2C in the first and 0x01 in
  // the second.
  rows[0] = static_cast<std::uint8_t>(g);
  rows[1] = static_cast<std::uint8_t>(g >> 8);
  rows[15] = 0xA5;
  return rows;
}

// Which made glyph a font shows for a byte; -1 for a blank.
int GlyphAt(const VgaFont& font, int byte) {
  const auto& rows = font.rows[byte];
  // Has to come before the mark is looked at: a blank has no 0xA5 either and would be reported as
  // -2, a glyph that was not made here.
  if (rows == std::array<std::uint8_t, 16>{}) return -1;
  return rows[15] == 0xA5 ? rows[0] | rows[1] << 8 : -2;
}

// What each glyph's table entry lists: code points, and after StartsSequence
// the code points of sequences.
using Table = std::vector<std::vector<char32_t>>;

// Low byte first, as PSF files store their numbers: 0x1234 becomes 34 12.
void Put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8 & 0xFF);
}

void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Covers code points up to 0xFFFF, in at most three bytes; U+2047 becomes E2 81 87. Surrogates are
// not stopped here.
void PutUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void PutGlyphs(std::string& out, int count) {
  for (int g = 0; g < count; ++g)
    for (std::uint8_t row : MadeGlyph(g)) out += static_cast<char>(row);
}

// PSF 1 of 256 or 512 glyphs; a table when one is given.
std::string Psf1(int count, const Table* table = nullptr, int height = 16) {
  std::string out = "\x36\x04";
  // Bit 0x01 of the mode byte says 512 glyphs and not 256, and bit 0x02 says that a table follows
  // the glyphs.
  out += static_cast<char>((count == 512 ? 0x01 : 0) | (table ? 0x02 : 0));
  out += static_cast<char>(height);
  // Sixteen rows are written for each glyph whatever height the header names. A font made with
  // height 14 is therefore odd only in its header, which is what the loader must refuse.
  PutGlyphs(out, count);
  if (table)
    for (const auto& entry : *table) {
      for (char32_t c : entry) Put16(out, c);
      // Ends the glyph's entry. An entry is written even when it lists nothing, since the position
      // in the table tells which glyph it is for.
      Put16(out, 0xFFFF);
    }
  return out;
}

// The defaults describe a sound font of 8 x 16 dots. The tests override the fields by position, so
// their order matters: {256, 8, 14} would change the height.
struct Psf2Header {
  std::uint32_t count;
  std::uint32_t width = 8;
  std::uint32_t height = 16;
  std::uint32_t glyphSize = 16;
  std::uint32_t headerSize = 32;
};

// A glyph count of -1 writes as many as the header claims. Any other number lets the header and
// the contents disagree.
std::string Psf2(const Psf2Header& h, const Table* table = nullptr, int glyphs = -1) {
  std::string out = "\x72\xB5\x4A\x86";
  // The fields follow the magic bytes in file order: version, header size, flags, glyph count,
  // bytes per glyph, height, width.
  for (std::uint32_t v :
       {0u, h.headerSize, table ? 1u : 0u, h.count, h.glyphSize, h.height, h.width})
    Put32(out, v);
  // Pads a header that claims more than 32 bytes, so 40 puts 8 zeros before the glyphs. The max
  // keeps a claim of 20 from cutting off fields already written.
  out.resize(std::max<std::size_t>(out.size(), h.headerSize), '\0');
  PutGlyphs(out, glyphs < 0 ? static_cast<int>(h.count) : glyphs);
  if (table)
    for (const auto& entry : *table) {
      for (char32_t c : entry) {
        // The bytes 0xFE and 0xFF never occur in UTF-8, so they can mark a sequence and the end of
        // an entry without being taken for text.
        if (c == StartsSequence)
          out += '\xFE';
        else
          PutUtf8(out, c);
      }
      out += '\xFF';
    }
  return out;
}

// zlib writes the compressed form to the given path, and the bytes are read back from there. The
// path is only a scratch file, apart from the one the font is later loaded from.
std::string Gzipped(const std::string& bytes, const std::string& path) {
  gzFile file = gzopen(path.c_str(), "wb");
  gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
  gzclose(file);
  return ReadFileBytes(path);
}

// Parses from memory, with no file involved, so a problem has no path in front of it.
std::optional<VgaFont> Parse(const std::string& bytes, std::string& problem) {
  return ParseVgaFont({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, problem);
}

// 512 glyphs: glyph g < 256 shows the character of byte 255 - g, glyph 256
// U+FFFD, glyph 257 '?'. Byte 0x7F's character is listed nowhere; glyph 0
// also shows a sequence that begins with 'A', which must not make it 'A'.
Table MadeTable() {
  Table table(512);
  for (int g = 0; g < 256; ++g)
    if (255 - g != 0x7F) table[g].push_back(Cp437CodePoint(static_cast<std::uint8_t>(255 - g)));
  // 'A' belongs to glyph 190, 255 - 0x41. A parser that took the sequence's first code point for
  // glyph 0 would find glyph 0 first and show that instead.
  table[0].insert(table[0].end(), {StartsSequence, U'A', 0x0301});
  table[256] = {0xFFFD};
  // Glyph 192 shows '?' as well and comes first, so glyph 257 matters only to the test that
  // empties entry 192.
  table[257] = {U'?', 0x2047};
  return table;
}

// The glyph each byte takes from MadeTable: byte 0 shares the blank's code
// point, whose first glyph is the blank's, 0x20's.
int ExpectedFromMadeTable(int byte) {
  // Glyphs 223 and 255 list the same code point, and the lower number wins.
  if (byte == 0) return 255 - 0x20;
  if (byte == 0x7F) return 256;
  return 255 - byte;
}

// Load goes through a real file, which covers reading and decompression and puts the path into any
// problem text. Parse covers the format alone.
class VgaFontFiles : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_.Path() + "/" + name; }
  std::optional<VgaFont> Load(const std::string& name, const std::string& bytes,
                              std::string& problem) {
    WriteFileBytes(Path(name), bytes);
    return LoadVgaFont(Path(name), problem);
  }
  TempDir dir_;
};

// The table turns the glyph order round, so a loader that ignored it would show glyph 0x41 for 'A'
// and not 190. Both formats, plain and compressed, must give the same font.
TEST_F(VgaFontFiles, TheUnicodeTablePutsTheGlyphsInCodePage437Order) {
  const Table table = MadeTable();
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"psf1", Psf1(512, &table)},
      {"psf2", Psf2({512}, &table)},
      {"psf1.gz", Gzipped(Psf1(512, &table), Path("a.gz"))},
      {"psf2.gz", Gzipped(Psf2({512}, &table), Path("b.gz"))},
      // A larger header: the glyphs start where it says.
      {"psf2 header 40", Psf2({512, 8, 16, 16, 40}, &table)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    const std::optional<VgaFont> font = Load(c.name, c.bytes, problem);
    ASSERT_TRUE(font) << problem;
    for (int b = 0; b < 256; ++b)
      EXPECT_EQ(GlyphAt(*font, b), ExpectedFromMadeTable(b)) << "byte " << b;
    // GlyphAt looks only at the first two rows and the last, so one glyph is compared in full.
    EXPECT_EQ(font->rows[0x41], MadeGlyph(255 - 0x41)) << "every row of the glyph";
  }
}

TEST_F(VgaFontFiles, ACharacterTheTableLacksShowsTheReplacementThenTheQuestionMarkThenABlank) {
  Table table = MadeTable();
  std::string problem;
  std::optional<VgaFont> font = Parse(Psf2({512}, &table), problem);
  ASSERT_TRUE(font) << problem;
  EXPECT_EQ(GlyphAt(*font, 0x7F), 256);

  table[256].clear();
  // The first glyph that shows '?', number 192, has to go as well, or it would be the fallback and
  // not 257.
  table[255 - '?'].clear();
  font = Parse(Psf2({512}, &table), problem);
  ASSERT_TRUE(font) << problem;
  EXPECT_EQ(GlyphAt(*font, 0x7F), 257) << "no U+FFFD: the glyph that shows '?'";

  // Now neither U+FFFD nor '?' is listed anywhere. Byte 0x7F and '?' itself both end up blank,
  // while 'A' keeps its glyph.
  table[257].clear();
  font = Parse(Psf1(512, &table), problem);
  ASSERT_TRUE(font) << problem;
  EXPECT_EQ(GlyphAt(*font, 0x7F), -1) << "neither: a blank";
  EXPECT_EQ(GlyphAt(*font, '?'), -1);
  EXPECT_EQ(GlyphAt(*font, 'A'), 255 - 'A');
}

// Byte b takes glyph b. Glyphs past 255 are left out, and a font of 100 leaves bytes 100 to 255
// blank.
TEST_F(VgaFontFiles, AFontWithoutATableGivesItsGlyphsInOrder) {
  struct Case {
    const char* name;
    std::string bytes;
    int glyphs;
  } cases[] = {
      {"psf1", Psf1(256), 256},
      {"psf1 of 512", Psf1(512), 256},
      {"psf2 of 300", Psf2({300}), 256},
      {"psf2 of 100", Psf2({100}), 100},
      {"psf2.gz", Gzipped(Psf2({256}), Path("c.gz")), 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    const std::optional<VgaFont> font = Load(c.name, c.bytes, problem);
    ASSERT_TRUE(font) << problem;
    for (int b = 0; b < 256; ++b)
      EXPECT_EQ(GlyphAt(*font, b), b < c.glyphs ? b : -1) << "byte " << b;
  }
}

// Each case breaks one thing and expects the message for it, with the file's path in front. The
// count of 4294967295 checks the size arithmetic as well: at 16 bytes a glyph the product does not
// fit in 32 bits, and a wrapped result could pass for a size the file holds.
TEST_F(VgaFontFiles, DamagedFilesGiveOneLineNamingTheFile) {
  const Table table = MadeTable();
  // A font of 256 glyphs has 256 entries, so the two fallback glyphs at the end are dropped.
  const Table table256(table.begin(), table.begin() + 256);
  std::string cutTable = Psf1(256, &table256);
  cutTable.resize(cutTable.size() - 100);
  Table malformed = table256;
  // A surrogate, which stands for no character by itself.
  malformed[3] = {0xD800};
  std::string overlong = Psf2({256});
  // The flags come after the magic, the version and the header size, four bytes each, hence offset
  // 12.
  overlong[12] = 1;  // the flags: a table
  // C0 81 spells U+0001 in two bytes where one is enough, which UTF-8 forbids. FF then ends the
  // entry.
  overlong += "\xC0\x81\xFF";
  std::string randomTable = Psf2({256});
  randomTable[12] = 1;
  // The remainder is at most 250, so neither 0xFE nor 0xFF occurs and no entry ever ends. The case
  // accepts any complaint about the table.
  for (int i = 0; i < 2000; ++i) randomTable += static_cast<char>(i * 37 % 251);
  std::string truncatedGzip = Gzipped(Psf1(256, &table256), Path("d.gz"));
  truncatedGzip.resize(truncatedGzip.size() / 2);

  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"empty", "", "the file is empty"},
      {"psf1 header cut", std::string("\x36\x04\x02", 3), "ends inside its header"},
      {"psf2 header cut", Psf2({256}).substr(0, 20), "ends inside its header"},
      {"not a font", "hello, world\n", "not a PSF console font"},
      {"psf1 of 8 x 14", Psf1(256, nullptr, 14),
       "its glyphs are 8 x 14 dots; the screen needs 8 x 16"},
      {"psf2 of 8 x 8", Psf2({256, 8, 8, 8}), "its glyphs are 8 x 8 dots"},
      {"psf2 of 9 x 16", Psf2({256, 9, 16, 32}), "its glyphs are 9 x 16 dots"},
      {"psf2 glyph size", Psf2({256, 8, 16, 17}), "its header is damaged"},
      {"psf2 header size", Psf2({256, 8, 16, 16, 20}), "its header is damaged"},
      {"psf2 header beyond the file", Psf2({1, 8, 16, 16, 100000}, nullptr, 0).substr(0, 64),
       "its header is damaged"},
      {"psf1 of 512, 256 there", Psf1(512).substr(0, 4 + 256 * 16),
       "its header counts 512 glyphs but the file holds 256"},
      {"psf2 of 2^32-1", Psf2({0xFFFFFFFF}, nullptr, 256),
       "counts 4294967295 glyphs but the file holds 256"},
      {"psf2 of none", Psf2({0}), "it holds no glyphs"},
      {"psf1 table cut", cutTable, "its Unicode table is cut short"},
      {"psf2 without a table", overlong.substr(0, 32 + 256 * 16), "its Unicode table is cut short"},
      {"psf1 surrogate", Psf1(256, &malformed), "its Unicode table holds a malformed character"},
      {"psf2 overlong", overlong, "malformed character"},
      {"psf2 random table", randomTable, "its Unicode table"},
      {"gzip cut", truncatedGzip, "it is damaged: unexpected end of file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    EXPECT_FALSE(Load(c.name, c.bytes, problem));
    // Searching backwards from position 0 can match only there, so this checks that the message
    // starts with the path.
    EXPECT_EQ(problem.rfind(Path(c.name) + ": ", 0), 0u) << problem;
    EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos);
  }
}

// The words after the path are the system's own for the error. The directory shows that a path
// which exists but cannot be read as a file is reported too.
TEST_F(VgaFontFiles, AFileThatCannotBeReadSaysWhy) {
  std::string problem;
  EXPECT_FALSE(LoadVgaFont(Path("missing.psf"), problem));
  EXPECT_EQ(problem, Path("missing.psf") + ": No such file or directory");
  EXPECT_FALSE(LoadVgaFont(dir_.Path(), problem));
  EXPECT_EQ(problem, dir_.Path() + ": Is a directory");
}

TEST(VgaFontPath, KrvFontOrTheStandardFont) {
  ::unsetenv("KRV_FONT");
  EXPECT_EQ(VgaFontPath(), StandardFont);
  ::setenv("KRV_FONT", "/fonts/mine.psf", 1);
  EXPECT_EQ(VgaFontPath(), "/fonts/mine.psf");
  ::setenv("KRV_FONT", "", 1);
  EXPECT_EQ(VgaFontPath(), StandardFont) << "set to nothing names no file";
  ::unsetenv("KRV_FONT");
}

// The standard font stands in code page 437 order already; its table must
// put every glyph where it stands.
TEST(StandardVgaFont, GivesTheVgaGlyphs) {
  if (!std::filesystem::exists(StandardFont)) GTEST_SKIP() << StandardFont << " is not installed";
  std::string problem;
  const std::optional<VgaFont> font = LoadVgaFont(StandardFont, problem);
  ASSERT_TRUE(font) << problem;
  EXPECT_EQ(font->rows[0xDB],
            (std::array<std::uint8_t, 16>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(font->rows[0xB0],
            (std::array<std::uint8_t, 16>{0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11,
                                          0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44}));
  EXPECT_EQ(font->rows['A'],
            (std::array<std::uint8_t, 16>{0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6,
                                          0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(font->rows[0xC4][7], 0xFF);
  EXPECT_EQ(font->rows[0], font->rows[' ']);

  gzFile file = gzopen(StandardFont, "rb");
  std::vector<std::uint8_t> bytes(65536);
  // gzread returns -1 on an error. The max turns that into an empty vector, which the size check
  // below reports, where a negative size would become a huge one.
  bytes.resize(static_cast<std::size_t>(std::max(0, gzread(file, bytes.data(), 65536))));
  gzclose(file);
  ASSERT_GT(bytes.size(), 4u + 256 * 16);
  // Byte 2 is the mode byte of a PSF 1 header. With its table bit clear, the parser takes the
  // glyphs in file order, which gives the order to compare with.
  bytes[2] &= ~0x06;  // the same glyphs without their table
  const std::optional<VgaFont> inOrder = ParseVgaFont(bytes, problem);
  ASSERT_TRUE(inOrder) << problem;
  for (int b = 0; b < 256; ++b) EXPECT_EQ(font->rows[b], inOrder->rows[b]) << "byte " << b;
}

}  // namespace
