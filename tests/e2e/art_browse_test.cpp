// Looking through a pack in art mode, end to end: the real names in the
// panel and the long list, the panel's rows of the whole SAUCE record, the
// search by typed keys and the comment box; the real binary under the
// headless front-end, with virtual time.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/archive_writer.h"
#include "tests/support/command_run.h"
#include "tests/support/program_run.h"
#include "tests/support/snapshot_reader.h"
#include "tests/support/viewer_run.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

namespace fs = std::filesystem;

const std::string Packview = PACKVIEW;

// Character art with a record: 80 x 25, the flags and font given, and the
// comment lines before the record.
std::string ArtWithRecord(const std::string& title, const std::vector<std::string>& comments = {},
                          std::uint8_t flags = 0, const std::string& font = "") {
  const std::string art = "\x1b[1;31mart\r\n";
  std::string record =
      SauceRecordBytes({title, "Nightjar", "Korvane", "19960412", 1, 1, {80, 25, 0, 0}},
                       static_cast<std::uint32_t>(art.size()));
  record[104] = static_cast<char>(comments.size());
  record[105] = static_cast<char>(flags);
  record.replace(106, font.size(), font);
  std::string block;
  if (!comments.empty()) {
    block = "COMNT";
    for (const std::string& line : comments) block += line + std::string(64 - line.size(), ' ');
  }
  return art + "\x1a" + block + record;
}

// The panel's value on a row, columns 31 to 64, trailing blanks cut.
std::string Value(const Snapshot& s, int row) {
  std::string value = s.Row(row).substr(30, 34);
  value.erase(value.find_last_not_of(' ') + 1);
  return value;
}

std::string Label(const Snapshot& s, int row) { return s.Row(row).substr(22, 7); }

// Three long names whose DOS names differ only in their numbers, and two
// short ones; listed ABC.ANS, ZEBRA.ANS, then the three ZZZ_BL~N.ANS in
// their names' byte order: one, three, two.
struct Pack {
  TempDir dir;
  Pack() {
    WriteFileBytes(fs::path(dir.Path()) / "abc.ans", "abc\r\n");
    WriteFileBytes(fs::path(dir.Path()) / "zzz_blue_seven one.ans",
                   ArtWithRecord("One", {"Drawn for the Korvane pack.", "", "Thanks to everyone."},
                                 0x01 | 0x04, "IBM VGA"));
    WriteFileBytes(fs::path(dir.Path()) / "zzz_blue_seven three.ans", "three\r\n");
    WriteFileBytes(fs::path(dir.Path()) / "zzz_blue_seven two.ans", ArtWithRecord("Two"));
    WriteFileBytes(fs::path(dir.Path()) / "zebra.ans", "zebra\r\n");
  }
};

TEST(ArtPanel, ShowsTheRealNameTheSizeAndTheWholeRecordInRows16To24) {
  Pack pack;
  const ViewerRun run = RunViewer(Packview, {pack.dir.Path()}, "Down Down Down Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 5u);
  const Snapshot& plain = run.s[0];
  EXPECT_EQ(plain.Row(11).substr(3, 7), "ABC.ANS") << "the short list keeps the DOS names";
  EXPECT_EQ(plain.Row(13).substr(3, 12), "ZZZ_BL~1.ANS");
  const std::vector<std::string> labels = {"Name  :", "Type  :", "Title :", "Group :", "Author:",
                                           "Date  :", "Size  :", "Format:", "Font  :"};
  for (int row = 16; row <= 24; ++row)
    EXPECT_EQ(Label(plain, row), labels[row - 16]) << "row " << row;
  EXPECT_EQ(Value(plain, 16), "abc.ans");
  EXPECT_EQ(Value(plain, 22), "5 bytes");
  EXPECT_EQ(Value(plain, 23), "ASCII") << "told from its bytes";
  for (int row : {17, 18, 19, 20, 21}) EXPECT_EQ(Value(plain, row), "") << "no record, row " << row;
  EXPECT_EQ(Value(plain, 24), "IBM VGA") << "the font it is shown in";

  const Snapshot& full = run.s[2];
  EXPECT_EQ(Value(full, 16), "zzz_blue_seven one.ans");
  EXPECT_EQ(Value(full, 17), "ANSi");
  EXPECT_EQ(Value(full, 18), "One");
  EXPECT_EQ(Value(full, 19), "Korvane");
  EXPECT_EQ(Value(full, 20), "Nightjar");
  EXPECT_EQ(Value(full, 21), "1996 04/12");
  EXPECT_EQ(Value(full, 22), "338 bytes");
  EXPECT_EQ(Value(full, 23), "ANSI, 80 x 25");
  EXPECT_EQ(Value(full, 24), "IBM VGA, iCE colours, 9 dots");

  const Snapshot& next = run.s[3];
  EXPECT_EQ(Value(next, 16), "zzz_blue_seven three.ans");
  EXPECT_EQ(Value(next, 23), "ASCII");
  for (int row : {17, 18})
    EXPECT_EQ(Value(next, row), "") << "nothing of the last record, row " << row;
  EXPECT_EQ(Value(next, 24), "IBM VGA") << "nothing of the last record";
}

// The font row names the font the piece is shown in, which for a name with
// no font here is the standard one, not the name the record asks for; a
// row longer than the panel ends in an ellipsis.
TEST(ArtPanel, TheFontRowNamesTheFontShown) {
  struct Case {
    const char* name;  // the file's, listed in this order
    std::uint8_t flags;
    const char* font;
    const char* shown;
  };
  const Case cases[] = {
      {"a.ans", 0, "Amiga Topaz 1+", "IBM VGA"},
      {"b.ans", 0x01, "C64 PETSCII unshifted", "IBM VGA, iCE colours"},
      {"c.ans", 0, "IBM VGA ", "IBM VGA"},
      {"d.ans", 0, "", "IBM VGA"},
      {"e.ans", 0x01 | 0x02 | 0x10, "IBM VGA", "IBM VGA, iCE colours, 8 dots, s..."},
  };
  TempDir dir;
  std::string keys;
  for (const Case& c : cases) {
    WriteFileBytes(fs::path(dir.Path()) / c.name, ArtWithRecord("T", {}, c.flags, c.font));
    keys += "Down ";
  }
  const ViewerRun run = RunViewer(Packview, {dir.Path()}, keys + "Esc");
  ASSERT_EQ(run.s.size(), std::size(cases) + 2);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(Value(run.s[i], 16), cases[i].name);
    EXPECT_EQ(Value(run.s[i], 24), cases[i].shown);
  }
}

