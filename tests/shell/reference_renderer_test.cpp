// The canvas, and the pictures packview --png draws of it, against the
// public archives' renderer, ansilove: every plain ANSI file of the shared
// corpus drawn on the canvas as art mode draws it, and rendered by ansilove
// to PNG, must show the same cells, glyphs and colours, unless the file
// brings a rule listed in docs/quirks.md into play (the renderer's own
// faults by DOS rules, tabs, ESC[...t colours, ...), and then the art
// before that rule's first use must still show the same; a file that
// differs with no rule in play fails. A picture is turned into cells with
// the glyphs and colours its renderer itself draws (a .BIN of the 256
// characters and an .ANS of the 16 colours), so that glyphs that look
// alike compare equal and the two fonts need not be the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "packview/ansi/ansi.h"
#include "packview/ansi/ansi_surface.h"
#include "packview/canvas/canvas.h"
#include "packview/shell/art_extent.h"
#include "packview/shell/art_mode.h"
#include "packview/shell/art_play.h"
#include "platform/host/picture/screen_render.h"
#include "platform/pc/display_hardware.h"
#include "platform/pc/virtual_pc.h"
#include "platform/seam/piece_pictures.h"
#include "tests/support/command_run.h"
#include "tests/support/png_reader.h"
#include "tests/support/temp_drive.h"
#include "tests/support/virtual_pc_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path Corpus = KRV_CORPUS_DIR;
const std::string Renderer = "/usr/bin/ansilove";
const std::string Packview = PACKVIEW;
constexpr int CellWidth = 8, CellHeight = 16;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<ScreenPicture> ReadBack(const std::string& path) {
  std::string error;
  return ReadAnyPng(path, error);
}

// What a renderer is asked besides the file: a width over the record's,
// and bright backgrounds.
struct Asked {
  int columns = 0;
  bool ice = false;
};

// The picture a renderer draws of `name` in `dir`, in 8-dot cells of 16
// lines.
using Render = std::optional<ScreenPicture> (*)(const std::string& dir, const std::string& name,
                                                const Asked& asked);

std::optional<ScreenPicture> ByAnsilove(const std::string& dir, const std::string& name,
                                        const Asked& asked) {
  std::vector<std::string> options = {"-q"};
  if (asked.columns) options.insert(options.end(), {"-c", std::to_string(asked.columns)});
  if (asked.ice) options.push_back("-i");
  options.insert(options.end(), {"-o", dir + "/out.png", dir + "/" + name});
  if (RunCommand(Renderer, options, {}, dir).code != 0) return std::nullopt;
  return ReadBack(dir + "/out.png");
}

std::optional<ScreenPicture> ByPackview(const std::string& dir, const std::string& name,
                                        const Asked& asked) {
  std::vector<std::string> options = {"--font-width", "8"};
  if (asked.columns) options.insert(options.end(), {"--columns", std::to_string(asked.columns)});
  if (asked.ice) options.push_back("--ice");
  options.insert(options.end(), {"-o", dir + "/ours.png", dir + "/" + name});
  if (RunCommand(Packview, options, {}, dir).code != 0) return std::nullopt;
  return ReadBack(dir + "/ours.png");
}

// A glyph's lines, bit 7 - x set where dot x shows the foreground.
using Glyph = std::array<std::uint8_t, CellHeight>;

// What a renderer draws: the 256 glyphs, and the sixteen colours.
struct CellLook {
  std::array<Glyph, 256> glyphs{};
  std::array<std::uint32_t, 16> colours{};
  std::map<Glyph, std::uint8_t> characterOf;  // the first character of each glyph
};

