// PNG snapshots end to end: the real programs run headless with
// KRV_SNAPSHOT_PNG=1, and each snapshot's picture must be the screen its
// text records, drawn in the standard font at the blink phases of its time.

#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/host/picture/console_fonts.h"
#include "platform/host/picture/screen_render.h"
#include "platform/host/picture/vga_blink.h"
#include "platform/host/picture/vga_font_file.h"
#include "platform/pc/character_generator.h"
#include "platform/pc/display_hardware.h"
#include "platform/pc/virtual_pc.h"
#include "tests/support/command_run.h"
#include "tests/support/png_reader.h"
#include "tests/support/program_run.h"
#include "tests/support/snapshot_machine.h"
#include "tests/support/snapshot_reader.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

namespace fs = std::filesystem;

const std::string Appgen = APPGEN;
const std::string Packview = PACKVIEW;
const std::string Demo = KRV_DEMO_DIR;
constexpr char StandardFont[] = "/usr/share/consolefonts/default8x16.psf.gz";

// The extra settings go after the three fixed ones. KRV_KEYS takes names such as Enter and Esc
// bare and typed text in quotes, so the quotes inside the key strings below belong to the value.
std::vector<std::string> Headless(const std::string& snapshots, const std::string& keys,
                                  const std::vector<std::string>& more = {}) {
  std::vector<std::string> env = {"KRV_FRONTEND=headless", "KRV_SNAPSHOTS=" + snapshots,
                                  "KRV_KEYS=" + keys};
  env.insert(env.end(), more.begin(), more.end());
  return env;
}

// The snapshot knows its time to the millisecond: the picture may show the
// phases of either end of it. Text blinks change only where the cursor's
// do, so the two ends give every pair there is.
bool ShowsTheSnapshot(const VgaFont& font, RenderOptions options, bool ice, const Snapshot& s,
                      const ScreenPicture& picture) {
  RestoreSnapshot(s, ice);
  for (const std::uint64_t ticks :
       {s.timeMs * TicksPerMs, s.timeMs * TicksPerMs + TicksPerMs - 1}) {
    options.blinkShown = TextBlinkShown(ticks);
    options.cursorShown = CursorBlinkShown(ticks);
    ScreenPicture expected;
    RenderScreen(font, options, expected);
    if (expected.width == picture.width && expected.height == picture.height &&
        expected.pixels == picture.pixels)
      return true;
  }
  return false;
}

// The picture written beside snapshot `s` in `dir`.
std::optional<ScreenPicture> PictureOf(const std::string& dir, const Snapshot& s,
                                       std::string& error) {
  char name[16];
  std::snprintf(name, sizeof name, "/%04d.png", s.number);
  return ReadPng(dir + name, error);
}

class SnapshotPng : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(StandardFont)) GTEST_SKIP() << StandardFont << " is not installed";
    std::string problem;
    std::optional<VgaFont> loaded = LoadVgaFont(StandardFont, problem);
    ASSERT_TRUE(loaded) << problem;
    font_ = *loaded;
  }

  // The picture is the renderer's of the machine as it stands, in VGA
  // spacing, stretched to the monitor's shape or not, with the cursor in
  // either phase of its blink within the snapshot's millisecond.
  bool DrawnAsTheMachineShows(const Snapshot& s, const ScreenPicture& picture, bool stretched) {
    RenderOptions options;
    options.vgaSpacing = true;
    for (const std::uint64_t ticks :
         {s.timeMs * TicksPerMs, s.timeMs * TicksPerMs + TicksPerMs - 1}) {
      options.cursorShown = CursorBlinkShown(ticks);
      ScreenPicture expected;
      RenderScreen(font_, options, expected);
      if (stretched) StretchToMonitor(expected);
      if (expected.pixels == picture.pixels) return true;
    }
    return false;
  }

  // Every snapshot of the run has its picture, of this size, showing it.
  void ExpectPictures(const std::string& dir, const RenderOptions& options, bool ice, int width) {
    const std::vector<Snapshot> snapshots = ReadSnapshots(dir);
    ASSERT_FALSE(snapshots.empty());
    for (const Snapshot& s : snapshots) {
      SCOPED_TRACE(testing::Message() << "snapshot " << s.number << " at " << s.timeMs << " ms");
      std::string error;
      const std::optional<ScreenPicture> picture = PictureOf(dir, s, error);
      ASSERT_TRUE(picture) << error;
      EXPECT_EQ(picture->width, width);
      EXPECT_EQ(picture->height, 400);
      EXPECT_TRUE(ShowsTheSnapshot(font_, options, ice, s, *picture));
    }
    std::size_t files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      ++files;
      EXPECT_TRUE(entry.path().extension() == ".txt" || entry.path().extension() == ".png")
          << entry.path();
    }
    EXPECT_EQ(files, 2 * snapshots.size());
  }

  VgaFont font_;
};

