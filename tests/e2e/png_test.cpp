// Pictures of whole pieces end to end: packview --png run on art of the
// test's own, each picture read back and checked against the VGA
// renderer's drawing of the cells the viewer shows for the same piece.

#include <filesystem>
#include <cstring>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/host/picture/console_fonts.h"
#include "platform/host/picture/screen_render.h"
#include "platform/host/picture/vga_font_file.h"
#include "tests/support/archive_writer.h"
#include "tests/support/command_run.h"
#include "tests/support/png_reader.h"
#include "tests/support/program_run.h"
#include "tests/support/snapshot_machine.h"
#include "platform/pc/character_generator.h"
#include "platform/pc/display_hardware.h"
#include "tests/support/snapshot_reader.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

namespace fs = std::filesystem;

const std::string Packview = PACKVIEW;
const std::string Strace = "/usr/bin/strace";
constexpr char StandardFont[] = "/usr/share/consolefonts/default8x16.psf.gz";
constexpr int Dots = 9;

// `rows` lines, each naming its number in a colour of its own, lines
// ended by CR LF but the last.
std::string NumberedRows(int rows) {
  std::string art;
  for (int r = 0; r < rows; ++r) {
    art += "\x1b[" + std::to_string(30 + r % 8) + ";" + std::to_string(40 + (r / 8) % 8) + "mrow " +
           std::to_string(r) + std::string(r % 50, static_cast<char>(0xDB));
    if (r + 1 < rows) art += "\r\n";
  }
  return art;
}

std::vector<std::string> Headless(const std::string& snapshots, const std::string& keys) {
  return {"KRV_FRONTEND=headless", "KRV_SNAPSHOTS=" + snapshots, "KRV_KEYS=" + keys};
}

class PiecePng : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(StandardFont)) GTEST_SKIP() << StandardFont << " is not installed";
    std::string problem;
    std::optional<VgaFont> loaded = LoadVgaFont(StandardFont, problem);
    ASSERT_TRUE(loaded) << problem;
    font_ = *loaded;
  }

  // The picture the renderer draws of these rows of 80 cells, in the
  // machine's colours as a snapshot left them.
  ScreenPicture Drawn(const std::vector<std::array<std::uint8_t, 160>>& rows) const {
    ScreenPicture picture;
    picture.width = 80 * Dots;
    picture.height = static_cast<int>(rows.size()) * CellLines;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    CellRowLook look{Dots, false, true, {}};
    DacColours(look.colours);
    for (std::size_t r = 0; r < rows.size(); ++r)
      RenderCellRow(font_, look, rows[r].data(), 80,
                    picture.pixels.data() + r * CellLines * picture.width,
                    static_cast<std::size_t>(picture.width));
    return picture;
  }

  static std::array<std::uint8_t, 160> RowOf(const Snapshot& s, int row) {
    std::array<std::uint8_t, 160> cells;
    for (int c = 0; c < 80; ++c) {
      cells[c * 2] = s.CharAt(c + 1, row);
      cells[c * 2 + 1] = s.AttrAt(c + 1, row);
    }
    return cells;
  }

  VgaFont font_;
};

ScreenPicture ReadBack(const std::string& path) {
  std::string error;
  std::optional<ScreenPicture> picture = ReadAnyPng(path, error);
  EXPECT_TRUE(picture) << path << ": " << error;
  return picture.value_or(ScreenPicture{});
}