// The glyphs in white on black, two rows of 160 cells, and the colours as
// full blocks, as the renderer draws them.
std::optional<CellLook> LearnLook(Render render, const std::string& dir) {
  constexpr int Columns = 160;
  CellLook look;
  std::string bin;
  for (int ch = 0; ch < 256; ++ch) bin += {static_cast<char>(ch), '\x0F'};
  bin.resize(2 * Columns * 2, '\0');
  WriteFileBytes(dir + "/GLYPHS.BIN", bin);
  const std::optional<ScreenPicture> glyphs = render(dir, "GLYPHS.BIN", {});
  if (!glyphs || glyphs->width != Columns * CellWidth || glyphs->height < 2 * CellHeight)
    return std::nullopt;
  const auto dot = [&](int ch, int x, int y) {
    return glyphs->pixels[static_cast<std::size_t>(ch / Columns * CellHeight + y) * glyphs->width +
                          ch % Columns * CellWidth + x];
  };
  const std::uint32_t white = dot(0xDB, 0, CellHeight / 2);
  for (int ch = 0; ch < 256; ++ch) {
    for (int y = 0; y < CellHeight; ++y)
      for (int x = 0; x < CellWidth; ++x)
        if (dot(ch, x, y) == white) look.glyphs[ch][y] |= 0x80 >> x;
    look.characterOf.try_emplace(look.glyphs[ch], static_cast<std::uint8_t>(ch));
  }
  std::string ans;
  for (int colour = 0; colour < 16; ++colour)
    ans += "\x1b[" + std::string(colour >= 8 ? "1" : "0") + ";3" + "04261537"[colour % 8] + "m\xDB";
  WriteFileBytes(dir + "/COLOURS.ANS", ans);
  const std::optional<ScreenPicture> colours = render(dir, "COLOURS.ANS", {});
  if (!colours) return std::nullopt;
  for (int colour = 0; colour < 16; ++colour)
    look.colours[colour] =
        colours->pixels[(CellHeight / 2) * colours->width + colour * CellWidth + CellWidth / 2];
  return look;
}

// The cells of a picture read in its renderer's look: for each, a
// character and an attribute (bit 7 a bright background) that draw it so.
// Null when a cell is no glyph of the look in two of its colours.
std::optional<std::vector<std::uint8_t>> ReadCells(const ScreenPicture& picture,
                                                   const CellLook& look, int& columns,
                                                   std::size_t& rows) {
  columns = picture.width / CellWidth;
  rows = static_cast<std::size_t>(picture.height / CellHeight);
  std::map<std::uint32_t, int> colourOf;
  for (int c = 15; c >= 0; --c) colourOf[look.colours[c]] = c;
  std::vector<std::uint8_t> cells(rows * columns * 2);
  for (std::size_t row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const auto dot = [&](int x, int y) {
        return picture.pixels[(row * CellHeight + y) * picture.width + column * CellWidth + x];
      };
      const auto first = colourOf.find(dot(0, 0));
      if (first == colourOf.end()) return std::nullopt;
      int other = -1;
      Glyph glyph{};
      for (int y = 0; y < CellHeight; ++y)
        for (int x = 0; x < CellWidth; ++x) {
          const std::uint32_t pixel = dot(x, y);
          if (pixel == first->first) continue;
          const auto found = colourOf.find(pixel);
          if (found == colourOf.end() || (other >= 0 && found->second != other))
            return std::nullopt;
          other = found->second;
          glyph[y] |= 0x80 >> x;
        }
      // The first dot's colour is the background where the glyph is
      // drawn in the other, else the foreground of the inverse glyph.
      int foreground = std::max(other, 0), background = first->second;
      auto character = look.characterOf.find(glyph);
      if (character == look.characterOf.end()) {
        for (std::uint8_t& line : glyph) line = static_cast<std::uint8_t>(~line);
        character = look.characterOf.find(glyph);
        std::swap(foreground, background);
      }
      if (character == look.characterOf.end()) return std::nullopt;
      std::uint8_t* cell = &cells[(row * columns + column) * 2];
      cell[0] = character->second;
      cell[1] = static_cast<std::uint8_t>(background << 4 | foreground);
    }
  return cells;
}