TEST_F(SnapshotPng, EachSnapshotOfAFormHasThePictureOfItsScreen) {
  TempDir dir;
  const std::string snaps = dir.Path() + "/snaps";
  std::string errors;
  ASSERT_EQ(RunProgram(Appgen,
                       Headless(snaps, "\"3\" \"Cinder Hollow\" Enter \"x\" Esc \"4\"",
                                {"KRV_SNAPSHOT_PNG=1"}),
                       &errors, dir.Path()),
            0)
      << errors;
  ExpectPictures(snaps, RenderOptions{}, false, 720);
}

TEST_F(SnapshotPng, TheViewersArtInNineAndEightDotsWithBlinkOrBrightBackgrounds) {
  // Every file of the demo pack played; the list starts at the top again
  // after each.
  std::string keys;
  for (int i = 0; i < 9; ++i) {
    for (int down = 0; down < i; ++down) keys += "Down ";
    keys += "Enter Space ";
  }
  for (const bool eight : {false, true}) {
    SCOPED_TRACE(eight ? "KRV_FONT_WIDTH=8 KRV_ICE=1" : "the VGA's own");
    TempDir snaps;
    std::vector<std::string> more = {"KRV_SNAPSHOT_PNG=1"};
    if (eight) more.insert(more.end(), {"KRV_FONT_WIDTH=8", "KRV_ICE=1"});
    std::string errors;
    ASSERT_EQ(RunProgram(Packview, Headless(snaps.Path(), keys + "Esc", more), &errors, Demo), 0)
        << errors;
    RenderOptions options;
    options.dotsPerCell = eight ? 8 : 9;
    ExpectPictures(snaps.Path(), options, eight, eight ? 640 : 720);

    bool blinking = false;
    for (const Snapshot& s : ReadSnapshots(snaps.Path()))
      for (std::uint8_t attribute : s.attrs) blinking |= attribute >= 0x80;
    EXPECT_TRUE(blinking) << "the demo's blinking art is among the pictures";
  }
}