TEST_F(PiecePng, AShortPieceIsTheScreenTheViewerShowsOfIt) {
  TempDir pack, out, snapshots;
  WriteFileBytes(pack.Path() + "/SHORT.ANS", NumberedRows(12));
  const CommandResult run =
      RunCommand(Packview, {"--png", out.Path(), pack.Path() + "/SHORT.ANS"}, {});
  ASSERT_EQ(run.code, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  const ScreenPicture picture = ReadBack(out.Path() + "/SHORT.ANS.png");

  // Played by the viewer, the piece stands from the first row, the prompt
  // below it.
  ASSERT_EQ(
      RunCommand(Packview, {pack.Path() + "/SHORT.ANS"}, Headless(snapshots.Path(), "Esc")).code,
      0);
  std::vector<Snapshot> shots = ReadSnapshots(snapshots.Path());
  ASSERT_FALSE(shots.empty());
  RestoreSnapshot(shots.front());
  std::vector<std::array<std::uint8_t, 160>> rows;
  for (int row = 1; row <= 12; ++row) rows.push_back(RowOf(shots.front(), row));
  EXPECT_EQ(shots.front().Row(13).substr(0, 5), "PReSS");
  const ScreenPicture expected = Drawn(rows);
  EXPECT_EQ(picture.width, expected.width);
  EXPECT_EQ(picture.height, 12 * CellLines);
  EXPECT_TRUE(picture.pixels == expected.pixels);
}

TEST_F(PiecePng, ATallPieceIsItsScrollBackPagesStacked) {
  constexpr int Rows = 130;
  TempDir pack, out, snapshots;
  WriteFileBytes(pack.Path() + "/TALL.ANS", NumberedRows(Rows));
  const CommandResult run =
      RunCommand(Packview, {"--png=" + out.Path(), pack.Path() + "/TALL.ANS"}, {});
  ASSERT_EQ(run.code, 0) << run.errors;
  const ScreenPicture picture = ReadBack(out.Path() + "/TALL.ANS.png");

  // Home shows the piece's first 25 rows, each PgDn the next 24; each
  // snapshot is the screen as the key before it left it. The screen as
  // playback left it shows the piece's last rows above the prompt.
  constexpr int Pages = 5;
  std::string keys = "Home";
  for (int page = 0; page < Pages; ++page) keys += " PgDn";
  ASSERT_EQ(RunCommand(Packview, {pack.Path() + "/TALL.ANS"},
                       Headless(snapshots.Path(), keys + " Esc"))
                .code,
            0);
  const std::vector<Snapshot> shots = ReadSnapshots(snapshots.Path());
  ASSERT_GE(shots.size(), static_cast<std::size_t>(Pages + 1));
  std::vector<std::array<std::uint8_t, 160>> rows;
  for (int page = 1; page <= Pages; ++page)
    for (int row = page == 1 ? 1 : 2; row <= 25; ++row) rows.push_back(RowOf(shots[page], row));
  int prompt = 25;
  while (prompt > 1 && !shots[0].Row(prompt).starts_with("PReSS")) --prompt;
  ASSERT_GT(prompt, Rows - static_cast<int>(rows.size()));
  for (int r = static_cast<int>(rows.size()); r < Rows; ++r)
    rows.push_back(RowOf(shots[0], prompt - (Rows - r)));
  RestoreSnapshot(shots[1]);
  const ScreenPicture expected = Drawn(rows);
  EXPECT_EQ(picture.height, Rows * CellLines);
  EXPECT_TRUE(picture.pixels == expected.pixels);
}

// What the options do to a picture's size, and that the thumbnail is the
// mean of what it covers: a piece of one colour stays that colour.
TEST_F(PiecePng, ScaleRowsWidthAndThumbnail) {
  TempDir pack, out;
  WriteFileBytes(pack.Path() + "/A.ANS", NumberedRows(30));
  std::string solid;
  for (int r = 0; r < 10; ++r) solid += "\x1b[34m" + std::string(80, static_cast<char>(0xDB));
  WriteFileBytes(pack.Path() + "/SOLID.ANS", solid);
  // A record of character art 100 columns wide.
  std::string wide = "wide\x1a" + std::string(128, ' ');
  wide.replace(5, 7, "SAUCE00");
  wide[5 + 94] = 1;
  wide[5 + 95] = 1;
  wide[5 + 96] = 100;
  wide[5 + 97] = 0;
  WriteFileBytes(pack.Path() + "/WIDE.ANS", wide);
  // A record asking for the monitor's 4:3 shape.
  const std::string rows = NumberedRows(30);
  std::string tall = SauceRecordBytes({"Tall", "", "", "", 1, 1, {80, 30, 0, 0}}, rows.size());
  tall[105] = 0x08;
  WriteFileBytes(pack.Path() + "/TALL.ANS", rows + "\x1a" + tall);
  struct Case {
    std::vector<std::string> options;
    std::string piece;
    int width, height;
  };
  const Case cases[] = {
      {{}, "A.ANS", 720, 30 * 16},
      {{"--scale", "3"}, "A.ANS", 3 * 720, 3 * 30 * 16},
      {{"--font-width=8"}, "A.ANS", 640, 30 * 16},
      {{"--rows", "7"}, "A.ANS", 720, 7 * 16},
      {{"--thumbnail", "180"}, "A.ANS", 180, 120},
      {{"--thumbnail=90"}, "SOLID.ANS", 90, 20},
      {{}, "WIDE.ANS", 900, 16},
      {{"--columns=80"}, "WIDE.ANS", 720, 16},
      {{"--columns", "40"}, "A.ANS", 360, 30 * 16},
      // 480 lines of 400 as 540, each dot 2 x 2, or shrunk from 720 x 648.
      {{}, "TALL.ANS", 720, 648},
      {{"--scale=2"}, "TALL.ANS", 1440, 1296},
      {{"--thumbnail", "180"}, "TALL.ANS", 180, 162},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.empty() ? "no option" : c.options[0]);
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"-o", out.Path() + "/p.png", pack.Path() + "/" + c.piece});
    const CommandResult run = RunCommand(Packview, arguments, {});
    ASSERT_EQ(run.code, 0) << run.errors;
    const ScreenPicture picture = ReadBack(out.Path() + "/p.png");
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    if (c.piece == "SOLID.ANS") {
      for (const std::uint32_t pixel : picture.pixels) ASSERT_EQ(pixel, 0x0000AAu);
    }
  }
}

