// The canvas against the public archives' renderer, ansilove: every plain
// ANSI file of the shared corpus drawn on the canvas as art mode draws it,
// and rendered by ansilove to PNG, must show the same cells, glyphs and
// colours, unless the file brings a rule listed in docs/quirks.md into
// play (the renderer's own faults by DOS rules, tabs, ESC[...t colours,
// ...), and then the art before that rule's first use must still show the
// same; a file that differs with no rule in play fails. The PNG is read with the glyphs and colours
// ansilove itself renders (a .BIN of the 256 characters and an .ANS of the
// 16 colours), so that glyphs that look alike compare equal.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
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
#include "platform/pc/display_hardware.h"
#include "tests/support/command_run.h"
#include "tests/support/png_reader.h"
#include "tests/support/temp_drive.h"
#include "tests/support/virtual_pc_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path Corpus = KRV_CORPUS_DIR;
const std::string Renderer = "/usr/bin/ansilove";
constexpr int CellWidth = 8, CellHeight = 16;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The picture ansilove makes of `name` in `dir`, with its options.
std::optional<ScreenPicture> Rendered(const std::string& dir, const std::string& name,
                                      std::vector<std::string> options = {}) {
  options.insert(options.end(), {"-q", "-o", dir + "/out.png", dir + "/" + name});
  const CommandResult run = RunCommand(Renderer, options, {}, dir);
  if (run.code != 0) return std::nullopt;
  std::string error;
  return ReadAnyPng(dir + "/out.png", error);
}

using Glyph = std::array<std::uint8_t, CellWidth * CellHeight>;  // 1 where the foreground shows

// What ansilove draws: the 256 glyphs in white on black, and the sixteen
// colours as full blocks.
struct RendererLook {
  std::array<Glyph, 256> glyphs{};
  std::array<std::uint32_t, 16> colours{};
};

std::optional<RendererLook> LearnRenderer(const std::string& dir) {
  RendererLook look;
  std::string bin;
  for (int ch = 0; ch < 256; ++ch) bin += {static_cast<char>(ch), '\x0F'};
  WriteFileBytes(dir + "/GLYPHS.BIN", bin);
  const std::optional<ScreenPicture> glyphs = Rendered(dir, "GLYPHS.BIN", {"-c", "32"});
  if (!glyphs || glyphs->width != 32 * CellWidth) return std::nullopt;
  const std::uint32_t white =
      glyphs->pixels[(0xDB / 32 * CellHeight + CellHeight / 2) * glyphs->width +
                     0xDB % 32 * CellWidth];
  for (int ch = 0; ch < 256; ++ch)
    for (int y = 0; y < CellHeight; ++y)
      for (int x = 0; x < CellWidth; ++x)
        look.glyphs[ch][y * CellWidth + x] =
            glyphs->pixels[(ch / 32 * CellHeight + y) * glyphs->width + ch % 32 * CellWidth + x] ==
            white;
  std::string ans;
  for (int colour = 0; colour < 16; ++colour)
    ans += "\x1b[" + std::string(colour >= 8 ? "1" : "0") + ";3" + "04261537"[colour % 8] + "m\xDB";
  WriteFileBytes(dir + "/COLOURS.ANS", ans);
  const std::optional<ScreenPicture> colours = Rendered(dir, "COLOURS.ANS");
  if (!colours) return std::nullopt;
  for (int colour = 0; colour < 16; ++colour)
    look.colours[colour] =
        colours->pixels[(CellHeight / 2) * colours->width + colour * CellWidth + CellWidth / 2];
  return look;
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
  bool ice;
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
  return played;
}

// The bytes alone on a fresh canvas of the width given.
void PlayBytes(const std::string& art, int width, bool ice) {
  AnsiReset();
  SetIceColours(ice);
  StartCanvas(width);
  for (const char c : art) AnsiPutByte(static_cast<std::uint8_t>(c));
}