// A file of a format drawn as a picture of cells shows the width and height
// it is drawn at and the font it is shown in, the one it carries among
// them, with or without a record; what is not art shows what it is alone.
TEST(ArtPanel, AFileWithoutARecordShowsItsSizeAndFontAsItIsShown) {
  struct Case {
    const char* name;  // the file's, listed in this order
    std::string bytes;
    const char* format;
    const char* font;
  };
  std::string cells;  // 160 cells, "A" in light grey
  for (int i = 0; i < 160; ++i) cells += "A\x07";
  const Case cases[] = {
      {"a.adf", '\x01' + std::string(192 + 4096, '\0') + cells + cells.substr(0, 160),
       "Artworx, 80 x 3", "its own font"},
      {"b.bin", cells, "binary text, 160 x 1", "IBM VGA"},
      {"c.ans", "\x1b[31mx\r\n", "ANSI", "IBM VGA"},
      {"d.png", "\x89PNG\r\n\x1a\nrest", "PNG picture", ""},
  };
  TempDir dir;
  std::string keys;
  for (const Case& c : cases) {
    WriteFileBytes(fs::path(dir.Path()) / c.name, c.bytes);
    keys += "Down ";
  }
  const ViewerRun run = RunViewer(Packview, {dir.Path()}, keys + "Esc");
  ASSERT_EQ(run.s.size(), std::size(cases) + 2);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(Value(run.s[i], 16), cases[i].name);
    EXPECT_EQ(Value(run.s[i], 23), cases[i].format);
    EXPECT_EQ(Value(run.s[i], 24), cases[i].font);
  }
}

// A name longer than the panel is cut where the panel ends; a size of more
// than three digits is grouped as DOS wrote it.
TEST(ArtPanel, ALongNameIsCutWithAnEllipsisAndTheSizeGrouped) {
  TempDir dir;
  const std::string name = "a name far too long for the panel of the list screen.ans";
  WriteFileBytes(fs::path(dir.Path()) / name, std::string(1234567, 'x'));
  const ViewerRun run = RunViewer(Packview, {dir.Path()}, "Esc");
  ASSERT_EQ(run.s.size(), 2u);
  EXPECT_EQ(Value(run.s[0], 16), name.substr(0, 31) + "...");
  EXPECT_EQ(Value(run.s[0], 22), "1,234,567 bytes");
}

// The names an archive gives its entries, in full, not their aliases.
TEST(ArtPanel, AnArchivesEntriesShowTheirOwnNames) {
  TempDir dir;
  const fs::path zip = fs::path(dir.Path()) / "PACK.ZIP";
  WriteFileBytes(zip, ArchiveBytes({{"zzz_b7 night.ans", "a"}, {"zzz_b7 day.ans", "b"}}));
  const ViewerRun run = RunViewer(Packview, {zip.string()}, "Down Esc");
  ASSERT_EQ(run.s.size(), 3u);
  EXPECT_EQ(run.s[0].Row(11).substr(3, 12), "ZZZ_B7~1.ANS");
  EXPECT_EQ(Value(run.s[0], 16), "zzz_b7 day.ans");
  EXPECT_EQ(Value(run.s[1], 16), "zzz_b7 night.ans");
}