// A piece whose record asks for the monitor's 4:3 shape is drawn as the
// viewer's screen shows it there: the lines of the 80 columns stretched,
// each repeated as its place gives, the picture the top of the snapshot's;
// square pixels and no word are dot for dot.
TEST_F(PiecePng, APieceIsDrawnInTheShapeItsRecordAsks) {
  constexpr int Rows = 12;
  struct Case {
    const char* font;
    std::uint8_t flags;
    int width, height;
  } cases[] = {
      {"IBM VGA", 0x08, 720, 260},  // 192 lines of 400 as 540
      {"IBM VGA", 0x0A, 640, 231},  // of 400 as 480
      {"IBM EGA", 0x0A, 640, 231},  // 168 lines of 350 as 480
      {"IBM VGA", 0x12, 640, 192},  // square pixels
      {"IBM VGA", 0x00, 720, 192},  // no word
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " " + std::to_string(c.flags));
    if (std::string_view(c.font) == "IBM EGA" &&
        !fs::exists(ConsoleFontDirectory + std::string("/Uni2-VGA14.psf.gz")))
      continue;
    TempDir pack, out, snapshots;
    const std::string art = NumberedRows(Rows);
    std::string record =
        SauceRecordBytes({"Shape", "Nightjar", "Korvane", "19960412", 1, 1, {80, Rows, 0, 0}},
                         art.size());
    record[105] = static_cast<char>(c.flags);
    record.replace(106, std::strlen(c.font), c.font);
    WriteFileBytes(pack.Path() + "/SHAPE.ANS", art + "\x1a" + record);
    const CommandResult run =
        RunCommand(Packview, {"-o", out.Path() + "/p.png", pack.Path() + "/SHAPE.ANS"}, {});
    ASSERT_EQ(run.code, 0) << run.errors;
    const ScreenPicture picture = ReadBack(out.Path() + "/p.png");
    ASSERT_EQ(picture.width, c.width);
    ASSERT_EQ(picture.height, c.height);

    std::vector<std::string> environment = Headless(snapshots.Path(), "Esc");
    environment.push_back("KRV_SNAPSHOT_PNG=1");
    ASSERT_EQ(RunCommand(Packview, {pack.Path() + "/SHAPE.ANS"}, environment).code, 0);
    const ScreenPicture screen = ReadBack(snapshots.Path() + "/0001.png");
    ASSERT_EQ(screen.width, picture.width);
    ASSERT_GE(screen.height, picture.height);
    EXPECT_TRUE(std::equal(picture.pixels.begin(), picture.pixels.end(), screen.pixels.begin()));
  }
}

