// The corpus's files of every format: told apart, read whole, and one piece
// saved in five formats read to the same cells.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "packview/formats/art_kind.h"
#include "packview/formats/read_art.h"
#include "tests/formats/format_bytes.h"

namespace {

namespace fs = std::filesystem;

const fs::path Corpus = KRV_CORPUS_DIR;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Read {
  ArtKind kind;
  ArtPicture picture;
};

Read ReadFile(const fs::path& path) {
  const std::string bytes = FileBytes(path);
  SauceInfo sauce;
  const bool found = ReadSauceBytes(Bytes(bytes), sauce);
  Read read;
  const std::string head = bytes.substr(0, 4096);
  read.kind = IdentifyArt(path.filename().string(), Bytes(head), found ? &sauce : nullptr);
  ReadArt(read.kind.format, Bytes(bytes), found ? &sauce : nullptr, read.picture);
  return read;
}

const std::map<std::string, ArtFormat> ByExtension{
    {".bin", ArtFormat::BinaryText}, {".xb", ArtFormat::XBin},       {".adf", ArtFormat::Artworx},
    {".idf", ArtFormat::IceDraw},    {".tnd", ArtFormat::Tundra},    {".pcb", ArtFormat::PcBoard},
    {".avt", ArtFormat::Avatar},     {".cia", ArtFormat::Character}, {".lgo", ArtFormat::Character},
};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(CorpusFormatsTest, EveryFileOfAFormatReadsWhole) {
  if (!fs::exists(Corpus)) GTEST_SKIP() << "no corpus at " << Corpus;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(Corpus)) {
    const auto known = ByExtension.find(Lower(entry.path().extension().string()));
    if (!entry.is_regular_file() || known == ByExtension.end()) continue;
    SCOPED_TRACE(entry.path().string());
    ++files;
    const Read read = ReadFile(entry.path());
    EXPECT_EQ(read.kind.format, known->second);
    if (known->second == ArtFormat::Character) continue;
    EXPECT_EQ(read.picture.stopped, "");
    EXPECT_GT(read.picture.height, 0);
    EXPECT_EQ(read.picture.cells.size(), 2u * read.picture.width * read.picture.height);
  }
  EXPECT_GE(files, 40);
}

// Sizes and what the headers say, of a few.
TEST(CorpusFormatsTest, KnownPieces) {
  if (!fs::exists(Corpus)) GTEST_SKIP() << "no corpus at " << Corpus;
  struct Known {
    const char* path;
    int width, height;
    bool ice, palette;
    int fontGlyphs, fontHeight;
  };
  for (const Known& k : std::vector<Known>{
           {"bricas__image-textmode/corpus/input/HU-ERMAG.BIN", 202, 50, true, false, 0, 0},
           {"bricas__image-textmode/corpus/input/dy-reviv.bin", 160, 261, false, false, 0, 0},
           {"ansilove__ansilove/examples/lu-ansilove.xb", 420, 1264, true, true, 256, 16},
           {"mkrueger__icy_tools/crates/icy_engine/benches/data/xb_compressed/dZ-taos1.xb", 80,
            5452, false, true, 256, 16},
           {"bricas__image-textmode/corpus/input/MD-XMAS.IDF", 80, 200, true, true, 256, 16},
           {"bricas__image-textmode/corpus/input/US-NCPL1.ADF", 80, 91, true, true, 256, 16},
           {"bricas__image-textmode/corpus/input/zv_steve.tnd", 80, 94, true, false, 0, 0},
           {"mkrueger__icy_tools/crates/icy_parser_core/benches/Members01.avt", 80, 90, false,
            false, 0, 0},
       }) {
    SCOPED_TRACE(k.path);
    const fs::path path = Corpus / k.path;
    if (!fs::exists(path)) continue;
    const Read read = ReadFile(path);
    EXPECT_EQ(read.picture.width, k.width);
    EXPECT_EQ(read.picture.height, k.height);
    EXPECT_EQ(read.picture.iceColours, k.ice);
    EXPECT_EQ(read.picture.palette.has_value(), k.palette);
    EXPECT_EQ(read.picture.font ? read.picture.font->glyphs : 0, k.fontGlyphs);
    EXPECT_EQ(read.picture.font ? read.picture.font->height : 0, k.fontHeight);
  }
}

// Cells that show no glyph, which editors save as they like: blank glyphs,
// and any in the colour of its background.
bool Blank(const std::uint8_t* cell) {
  return cell[0] == 0 || cell[0] == ' ' || cell[0] == 0xFF || (cell[1] & 15) == cell[1] >> 4;
}

// One piece saved in five formats. Its characters agree cell for cell
// wherever two formats hold the cell, and so do their colours (Tundra's
// 24-bit colours come back to the same entries), but for cells that show
// no glyph, whose foreground is not seen.
TEST(CorpusFormatsTest, OnePieceInFiveFormats) {
  const fs::path dir = Corpus / "ansilove__ansilove/tests";
  if (!fs::exists(dir / "bs-alove.xb")) GTEST_SKIP() << "no corpus at " << Corpus;
  const Read xbin = ReadFile(dir / "bs-alove.xb");
  ASSERT_EQ(xbin.picture.width, 80);
  for (const char* name : {"bs-alove.adf", "bs-alove.pcb", "bs-alove.tnd", "bs-alove.bin"}) {
    SCOPED_TRACE(name);
    const Read other = ReadFile(dir / name);
    // The .BIN has no record, so it is read 160 wide: two of the piece's rows a row.
    const int perRow = other.picture.width / xbin.picture.width;
    int differ = 0, cells = 0;
    for (int row = 0; row < xbin.picture.height; ++row) {
      for (int column = 0; column < xbin.picture.width; ++column) {
        const std::size_t at = static_cast<std::size_t>(row) * 80 + column;
        if (at / 80 / perRow >= static_cast<std::size_t>(other.picture.height)) continue;
        const std::uint8_t* a = &xbin.picture.cells[2 * at];
        const std::uint8_t* b = &other.picture.cells[2 * at];
        ++cells;
        if (Blank(a) && Blank(b)) continue;
        if (a[0] != b[0] || a[1] != b[1]) ++differ;
      }
    }
    EXPECT_GT(cells, 4000);
    EXPECT_EQ(differ, 0);
  }
}

}  // namespace