// The rules of docs/quirks.md under which the renderer draws otherwise.
enum Rule {
  RecordAsText,
  ForwardPastTheEdge,
  BoldTwice,
  BareReturn,
  Tab,
  TrueColour,
  ColoursBeyondSixteen,
  OtherRenditions,
  OtherSequences,
  ControlGlyphs,
  PartialClears,
  RuleCount
};
constexpr const char* RuleNames[RuleCount] = {"a SAUCE record without 0x1A drawn as text",
                                              "ESC[nC past the last column",
                                              "bold added twice",
                                              "a bare CR ignored",
                                              "tabs",
                                              "ESC[...t colours",
                                              "SGR 38 and 48",
                                              "SGR values the emulator has no colour for",
                                              "sequences of other tools consumed or broken off",
                                              "control bytes as glyphs",
                                              "ESC[0J and ESC[1J"};

// The rule a sequence starting at art[at] (an ESC) comes under, if any,
// with the canvas as it stands before it.
std::optional<Rule> SequenceRule(const std::string& art, std::size_t at) {
  if (at + 1 >= art.size() || art[at + 1] != '[') return OtherSequences;
  std::size_t k = at + 2;
  while (k < art.size() && art[k] >= 0x20 && art[k] <= 0x3F) ++k;
  if (k >= art.size() || art[k] < 0x40 || art[k] > 0x7E) return OtherSequences;
  const std::string parameters = art.substr(at + 2, k - at - 2);
  const char final = art[k];
  if (final == 't') return TrueColour;
  if (parameters.find_first_not_of("0123456789;") != std::string::npos ||
      std::string_view("ABCDHJKfmsu").find(final) == std::string_view::npos)
    return OtherSequences;
  if (final == 'J' && std::atoi(parameters.c_str()) != 2) return PartialClears;
  const std::string values = ";" + parameters + ";";
  if (final == 'm' &&
      (values.find(";38;") != std::string::npos || values.find(";48;") != std::string::npos))
    return ColoursBeyondSixteen;
  if (final == 'm' && Ansi.Bold && values.find(";1;") != std::string::npos) return BoldTwice;
  if (final == 'm')
    for (std::size_t at = 0; at + 1 < values.size(); at = values.find(';', at + 1)) {
      const int v = std::atoi(values.c_str() + at + 1);
      const bool known =
          v == 0 || v == 1 || v == 5 || v == 7 || (v >= 30 && v <= 37) || (v >= 40 && v <= 47);
      if (!known && values[at + 1] != ';') return OtherRenditions;
    }
  if (final == 'C' && CanvasColumn() + std::max(1, std::atoi(parameters.c_str())) >= CanvasWidth())
    return ForwardPastTheEdge;
  return std::nullopt;
}

struct Played {
  std::optional<Rule> first;  // the first rule the file brings into play
  std::size_t firstAt;        // where in `art` it does
  std::string art;            // the bytes played
  bool ice;                   // bit 7 a bright background from the start
  bool iceShown;              // and at the end, as the piece is shown
};