// A piece in art mode, in the font, spacing and aspect its record asks for:
// its pictures are what the renderer draws with that font loaded, and the
// list after it is in the standard font again.
TEST_F(SnapshotPng, APieceIsDrawnInTheFontItsRecordNames) {
  if (!fs::exists("/usr/share/consolefonts/cp850-8x16.psf.gz"))
    GTEST_SKIP() << "console-data's code page fonts";
  struct Case {
    const char* font;
    std::uint8_t flags;
    int codePage, lines, scanLines, dots;
    int width, height;  // the picture
    const char* setting = "";
  } cases[] = {
      {"IBM EGA 850", 0x0A, 850, 14, 350, 8, 640, 480},  // stretched to 4:3
      {"IBM VGA50", 0x12, 437, 8, 400, 8, 640, 400},     // square pixels
      {"IBM VGA 865", 0x04, 865, 16, 400, 9, 720, 400},
      {"Amiga Topaz 1+", 0x02, 437, 16, 400, 8, 640, 400},
      {"IBM VGA", 0x12, 437, 16, 400, 9, 720, 400, "KRV_FONT_WIDTH=9"},  // the setting wins
  };
  ConsoleFonts fonts(ConsoleFontDirectory, StandardFont);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " " + c.setting);
    TempDir dir;
    const std::string art = "\x1b[1;33;44m\x9b\x9d\xb0\xb1\xb2\xdb Fonts\x1b[0m\r\n";
    std::string record =
        SauceRecordBytes({"Fonts", "Nightjar", "Korvane", "19960412", 1, 1, {80, 25, 0, 0}},
                         art.size());
    record[105] = static_cast<char>(c.flags);
    record.replace(106, std::strlen(c.font), c.font);
    const std::string pack = dir.Path() + "/pack";
    fs::create_directory(pack);
    WriteFileBytes(pack + "/PIECE.ANS", art + "\x1a" + record);
    const std::string snaps = dir.Path() + "/snaps";
    std::vector<std::string> more = {"KRV_SNAPSHOT_PNG=1"};
    if (*c.setting) more.push_back(c.setting);
    const CommandResult run =
        RunCommand(Packview, {pack}, Headless(snaps, "Enter Space Esc", more), dir.Path());
    ASSERT_EQ(run.code, 0) << run.errors;
    const std::vector<Snapshot> snapshots = ReadSnapshots(snaps);
    ASSERT_EQ(snapshots.size(), 4u);
    for (const Snapshot& s : snapshots) {
      SCOPED_TRACE(s.number);
      std::string error;
      const std::optional<ScreenPicture> picture = PictureOf(snaps, s, error);
      ASSERT_TRUE(picture) << error;
      if (s.number != 2) {
        EXPECT_TRUE(ShowsTheSnapshot(font_, RenderOptions{}, false, s, *picture)) << "the list";
        continue;
      }
      ASSERT_EQ(picture->width, c.width);
      ASSERT_EQ(picture->height, c.height);
      RestoreSnapshot(s, false);
      UseCodePageFonts(fonts);
      if (c.codePage != 437 || c.lines != 16) {
        ASSERT_TRUE(LoadCodePageFont(c.codePage, c.lines));
      }
      SetScanLines(c.scanLines);
      SetDotsPerCharacter(c.dots);
      // Stretched where the monitor's shape is asked.
      EXPECT_TRUE(DrawnAsTheMachineShows(s, *picture, c.height != c.scanLines));
    }
  }
}

// An XBin's own 8-line font: a glyph for each code that no console font
// has, so a picture in any other font differs.
std::string PieceFont() {
  std::string font(256 * 8, '\0');
  for (int code = 0; code < 256; ++code)
    for (int line = 0; line < 8; ++line)
      font[code * 8 + line] = static_cast<char>(code ^ (0x11 << (line & 3)));
  return font;
}

// The file's font wins over the standard one while the piece shows, on the
// 400 lines an 8-line font takes, and the list after it is in the standard
// font again.
TEST_F(SnapshotPng, AnXBinIsDrawnInTheFontItCarries) {
  TempDir dir;
  const std::string font = PieceFont();
  auto word = [](int v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  };
  const std::string pack = dir.Path() + "/pack";
  fs::create_directory(pack);
  WriteFileBytes(pack + "/FONT.XB", std::string("XBIN\x1A", 5) + word(4) + word(2) + "\x08\x02" +
                                        font +
                                        "A\x1F"
                                        "B\x2E"
                                        "\xDB\x07"
                                        "\xB1\x4C"
                                        "x\x07"
                                        "y\x70"
                                        " \x07"
                                        "\x01\x0A");
  const std::string snaps = dir.Path() + "/snaps";
  const CommandResult run =
      RunCommand(Packview, {pack}, Headless(snaps, "Enter Space Esc", {"KRV_SNAPSHOT_PNG=1"}),
                 dir.Path());
  ASSERT_EQ(run.code, 0) << run.errors;
  const std::vector<Snapshot> snapshots = ReadSnapshots(snaps);
  ASSERT_EQ(snapshots.size(), 4u);
  for (const Snapshot& s : snapshots) {
    SCOPED_TRACE(s.number);
    std::string error;
    const std::optional<ScreenPicture> picture = PictureOf(snaps, s, error);
    ASSERT_TRUE(picture) << error;
    if (s.number != 2) {
      EXPECT_TRUE(ShowsTheSnapshot(font_, RenderOptions{}, false, s, *picture)) << "the list";
      continue;
    }
    // The file's glyphs in 8-dot cells.
    ASSERT_EQ(picture->width, 640);
    ASSERT_EQ(picture->height, 400);
    RestoreSnapshot(s, false);
    ASSERT_TRUE(
        LoadGlyphs(0, 0, 256, 8,
                   std::span(reinterpret_cast<const std::uint8_t*>(font.data()), font.size())));
    SetDotsPerCharacter(8);
    EXPECT_TRUE(DrawnAsTheMachineShows(s, *picture, false));
    // 'A' in white on blue, its first line the font's 0x50; 'x' below it
    // in light grey on black from line 8 on, its first line 0x69.
    for (int d = 0; d < 8; ++d) {
      SCOPED_TRACE(d);
      EXPECT_EQ(picture->pixels[d], (0x50 << d & 0x80) ? 0xFFFFFFu : 0x0000AAu);
      EXPECT_EQ(picture->pixels[8 * 640 + d], (0x69 << d & 0x80) ? 0xAAAAAAu : 0u);
    }
  }
}