// The long list's name field holds 19 characters of the real name.
TEST(ArtList, TheLongFormatShowsTheRealNames) {
  Pack pack;
  const ViewerRun run = RunViewer(Packview, {pack.dir.Path()}, "Space Esc");
  ASSERT_EQ(run.s.size(), 3u);
  const Snapshot& s = run.s[1];
  EXPECT_EQ(s.Row(11).substr(3, 19), "abc.ans            ");
  EXPECT_EQ(s.Row(12).substr(3, 19), "zebra.ans          ");
  EXPECT_EQ(s.Row(13).substr(3, 19), "zzz_blue_seven o...");
  EXPECT_EQ(s.Row(15).substr(3, 19), "zzz_blue_seven t...");
}

// Each step's keys typed at once, after the wait before them; the name
// highlighted after them.
TEST(ArtSearch, TypedKeysMoveTheHighlightToTheNextNameThatStartsSo) {
  const struct {
    const char* keys;
    const char* highlighted;
  } steps[] = {
      {"\"z\"", "zebra.ans"},                                    // the next z after the highlight
      {"wait:200 \"zz_blue_seven\"", "zzz_blue_seven one.ans"},  // typing on narrows it
      {"wait:1100 \"z\"", "zzz_blue_seven three.ans"},  // a pause: a new search, from the next
      {"wait:1100 \"Z\"", "zzz_blue_seven two.ans"},    // without regard to case
      {"wait:1100 \"ze\"", "zebra.ans"},                // round past the end, and on from there
      {"wait:1100 \"zq\"", "zzz_blue_seven one.ans"},   // no zq: z's move stays
      {"wait:1100 \"q\"", "zzz_blue_seven one.ans"},    // no match: nothing moves
      {"wait:1100 \"A\"", "abc.ans"},
      {"wait:1100 \"a\"", "abc.ans"},  // the only match: itself, after all the others
  };
  Pack pack;
  std::string keys;
  for (const auto& step : steps) keys += std::string(step.keys) + " ";
  const ViewerRun run = RunViewer(Packview, {pack.dir.Path()}, keys + "Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  // A quoted text is taken whole, one snapshot for all its keys.
  ASSERT_EQ(run.s.size(), std::size(steps) + 2);
  for (std::size_t i = 0; i < std::size(steps); ++i)
    EXPECT_EQ(Value(run.s[i + 1], 16), steps[i].highlighted) << "after " << steps[i].keys;
}

// Past the page the list moves to the page that holds the match: the
// last page, which ends with the list.
TEST(ArtSearch, AMatchOnAnotherPageBringsItsPage) {
  TempDir dir;
  for (int i = 0; i < 20; ++i)
    WriteFileBytes(fs::path(dir.Path()) / ("a" + std::to_string(10 + i) + ".ans"), "a");
  WriteFileBytes(fs::path(dir.Path()) / "zulu.ans", "z");
  const ViewerRun run = RunViewer(Packview, {dir.Path()}, "\"z\" Esc");
  ASSERT_EQ(run.s.size(), 3u);
  EXPECT_EQ(Value(run.s[1], 16), "zulu.ans");
  EXPECT_EQ(run.s[1].Row(11).substr(3, 7), "A20.ANS");
  EXPECT_EQ(run.s[1].Row(21).substr(3, 8), "ZULU.ANS");
}

TEST(ArtComments, TabShowsTheCommentBlockOverThePanelScrolledWithUpAndDown) {
  Pack pack;
  std::vector<std::string> comments;
  for (int i = 1; i <= 9; ++i) comments.push_back("comment line " + std::to_string(i));
  WriteFileBytes(fs::path(pack.dir.Path()) / "abc.ans", ArtWithRecord("Abc", comments));
  const ViewerRun run = RunViewer(Packview, {pack.dir.Path()}, "Tab Down Down Down Up F1 Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 8u);
  const Snapshot& box = run.s[1];
  // Seven lines in rows 17 to 23 between the frame's rows 16 and 24.
  EXPECT_NE(box.Row(16).find("Comments"), std::string::npos) << box.Row(16);
  auto line = [](const Snapshot& s, int row) {
    const std::string text = s.Row(row);
    const std::size_t at = text.find("comment line");
    return at == std::string::npos ? std::string() : text.substr(at, 14);
  };
  for (int row = 17; row <= 23; ++row)
    EXPECT_EQ(line(box, row), "comment line " + std::to_string(row - 16));
  EXPECT_EQ(line(run.s[2], 17), "comment line 2");
  EXPECT_EQ(line(run.s[3], 23), "comment line 9");
  EXPECT_EQ(line(run.s[4], 23), "comment line 9") << "the last line stays at the bottom";
  EXPECT_EQ(line(run.s[5], 17), "comment line 2");
  const Snapshot& closed = run.s[6];
  EXPECT_EQ(closed.chars, run.s[0].chars) << "F1 closed the box, the list as it was";
  EXPECT_EQ(closed.attrs, run.s[0].attrs);
}

// At the prompt the box stands in the middle of the screen, over the art,
// as tall as its lines.
TEST(ArtComments, TabAtThePromptShowsThemCentredOverTheArt) {
  TempDir dir;
  WriteFileBytes(fs::path(dir.Path()) / "piece.ans",
                 ArtWithRecord("Piece", {"(see comment block)", "art by nightjar"}));
  const ViewerRun run = RunViewer(Packview, {dir.Path()}, "Enter Tab Down \"x\" Esc Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 7u);
  const Snapshot& prompt = run.s[1];
  const Snapshot& box = run.s[2];
  // Two lines and the frame: rows 11 to 14, columns 30 to 50.
  EXPECT_EQ(box.Row(11).substr(29, 5), "\xC9\xCD Co");
  EXPECT_EQ(box.Row(12).substr(30, 19), "(see comment block)");
  EXPECT_EQ(box.Row(13).substr(30, 15), "art by nightjar");
  EXPECT_EQ(box.CharAt(30, 14), 0xC8);
  EXPECT_EQ(box.CharAt(50, 14), 0xBC);
  EXPECT_EQ(run.s[3].chars, box.chars) << "two lines do not scroll";
  EXPECT_EQ(run.s[4].chars, prompt.chars) << "the key closed it, the prompt's screen back";
  EXPECT_EQ(run.s[4].attrs, prompt.attrs);
  EXPECT_EQ(run.s[4].cursor[1], prompt.cursor[1]);
  EXPECT_EQ(run.s[4].cursor[2], prompt.cursor[2]);
}

// In a text mode of 50 rows the box stands in the middle of all of them,
// and closing it brings back every row.
TEST(ArtComments, TabAtThePromptOfA50RowPieceCentresThemOverAllItsRows) {
  TempDir dir;
  WriteFileBytes(fs::path(dir.Path()) / "piece.ans",
                 ArtWithRecord("Piece", {"(see comment block)", "art by nightjar"}, 0,
                               "IBM VGA50"));
  const ViewerRun run = RunViewer(Packview, {dir.Path()}, "Enter Tab \"x\" Esc Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 6u);
  const Snapshot& prompt = run.s[1];
  const Snapshot& box = run.s[2];
  ASSERT_EQ(box.Rows(), 50);
  // Two lines and the frame: rows 24 to 27.
  EXPECT_EQ(box.Row(24).substr(29, 5), "\xC9\xCD Co");
  EXPECT_EQ(box.Row(25).substr(30, 19), "(see comment block)");
  EXPECT_EQ(box.CharAt(30, 27), 0xC8);
  EXPECT_EQ(run.s[3].chars, prompt.chars) << "the key closed it, all 50 rows back";
  EXPECT_EQ(run.s[3].attrs, prompt.attrs);
}

TEST(ArtComments, AFileWithoutCommentsSaysSo) {
  Pack pack;
  const ViewerRun run = RunViewer(Packview, {pack.dir.Path()}, "Tab Esc Esc");
  ASSERT_EQ(run.s.size(), 4u);
  EXPECT_NE(run.s[1].Row(17).find("No comment block."), std::string::npos) << run.s[1].Row(17);
  EXPECT_EQ(run.s[2].chars, run.s[0].chars);
}

// Without paths the list has no use for Tab or letters, as ever.
TEST(ArtComments, TheRunWithoutPathsTakesNoneOfTheseKeys) {
  TempDir dir;
  WriteFileBytes(fs::path(dir.Path()) / "ONE.KRV",
                 KrvFileBytes({SauceFields{"One", "A", "B", "19960101", 1, 1, {}}, "x"}));
  WriteFileBytes(fs::path(dir.Path()) / "TWO.KRV", "KRV1\r\nx");
  TempDir snaps;
  const CommandResult result = RunCommand(Packview, {},
                                          {"KRV_FRONTEND=headless", "KRV_KEYS=Tab \"t\" Esc",
                                           "KRV_SNAPSHOTS=" + snaps.Path()},
                                          dir.Path());
  const std::vector<Snapshot> s = ReadSnapshots(snaps.Path());
  ASSERT_EQ(s.size(), 4u) << result.errors;
  EXPECT_EQ(s[1].chars, s[0].chars);
  EXPECT_EQ(s[2].chars, s[0].chars);
  EXPECT_EQ(s[2].attrs, s[0].attrs);
}

}  // namespace