// The file as art mode plays it onto the canvas, byte by byte, noting the
// first rule that comes into play.
Played PlayOnCanvas(const std::string& name, const std::string& file) {
  Played played{};
  BeforeArtFile(CountedString<255>(name));
  played.ice = IceColours();
  StartCanvas(ArtFileWidth());
  const ArtExtent extent =
      ArtModeExtent(CountedString<255>(name), static_cast<std::uint32_t>(file.size()));
  std::string art = file.substr(0, std::min<std::size_t>(extent.end, file.size()));
  if (extent.endsAtMark) art = art.substr(0, art.find('\x1a'));
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(art.data());
  if (EndsLinesWithLineFeedsAlone(bytes, static_cast<std::uint32_t>(
                                             std::min<std::size_t>(art.size(), 65536)))) {
    std::string withReturns;
    for (const char c : art) withReturns += c == '\n' ? std::string("\r\n") : std::string(1, c);
    art = withReturns;
  }
  std::size_t at = 0;
  const auto note = [&played, &at](Rule rule) {
    if (played.first) return;
    played.first = rule;
    played.firstAt = at;
  };
  if (file.size() >= 128 && file.compare(file.size() - 128, 5, "SAUCE") == 0 &&
      file.find('\x1a') >= extent.end)
    note(RecordAsText);
  for (std::size_t i = 0; i < art.size(); ++i) {
    at = i;
    const auto b = static_cast<std::uint8_t>(art[i]);
    if (b == '\t') note(Tab);
    if (b == 7 || b == 8 || b == 11 || b == 12) note(ControlGlyphs);
    if (b == '\r' && (i + 1 == art.size() || art[i + 1] != '\n')) note(BareReturn);
    if (b == 27 && Ansi.Pending.Empty())
      if (const std::optional<Rule> rule = SequenceRule(art, i)) note(*rule);
    AnsiPutByte(b);
  }
  played.art = art;
  played.iceShown = IceColours();
  return played;
}

// The bytes alone on a fresh canvas of the width given.
void PlayBytes(const std::string& art, int width, bool ice) {
  AnsiReset();
  SetIceColours(ice);
  StartCanvas(width);
  for (const char c : art) AnsiPutByte(static_cast<std::uint8_t>(c));
}

// How far a picture shows cells: the first row (1-based) where it differs,
// 0 when it shows them all, and of the cells either holds, those it shows.
struct Agreement {
  std::size_t firstDifferingRow = 0;
  long cells = 0, equal = 0;
};

// Whether the picture shows these cells in the look; with `ice` bit 7 of
// an attribute is a bright background, else it is not drawn. Beyond the
// picture the cells must be blank on black, beyond the cells the picture.
Agreement Compare(const ScreenPicture& picture, const CellLook& look, const PieceCells& cells,
                  bool ice) {
  Agreement agreement;
  const int columns = picture.width / CellWidth;
  const std::size_t pictureRows = static_cast<std::size_t>(picture.height / CellHeight);
  const std::size_t rows = std::max(cells.rows, pictureRows);
  for (std::size_t row = 0; row < rows; ++row)
    for (int column = 0; column < std::max(columns, cells.columns); ++column) {
      std::uint8_t ch = ' ', attr = 0x07;
      if (row < cells.rows && column < cells.columns) {
        ch = cells.row(row)[2 * column];
        attr = cells.row(row)[2 * column + 1];
      }
      const std::uint32_t fg = look.colours[attr & 15];
      const std::uint32_t bg = look.colours[ice ? attr >> 4 : attr >> 4 & 7];
      const bool inPicture = column < columns && row < pictureRows;
      bool same = true;
      for (int y = 0; y < CellHeight && same; ++y)
        for (int x = 0; x < CellWidth && same; ++x) {
          const std::uint32_t want = look.glyphs[ch][y] & 0x80 >> x ? fg : bg;
          const std::uint32_t shown =
              inPicture
                  ? picture.pixels[(row * CellHeight + y) * picture.width + column * CellWidth + x]
                  : look.colours[0];
          same = want == shown;
        }
      ++agreement.cells;
      agreement.equal += same;
      if (!same && agreement.firstDifferingRow == 0) agreement.firstDifferingRow = row + 1;
    }
  return agreement;
}

PieceCells CanvasCells() {
  return {CanvasWidth(), CanvasRows(), [](std::size_t row) { return CanvasRow(row); }};
}

// A picture the monitor's shape stretched, back to a line for each of the
// cells': line s drawn first on line ceil(s * to / from).
ScreenPicture DotForDot(const ScreenPicture& stretched, int from, int to) {
  ScreenPicture picture;
  picture.width = stretched.width;
  for (std::int64_t s = 0;; ++s) {
    const std::int64_t line = (s * to + from - 1) / from;
    if (line >= stretched.height) break;
    const auto at = stretched.pixels.begin() + line * stretched.width;
    picture.pixels.insert(picture.pixels.end(), at, at + stretched.width);
    ++picture.height;
  }
  return picture;
}