// A piece's own palette is its alone: the piece drawn after it by the same
// worker is in the colours it was in before.
TEST(PackPictures, APiecesOwnPaletteStaysWithIt) {
  TempDir pack, out;
  // Two cells of colour 1 on 0, every palette entry white.
  WriteFileBytes(pack.Path() + "/OWN.XB", std::string("XBIN\x1a\x02\x00\x01\x00\x10\x01", 11) +
                                              std::string(48, '\x3f') + "\xdb\x01\xdb\x01");
  WriteFileBytes(pack.Path() + "/BLUE.ANS", "\x1b[34m" + std::string(80, '\xdb'));
  const CommandResult run = RunCommand(Packview,
                                       {"--png", out.Path(), "--jobs", "1", pack.Path() + "/OWN.XB",
                                        pack.Path() + "/BLUE.ANS"},
                                       {});
  ASSERT_EQ(run.code, 0) << run.errors;
  for (const std::uint32_t pixel : ReadBack(out.Path() + "/OWN.XB.png").pixels)
    ASSERT_EQ(pixel, 0xFFFFFFu);
  for (const std::uint32_t pixel : ReadBack(out.Path() + "/BLUE.ANS.png").pixels)
    ASSERT_EQ(pixel, 0x0000AAu);
}

// More lines than libpng takes by default; the header says how many.
TEST(PackPictures, APieceOfMoreThanAMillionLinesIsWrittenWhole) {
  constexpr int Rows = 63000;
  TempDir pack, out;
  std::string art;
  for (int r = 0; r < Rows; ++r)
    art += "\x1b[3" + std::to_string(1 + r % 7) + "m" + std::to_string(r) + "\r\n";
  WriteFileBytes(pack.Path() + "/LONG.ANS", art);
  const CommandResult run =
      RunCommand(Packview, {"-o", out.Path() + "/long.png", pack.Path() + "/LONG.ANS"}, {});
  ASSERT_EQ(run.code, 0) << run.errors;
  const std::string png = ReadFileBytes(out.Path() + "/long.png");
  ASSERT_GT(png.size(), 24u);
  const auto byte = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(png[i]));
  };
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(byte(20) << 24 | byte(21) << 16 | byte(22) << 8 | byte(23),
            static_cast<std::uint32_t>(Rows * 16));
  EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
}

// A pack: every piece under its own name, folders kept, what is not art
// passed over, the record's fields as the picture's texts.
TEST(PackPictures, EveryPieceOfAnArchiveUnderItsInnerPath) {
  TempDir work, out;
  std::string sauce(128, ' ');
  sauce.replace(0, 7, "SAUCE00");
  sauce.replace(7, 9, "The Title");
  sauce.replace(42, 6, "Artist");
  sauce.replace(62, 5, "Group");
  sauce[94] = 1;
  const std::string zip = ArchiveBytes({
      {"art/", "", true},
      {"art/piece.ans", "\x1b[31mred\x1a" + sauce},
      {"art/Piece.asc", "plain"},
      {"logo.png", "\x89PNG\r\n\x1a\nrest"},
      {"readme.txt", "hello"},
      {"../escape.ans", "out"},
  });
  WriteFileBytes(work.Path() + "/pack.zip", zip);
  const CommandResult run =
      RunCommand(Packview, {"--png", out.Path(), "--jobs", "2", work.Path() + "/pack.zip"}, {});
  EXPECT_EQ(run.code, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  std::vector<std::string> written;
  for (const auto& entry : fs::recursive_directory_iterator(out.Path()))
    if (entry.is_regular_file()) written.push_back(fs::relative(entry.path(), out.Path()).string());
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<std::string>{"art/Piece.asc.png", "art/piece.ans.png",
                                               "escape.ans.png", "readme.txt.png"}));
  EXPECT_FALSE(fs::exists(work.Path() + "/escape.ans.png"));
  const std::string png = ReadFileBytes(out.Path() + "/art/piece.ans.png");
  for (const std::string& text :
       {std::string("Title\0The Title", 15), std::string("Author\0Artist", 13),
        std::string("Group\0Group", 11)})
    EXPECT_NE(png.find("tEXt" + text), std::string::npos) << text.substr(0, text.find('\0'));
}

// The one picture -o asks for, of a file that is not art, is not made: a
// line that says so and exit code 1, never a silent success.
TEST(PackPictures, TheOnePictureOfAFileThatIsNotArtFails) {
  TempDir pack, out;
  WriteFileBytes(pack.Path() + "/TOOL.EXE", std::string("MZ\x90\0\x03\0", 6));
  const CommandResult run =
      RunCommand(Packview, {"-o", out.Path() + "/x.png", pack.Path() + "/TOOL.EXE"}, {});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.errors.find("TOOL.EXE: not art, so no picture"), std::string::npos) << run.errors;
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
  EXPECT_TRUE(fs::is_empty(out.Path()));
}

