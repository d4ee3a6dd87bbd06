// The readers beside the public archives' renderer (ansilove): every corpus
// file of a format it renders, drawn by it, and each of its cells told
// apart by colour. A cell agrees when every colour drawn in it is, as the
// nearest of the piece's palette, our cell's foreground or background: so
// the glyphs' shapes, which come from different fonts, do not count, but
// every cell's place and colours do. The figure per format is printed;
// where the two differ, docs/quirks.md says why.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "packview/formats/art_kind.h"
#include "packview/formats/nearest_colour.h"
#include "packview/formats/read_art.h"
#include "tests/formats/format_bytes.h"
#include "tests/support/png_reader.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

const fs::path Corpus = KRV_CORPUS_DIR;
constexpr const char* Peer = "/usr/bin/ansilove";
constexpr int CellWidth = 8;  // the peer's default

struct Format {
  const char* type;  // the peer's -t
  const char* suffix;
  ArtFormat format;
};

const std::vector<Format> Formats{{"bin", ".bin", ArtFormat::BinaryText},
                                  {"xb", ".xb", ArtFormat::XBin},
                                  {"adf", ".adf", ArtFormat::Artworx},
                                  {"idf", ".idf", ArtFormat::IceDraw},
                                  {"tnd", ".tnd", ArtFormat::Tundra},
                                  {"pcb", ".pcb", ArtFormat::PcBoard}};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int RunPeer(const std::vector<std::string>& arguments) {
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t pid = fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ExecProgram(Peer, arguments, {});
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

struct Tally {
  int files = 0;
  long cells = 0, agreeing = 0;
  long blinking = 0;  // of those, cells whose blink bit the peer drew as a bright background
  int rowsDiffer = 0;
};

// 0-63 to 0-255, as the DAC's values are widened.
int Widened(std::uint8_t six) { return six << 2 | six >> 4; }

// A pixel of the entry's colour, give or take the peer's rounding.
bool Shows(std::uint32_t pixel, const PaletteEntry& entry) {
  const auto near = [](int a, int b) { return a - b <= 8 && b - a <= 8; };
  return near(pixel >> 16 & 0xFF, Widened(entry.red)) &&
         near(pixel >> 8 & 0xFF, Widened(entry.green)) && near(pixel & 0xFF, Widened(entry.blue));
}

// Rows of ours up to the last that shows anything.
int UsedRows(const ArtPicture& picture) {
  for (int row = picture.height; row > 0; --row)
    for (int column = 0; column < picture.width; ++column) {
      const std::uint8_t* cell =
          &picture.cells[2 * (static_cast<std::size_t>(row - 1) * picture.width + column)];
      const bool glyph = cell[0] != 0 && cell[0] != ' ' && cell[0] != 0xFF;
      if (glyph || (cell[1] >> 4) != 0) return row;
    }
  return 0;
}

// One file: false when the peer does not render it.
bool Compare(const Format& format, const fs::path& file, const std::string& png, Tally& tally) {
  const std::string bytes = FileBytes(file);
  SauceInfo sauce;
  const bool found = ReadSauceBytes(Bytes(bytes), sauce);
  const std::string head = bytes.substr(0, 4096);
  EXPECT_EQ(IdentifyArt(file.filename().string(), Bytes(head), found ? &sauce : nullptr).format,
            format.format);
  ArtPicture ours;
  ReadArt(format.format, Bytes(bytes), found ? &sauce : nullptr, ours);

  std::vector<std::string> arguments{"-q", "-t", format.type, "-o", png};
  if (format.format == ArtFormat::BinaryText)
    arguments.insert(arguments.end(), {"-c", std::to_string(ours.width)});
  // The peer takes iCE colours from its option, not from the record.
  if (ours.iceColours &&
      (format.format == ArtFormat::BinaryText || format.format == ArtFormat::PcBoard))
    arguments.push_back("-i");
  arguments.push_back(file.string());
  if (RunPeer(arguments) != 0) return false;
  std::string error;
  const auto theirs = ReadAnyPng(png, error);
  if (!theirs) {
    ADD_FAILURE() << file << ": " << error;
    return false;
  }
  const int cellHeight = ours.font ? ours.font->height : 16;
  EXPECT_EQ(theirs->width, ours.width * CellWidth) << file;
  const int theirRows = theirs->height / cellHeight;
  // Cell formats have the rows they hold, streams those they reach.
  const bool stream = format.format == ArtFormat::Tundra || format.format == ArtFormat::PcBoard;
  if (theirRows != (stream ? UsedRows(ours) : ours.height)) ++tally.rowsDiffer;
  const ArtPalette& palette = ours.palette ? *ours.palette : StandardPalette();
  std::map<std::uint32_t, int> nearest;  // a piece has few colours
  const auto entryOf = [&](std::uint32_t pixel) {
    const auto [at, added] = nearest.try_emplace(pixel, 0);
    if (added)
      at->second =
          NearestPaletteEntry(palette, pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
    return at->second;
  };
  const int rows = std::min(theirRows, ours.height);
  const int columns = std::min(theirs->width / CellWidth, ours.width);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::uint8_t attribute =
          ours.cells[2 * (static_cast<std::size_t>(row) * ours.width + column) + 1];
      const int foreground = attribute & 15,
                background = ours.iceColours ? attribute >> 4 : attribute >> 4 & 7;
      // Its own colours, or else those with the blink bit as a bright
      // background (docs/quirks.md).
      const auto agreesWith = [&](int back) {
        for (int y = 0; y < cellHeight; ++y)
          for (int x = 0; x < CellWidth; ++x) {
            const std::uint32_t pixel =
                theirs->pixels[static_cast<std::size_t>(row * cellHeight + y) * theirs->width +
                               column * CellWidth + x];
            const int entry = entryOf(pixel);
            if (entry != foreground && entry != back && !Shows(pixel, palette[foreground]) &&
                !Shows(pixel, palette[back]))
              return false;
          }
        return true;
      };
      bool agrees = agreesWith(background);
      if (!agrees && !ours.iceColours && attribute >= 0x80 && agreesWith(attribute >> 4)) {
        agrees = true;
        ++tally.blinking;
      }
      ++tally.cells;
      tally.agreeing += agrees;
    }
  }
  ++tally.files;
  return true;
}

TEST(AnsiloveCompare, EveryFormatItRenders) {
  if (!fs::exists(Corpus)) GTEST_SKIP() << "no corpus at " << Corpus;
  if (!fs::exists(Peer)) GTEST_SKIP() << "no ansilove";
  const TempDir out;
  const std::string png = out.Path() + "/piece.png";
  for (const Format& format : Formats) {
    SCOPED_TRACE(format.type);
    Tally tally;
    for (const auto& entry : fs::recursive_directory_iterator(Corpus))
      if (entry.is_regular_file() && Lower(entry.path().extension().string()) == format.suffix)
        Compare(format, entry.path(), png, tally);
    const double share = tally.cells ? 100.0 * tally.agreeing / tally.cells : 0;
    std::printf(
        "%-4s %2d files, %7ld cells, %6.2f%% agree (%ld by a bright background for blink), %d of a "
        "different height\n",
        format.type, tally.files, tally.cells, share, tally.blinking, tally.rowsDiffer);
    EXPECT_GT(tally.files, 0);
    EXPECT_GE(share, 99.0);
  }
}

}  // namespace