bool IsPlainAnsi(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
  return extension == ".ans";
}

std::vector<fs::path> PlainAnsiFiles() {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Corpus))
    if (entry.is_regular_file() && IsPlainAnsi(entry.path())) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Cells one side of the comparison draws; with `ice` bit 7 of an
// attribute is a bright background.
struct Drawn {
  std::vector<std::uint8_t> storage;
  PieceCells cells;
  bool ice;
};

Drawn CanvasDrawn(bool ice) { return {{}, CanvasCells(), ice}; }

// The cells a picture of ours shows, read in our look.
std::optional<Drawn> ReadDrawn(const ScreenPicture& picture, const CellLook& look) {
  int columns = 0;
  std::size_t rows = 0;
  std::optional<std::vector<std::uint8_t>> cells = ReadCells(picture, look, columns, rows);
  if (!cells) return std::nullopt;
  Drawn drawn{std::move(*cells), {}, true};
  drawn.cells = {columns, rows, [data = drawn.storage.data(), columns](std::size_t row) {
                   return data + row * columns * 2;
                 }};
  return drawn;
}

// One side of the comparison: the cells it draws of a whole file, played
// on the canvas just before, and of art alone at a width.
struct Side {
  std::function<std::optional<Drawn>(const fs::path& path, const Played& played)> piece;
  std::function<std::optional<Drawn>(const std::string& dir, const std::string& art, int width,
                                     bool ice)>
      prefix;
};

class ReferenceRenderer : public VirtualPcTest {
 protected:
  void SetUp() override {
    VirtualPcTest::SetUp();
    if (!fs::exists(Renderer)) GTEST_SKIP() << "ansilove is not installed";
    if (!fs::is_directory(Corpus)) GTEST_SKIP() << "no corpus at " << Corpus;
    StartArtMode(true);
    CountedString<80> mask;
    StartArtPlay(mask);
  }
  void TearDown() override {
    StartArtMode(false);
    AnsiUseSurface(AnsiSurfaceKind::DosScreen);
  }

  // Every plain ANSI file, as the side draws it beside ansilove's picture;
  // the figures printed after `what`.
  void CompareEveryFile(const std::string& what, const Side& side) {
    const std::optional<CellLook> look = LearnLook(ByAnsilove, drive_.Path());
    ASSERT_TRUE(look) << "ansilove rendered neither the glyphs nor the colours";
    const std::vector<fs::path> files = PlainAnsiFiles();
    int same = 0, unrendered = 0, prefixes = 0;
    long cells = 0, equal = 0;
    std::map<Rule, int> explained;
    for (const fs::path& path : files) {
      SCOPED_TRACE(path.string());
      const std::string file = FileBytes(path);
      drive_.Write("PIECE.ANS", file);
      const Played played = PlayOnCanvas("PIECE.ANS", file);
      const std::optional<Drawn> ours = side.piece(path, played);
      // Bright backgrounds where the piece is shown with them, as the
      // viewer shows it once played (the record asks, or ESC[?33h).
      const std::optional<ScreenPicture> picture =
          ByAnsilove(drive_.Path(), "PIECE.ANS", {0, played.iceShown});
      if (!picture) {
        ++unrendered;  // the renderer's own failure, not ours
        continue;
      }
      EXPECT_TRUE(ours) << "no cells of ours";
      if (!ours) continue;
      const Agreement agreement = Compare(*picture, *look, ours->cells, ours->ice);
      cells += agreement.cells;
      equal += agreement.equal;
      if (agreement.firstDifferingRow == 0) {
        ++same;
        continue;
      }
      EXPECT_TRUE(played.first) << "differs from row " << agreement.firstDifferingRow
                                << " with no listed rule in play";
      if (!played.first) continue;
      ++explained[*played.first];
      if (played.firstAt == 0) continue;
      // Up to the rule the two must agree: the same bytes, without the
      // record, in the same width and colours.
      const int width = CanvasWidth();
      const std::string art = played.art.substr(0, played.firstAt);
      drive_.Write("BEFORE.ANS", art);
      const std::optional<ScreenPicture> before =
          ByAnsilove(drive_.Path(), "BEFORE.ANS", {width, played.ice});
      const std::optional<Drawn> oursBefore = side.prefix(drive_.Path(), art, width, played.ice);
      EXPECT_TRUE(before) << "ansilove rendered no picture of the art before the rule";
      EXPECT_TRUE(oursBefore) << "no cells of ours of the art before the rule";
      if (before && oursBefore) {
        ++prefixes;
        EXPECT_EQ(Compare(*before, *look, oursBefore->cells, oursBefore->ice).firstDifferingRow, 0u)
            << "differs before " << RuleNames[*played.first] << " comes into play";
      }
    }
    std::cout << files.size() << " plain ANSI files " << what << ": " << same
              << " the same as ansilove's (" << equal << " of " << cells << " cells), "
              << unrendered << " it does not render";
    for (const auto& [rule, count] : explained)
      std::cout << ", " << count << " by " << RuleNames[rule];
    std::cout << "; of these, " << prefixes << " the same up to their rule's first use\n";
  }