// A DIR that cannot be made ends the run at once, in a line that says it is
// the pictures' folder.
TEST(PackPictures, AFolderThatCannotBeMadeIsSaidSo) {
  TempDir pack, out;
  WriteFileBytes(pack.Path() + "/A.ANS", "a");
  WriteFileBytes(out.Path() + "/file", "");
  const CommandResult run =
      RunCommand(Packview, {"--png", out.Path() + "/file/pictures", pack.Path()}, {});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.errors, "packview: cannot make the folder \"" + out.Path() +
                            "/file/pictures\" for the pictures (Not a directory)\n");
}

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Output that cannot be written: a line for each piece, naming it, exit
// code 1, the pictures already there whole and nothing written elsewhere.
TEST(PackPictures, OutputThatCannotBeWrittenIsALineForEachPiece) {
  const bool traced = ::access(Strace.c_str(), X_OK) == 0;
  struct Case {
    const char* what;
    std::string inject;  // strace's fault on the writes, or none
    bool outIsFile;      // DIR is a regular file
    bool linkOut;        // DIR/B is a link to another directory
    std::vector<std::string> failed;
  };
  const Case cases[] = {
      {"a DIR that is a file", "", true, false, {"B/C.ANS", "A.ANS"}},
      {"a folder of DIR that is a link elsewhere", "", false, true, {"B/C.ANS"}},
      {"the disk full", "error=ENOSPC", false, false, {"B/C.ANS", "A.ANS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.inject.empty() && !traced) continue;
    TempDir pack, work, elsewhere;
    WriteFileBytes(pack.Path() + "/A.ANS", "first");
    WriteFileBytes(pack.Path() + "/B/C.ANS", "second");
    const std::string out = work.Path() + "/out";
    if (c.outIsFile)
      WriteFileBytes(out, "a file");
    else
      WriteFileBytes(out + "/A.ANS.png", "earlier picture");
    if (c.linkOut) fs::create_directory_symlink(elsewhere.Path(), out + "/B");
    std::string binary = Packview;
    std::vector<std::string> arguments = {"--png", out, "--jobs", "1", pack.Path()};
    if (!c.inject.empty()) {
      binary = Strace;
      arguments.insert(arguments.begin(), {"-qq", "-f", "-o", "/dev/null", "-e", "trace=pwrite64",
                                           "-e", "inject=pwrite64:" + c.inject, Packview});
    }
    const CommandResult run = RunCommand(binary, arguments, {"ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(run.code, 1) << run.errors;
    std::size_t lines = 0, at = 0;
    for (const std::string& name : c.failed) {
      at = run.errors.find("packview: " + name + ": ", at);
      EXPECT_NE(at, std::string::npos) << name << " in " << run.errors;
      ++lines;
    }
    EXPECT_EQ(static_cast<std::size_t>(std::count(run.errors.begin(), run.errors.end(), '\n')),
              lines)
        << run.errors;
    EXPECT_TRUE(fs::is_empty(elsewhere.Path()));
    if (!c.outIsFile) {
      if (c.inject.empty())
        EXPECT_NE(ReadFileBytes(out + "/A.ANS.png"), "earlier picture");
      else
        EXPECT_EQ(ReadFileBytes(out + "/A.ANS.png"), "earlier picture");
      for (const std::string& name : Names(out)) EXPECT_FALSE(name.ends_with(".part")) << name;
    }
  }
}

TEST(PackPictures, BadArgumentsAreRefusedWithExitCodeTwo) {
  TempDir pack, out;
  WriteFileBytes(pack.Path() + "/A.ANS", "a");
  WriteFileBytes(pack.Path() + "/B.ANS", "b");
  const std::vector<std::vector<std::string>> cases = {
      {"--scale", "2", pack.Path()},
      {"--png", out.Path(), "--scale", "9", pack.Path()},
      {"--png", out.Path(), "--jobs", "0", pack.Path()},
      {"--png", out.Path(), "--font-width", "10", pack.Path()},
      {"--png", out.Path()},
      {"-o", out.Path() + "/x.png", pack.Path()},
      {"-o", out.Path() + "/x.png", pack.Path() + "/A.ANS", pack.Path() + "/B.ANS"},
      {"--png", out.Path(), "-o", out.Path() + "/x.png", pack.Path() + "/A.ANS"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    const CommandResult run = RunCommand(Packview, arguments, {});
    EXPECT_EQ(run.code, 2) << arguments[0] << " " << arguments[1];
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
  }
  EXPECT_TRUE(fs::is_empty(out.Path()));
}

// A piece's picture is drawn in the font it is shown in, at that font's
// height and the spacing its record asks: the font an XBin carries (8
// lines of glyphs no console font has), or the one a record names.
TEST_F(PiecePng, APieceIsDrawnInItsOwnFontAndSpacing) {
  if (!fs::exists(ConsoleFontDirectory + std::string("/Uni2-VGA8.psf.gz")))
    GTEST_SKIP() << "no 8-line font";
  std::string own(256 * 8, '\0');
  for (int code = 0; code < 256; ++code)
    for (int line = 0; line < 8; ++line)
      own[code * 8 + line] = static_cast<char>(code ^ (0x11 << (line & 3)));
  const auto word = [](int v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  };
  const std::string cells =
      "A\x1F"
      "B\x2E"
      "\xDB\x07"
      "\xB1\x4C"
      "x\x07"
      "y\x70"
      " \x07"
      "\x01\x0A";
  const std::string ansi = "AB\xDB\xB1xy \x01";  // wrapped at the record's 4 columns
  std::string record =
      SauceRecordBytes({"Fonts", "Nightjar", "Korvane", "19960412", 1, 1, {4, 2, 0, 0}},
                       ansi.size());
  record[105] = 0x02;  // 8-dot cells
  record.replace(106, 9, "IBM VGA50");
  struct Case {
    const char* name;
    std::string bytes;
    int dots;
    bool ownFont;  // else the 8-line font of code page 437
  } cases[] = {
      {"FONT.XB", std::string("XBIN\x1A", 5) + word(4) + word(2) + "\x08\x02" + own + cells, 8,
       true},
      {"VGA50.ANS", ansi + "\x1a" + record, 8, false},
  };
  ConsoleFonts fonts(ConsoleFontDirectory, StandardFont);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir pack, out;
    WriteFileBytes(pack.Path() + "/" + c.name, c.bytes);
    const CommandResult run =
        RunCommand(Packview, {"--png", out.Path(), pack.Path() + "/" + c.name}, {});
    ASSERT_EQ(run.code, 0) << run.errors;
    const ScreenPicture picture = ReadBack(out.Path() + "/" + c.name + ".png");
    ASSERT_EQ(picture.width, 4 * c.dots);
    ASSERT_EQ(picture.height, 2 * 8);

    // The cells as the XBin holds them; the ANSI's are the same but for
    // its default colours.
    StartMachine();
    UseCodePageFonts(fonts);
    CellRowLook look{c.dots, false, true, {}, true};
    DacColours(look.colours);
    if (c.ownFont)
      ASSERT_TRUE(
          LoadGlyphs(0, 0, 256, 8,
                     std::span(reinterpret_cast<const std::uint8_t*>(own.data()), own.size())));
    else
      ASSERT_TRUE(LoadCodePageFont(437, 8));
    std::string shown = cells;
    if (!c.ownFont)
      for (std::size_t i = 1; i < shown.size(); i += 2) shown[i] = 0x07;
    ScreenPicture expected;
    expected.pixels.resize(picture.pixels.size());
    for (int r = 0; r < 2; ++r)
      RenderCellRow(font_, look, reinterpret_cast<const std::uint8_t*>(shown.data()) + r * 8, 4,
                    expected.pixels.data() + r * 8 * picture.width,
                    static_cast<std::size_t>(picture.width));
    EXPECT_TRUE(picture.pixels == expected.pixels);
    if (!c.ownFont) continue;
    // 'A', its first line the font's 0x50, in white on blue.
    for (int d = 0; d < 8; ++d)
      EXPECT_EQ(picture.pixels[d], (0x50 << d & 0x80) ? 0xFFFFFFu : 0x0000AAu) << d;
  }
}

}  // namespace