TEST_F(SnapshotPng, WithoutTheSettingThereAreNoPictures) {
  for (const char* setting : {"", "KRV_SNAPSHOT_PNG=0"}) {
    SCOPED_TRACE(setting);
    TempDir snaps;
    std::vector<std::string> more;
    if (*setting) more.push_back(setting);
    // The run must succeed first, since one that ended early would leave no pictures either.
    ASSERT_EQ(RunProgram(Appgen, Headless(snaps.Path(), "\"4\"", more), nullptr, snaps.Path()), 0);
    for (const fs::directory_entry& entry : fs::directory_iterator(snaps.Path()))
      EXPECT_NE(entry.path().extension(), ".png");
  }
}

// Refused at the start, before any snapshot.
TEST(SnapshotPngSettings, AFontOrSettingThatWillNotDoEndsTheStartWithCode1) {
  // The settings added to a headless run, and the whole of what it must write to standard error.
  struct Case {
    std::vector<std::string> env;
    std::string message;
  } cases[] = {
      {{"KRV_SNAPSHOT_PNG=1", "KRV_FONT=/nonexistent"},
       "appgen: PNG snapshots need the console font /nonexistent: No such file or directory\n"},
      {{"KRV_SNAPSHOT_PNG=1", "KRV_FONT=/dev/null"},
       "appgen: PNG snapshots need the console font /dev/null: the file is empty\n"},
      {{"KRV_SNAPSHOT_PNG=yes"}, "appgen: KRV_SNAPSHOT_PNG is \"yes\": 1 or 0\n"},
      {{"KRV_SNAPSHOT_PNG=1", "KRV_FONT_WIDTH=10"}, "appgen: KRV_FONT_WIDTH is \"10\": 9 or 8\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TempDir dir;
    const std::string snaps = dir.Path() + "/snaps";
    std::string errors;
    EXPECT_EQ(RunProgram(Appgen, Headless(snaps, "\"4\"", c.env), &errors, dir.Path()), 1);
    // Compared whole, so a second message or a missing line end fails too.
    EXPECT_EQ(errors, c.message);
    EXPECT_FALSE(fs::exists(snaps + "/0001.txt"));
  }
}

TEST(SnapshotPngSettings, WithoutSnapshotsNoFontIsNeeded) {
  TempDir dir;
  std::string errors;
  EXPECT_EQ(RunProgram(Appgen,
                       {"KRV_FRONTEND=headless", "KRV_KEYS=\"4\"", "KRV_SNAPSHOT_PNG=1",
                        "KRV_FONT=/nonexistent"},
                       &errors, dir.Path()),
            0);
  EXPECT_EQ(errors, "");
}

}  // namespace