  TempDrive drive_;
};

TEST_F(ReferenceRenderer, EveryPlainAnsiFileShowsAsItDoesThereOrByAListedRule) {
  CompareEveryFile("on the canvas",
                   {[](const fs::path&, const Played& played) {
                      return CanvasDrawn(played.iceShown);
                    },
                    [](const std::string&, const std::string& art, int width, bool ice) {
                      PlayBytes(art, width, ice);
                      return std::optional<Drawn>(CanvasDrawn(ice));
                    }});
}

// The pictures of packview --png, in 8-dot cells as ansilove draws, read
// back as cells in the glyphs and colours they are drawn in: each shows
// the canvas, and beside ansilove's the same cells, or differs by a rule.
// A piece that asks for the monitor's shape is read a line for each of
// its cells' lines.
TEST_F(ReferenceRenderer, EveryPlainAnsiFilesPictureShowsAsItDoesThereOrByAListedRule) {
  const std::optional<CellLook> ours = LearnLook(ByPackview, drive_.Path());
  ASSERT_TRUE(ours) << "packview drew neither the glyphs nor the colours";
  const TempDir pictures;
  const CommandResult run =
      RunCommand(Packview, {"--png", pictures.Path(), "--font-width", "8", Corpus.string()}, {});
  ASSERT_EQ(run.code, 0) << run.errors;
  const auto piece = [&](const fs::path& path, const Played& played) -> std::optional<Drawn> {
    std::optional<ScreenPicture> picture =
        ReadBack(pictures.Path() + "/" + fs::relative(path, Corpus).string() + ".png");
    if (!picture) return std::nullopt;
    if (Pc.aspect == DisplayAspect::Stretched)
      *picture =
          DotForDot(*picture, Pc.scanLines, MonitorLines(TextColumns * CellWidth, Pc.scanLines));
    EXPECT_EQ(Compare(*picture, *ours, CanvasCells(), played.iceShown).firstDifferingRow, 0u)
        << "the picture does not show the canvas";
    return ReadDrawn(*picture, *ours);
  };
  const auto prefix = [&](const std::string& dir, const std::string&, int width,
                          bool ice) -> std::optional<Drawn> {
    const std::optional<ScreenPicture> picture = ByPackview(dir, "BEFORE.ANS", {width, ice});
    if (!picture) return std::nullopt;
    return ReadDrawn(*picture, *ours);
  };
  CompareEveryFile("in packview --png's pictures", {piece, prefix});
}

}  // namespace