// The first row (1-based) where the canvas and the picture differ; 0 when
// they show the same.
std::size_t FirstDifferingRow(const ScreenPicture& picture, const RendererLook& look, bool ice) {
  const int columns = picture.width / CellWidth;
  const std::size_t rows =
      std::max<std::size_t>(CanvasRows(), static_cast<std::size_t>(picture.height / CellHeight));
  for (std::size_t row = 0; row < rows; ++row)
    for (int column = 0; column < std::max(columns, CanvasWidth()); ++column) {
      std::uint8_t ch = ' ', attr = 0x07;
      if (row < CanvasRows() && column < CanvasWidth()) {
        ch = CanvasRow(row)[2 * column];
        attr = CanvasRow(row)[2 * column + 1];
      }
      const std::uint32_t fg = look.colours[attr & 15];
      const std::uint32_t bg = look.colours[ice ? attr >> 4 : attr >> 4 & 7];
      const bool inPicture =
          column < columns && row < static_cast<std::size_t>(picture.height / CellHeight);
      for (int y = 0; y < CellHeight; ++y)
        for (int x = 0; x < CellWidth; ++x) {
          const std::uint32_t want = look.glyphs[ch][y * CellWidth + x] ? fg : bg;
          const std::uint32_t shown =
              inPicture
                  ? picture.pixels[(row * CellHeight + y) * picture.width + column * CellWidth + x]
                  : look.colours[0];
          if (want != shown) return row + 1;
        }
    }
  return 0;
}

bool IsPlainAnsi(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
  return extension == ".ans";
}

class ReferenceRenderer : public VirtualPcTest {
 protected:
  void SetUp() override {
    VirtualPcTest::SetUp();
    StartArtMode(true);
    CountedString<80> mask;
    StartArtPlay(mask);
  }
  void TearDown() override {
    StartArtMode(false);
    AnsiUseSurface(AnsiSurfaceKind::DosScreen);
  }
};

TEST_F(ReferenceRenderer, EveryPlainAnsiFileShowsAsItDoesThereOrByAListedRule) {
  if (!fs::exists(Renderer)) GTEST_SKIP() << "ansilove is not installed";
  if (!fs::is_directory(Corpus)) GTEST_SKIP() << "no corpus at " << Corpus;
  TempDrive drive;
  const std::optional<RendererLook> look = LearnRenderer(drive.Path());
  ASSERT_TRUE(look) << "ansilove rendered neither the glyphs nor the colours";
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Corpus))
    if (entry.is_regular_file() && IsPlainAnsi(entry.path())) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  int same = 0, unrendered = 0, prefixes = 0;
  std::map<Rule, int> explained;
  for (const fs::path& path : files) {
    SCOPED_TRACE(path.string());
    const std::string file = FileBytes(path);
    drive.Write("PIECE.ANS", file);
    const Played played = PlayOnCanvas("PIECE.ANS", file);
    // Bright backgrounds where the record asks for them, as the viewer shows.
    const std::optional<ScreenPicture> picture =
        Rendered(drive.Path(), "PIECE.ANS",
                 played.ice ? std::vector<std::string>{"-i"} : std::vector<std::string>{});
    if (!picture) {
      ++unrendered;  // the renderer's own failure, not the canvas's
      continue;
    }
    const std::size_t row = FirstDifferingRow(*picture, *look, played.ice);
    if (row == 0) {
      ++same;
      continue;
    }
    EXPECT_TRUE(played.first) << "differs from row " << row << " with no listed rule in play";
    if (!played.first) continue;
    ++explained[*played.first];
    if (played.firstAt == 0) continue;
    // Up to the rule the two must agree: the same bytes, without the
    // record, in the same width and colours.
    const int width = CanvasWidth();
    drive.Write("BEFORE.ANS", played.art.substr(0, played.firstAt));
    std::vector<std::string> options = {"-c", std::to_string(width)};
    if (played.ice) options.push_back("-i");
    const std::optional<ScreenPicture> before = Rendered(drive.Path(), "BEFORE.ANS", options);
    PlayBytes(played.art.substr(0, played.firstAt), width, played.ice);
    EXPECT_TRUE(before) << "ansilove rendered no picture of the art before the rule";
    if (before) {
      ++prefixes;
      EXPECT_EQ(FirstDifferingRow(*before, *look, played.ice), 0u)
          << "differs before " << RuleNames[*played.first] << " comes into play";
    }
  }
  std::cout << files.size() << " plain ANSI files: " << same << " the same as ansilove's, "
            << unrendered << " it does not render";
  for (const auto& [rule, count] : explained)
    std::cout << ", " << count << " by " << RuleNames[rule];
  std::cout << "; of these, " << prefixes << " the same up to their rule's first use\n";
}

}  // namespace
