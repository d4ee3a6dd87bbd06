// The viewer end to end: the real binary under the headless front-end in
// small start directories of the test's own (and in the demo pack), driven
// by key scripts, read back through its snapshots.

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "packview/effects/crunched_screen.h"
#include "packview/effects/title_screen.h"
#include "packview/picker/picker_state.h"
#include "platform/pc/virtual_pc.h"
#include "tests/support/key_pipe.h"
#include "tests/support/program_run.h"
#include "tests/support/snapshot_reader.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

namespace fs = std::filesystem;

const std::string Packview = PACKVIEW;
const fs::path Demo = KRV_DEMO_DIR;

// A title screen: a fade-out of 128 retraces and a fade-in of 64.
constexpr std::uint64_t TitleTicks = 192 * TicksPerRetrace;
constexpr std::uint8_t Highlight = 0x30;
constexpr std::uint8_t Entry = 0x7F;
constexpr char Prompt[] = "PReSS a KeY To KoNTiNuE";

struct ViewerRun {
  int exitCode = -1;
  std::string errors;
  std::vector<Snapshot> s;
};

ViewerRun RunViewer(const std::string& drive, const std::string& keys,
                    const std::vector<std::string>& env = {}) {
  TempDir snaps;
  std::vector<std::string> environment = {"KRV_FRONTEND=headless", "KRV_KEYS=" + keys,
                                          "KRV_SNAPSHOTS=" + snaps.Path()};
  environment.insert(environment.end(), env.begin(), env.end());
  ViewerRun run;
  run.exitCode = RunProgram(Packview, environment, &run.errors, drive);
  run.s = ReadSnapshots(snaps.Path());
  return run;
}

std::uint64_t Ms(std::uint64_t ticks) { return ticks / TicksPerMs; }

// An art file as the pack tool makes it, its record naming the piece.
std::string ArtFile(const std::string& art, const std::string& title,
                    const std::string& group = "Korvane", const std::string& author = "Nightjar") {
  return KrvFileBytes({SauceFields{title, author, group, "19960412", 1, 1, {80, 25, 0, 0}}, art});
}

void Write(const std::string& drive, const std::string& name, const std::string& bytes) {
  WriteFileBytes(drive + "/" + name, bytes);
}

std::string Cells(const Snapshot& s, int row, int from, int to) {
  std::string text;
  for (int column = from; column <= to; ++column)
    text.push_back(static_cast<char>(s.CharAt(column, row)));
  return text;
}

std::string Trimmed(std::string text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

std::array<std::array<std::uint8_t, 3>, 256> StartPalette() {
  StartMachine();
  std::array<std::array<std::uint8_t, 3>, 256> dac;
  for (int i = 0; i < 256; ++i) dac[i] = {Pc.dac[i][0], Pc.dac[i][1], Pc.dac[i][2]};
  return dac;
}

// The cells the title screen writes, decoded here over a marker.
struct TitleCells {
  TitleCells() {
    std::fill_n(ScreenCells, ScreenBytes, 0);
    DecodeCrunchedScreen(TitleScreenData.data(), ScreenCells, TitleScreenSize);
    std::copy_n(ScreenCells, ScreenBytes, cells.begin());
  }
  // The marker is character 0 in attribute 0, which the title never writes.
  bool Writes(int column, int row) const {
    return cells[((row - 1) * 80 + column - 1) * 2 + 1] != 0;
  }
  std::uint8_t Char(int column, int row) const { return cells[((row - 1) * 80 + column - 1) * 2]; }
  std::uint8_t Attr(int column, int row) const {
    return cells[((row - 1) * 80 + column - 1) * 2 + 1];
  }
  std::array<std::uint8_t, ScreenBytes> cells;
};

const TitleCells& Title() {
  static const TitleCells title;
  return title;
}

// Drawn by the picker over the title: its box and the panel's values.
bool Picker(int column, int row) {
  return (column >= 2 && column <= 17 && row >= 10 && row <= 22) ||
         (column >= 29 && column <= 64 && row >= 17 && row <= 22);
}

// The title screen and the picker over what the 25 line feeds left: below(column, row)
// gives that cell as character and attribute.
template <typename Below>
void ExpectTitleOver(const Snapshot& s, Below below) {
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      if (Picker(column, row)) continue;
      const auto [ch, attr] = Title().Writes(column, row)
                                  ? std::pair(Title().Char(column, row), Title().Attr(column, row))
                                  : below(column, row);
      ASSERT_EQ(s.CharAt(column, row), ch) << "column " << column << " row " << row;
      ASSERT_EQ(s.AttrAt(column, row), attr) << "column " << column << " row " << row;
    }
}

void ExpectTitleOverBlanks(const Snapshot& s, std::uint8_t attribute) {
  ExpectTitleOver(s, [attribute](int, int) {
    return std::pair<std::uint8_t, std::uint8_t>(' ', attribute);
  });
}

// The names on the list rows and the row of the highlight.
struct Page {
  std::vector<std::string> names;
  int highlighted = 0;
};

Page PageOf(const Snapshot& s) {
  Page page;
  for (int row = 11; row <= 21; ++row) {
    const std::string name = Trimmed(Cells(s, row, 4, 15));
    if (!name.empty()) page.names.push_back(name);
    if (s.AttrAt(3, row) == Highlight && s.AttrAt(16, row) == Highlight) page.highlighted = row;
  }
  return page;
}

// The panel's title, group and author rows as shown.
std::vector<std::string> PanelOf(const Snapshot& s) {
  return {Trimmed(Cells(s, 18, 31, 64)), Trimmed(Cells(s, 19, 31, 50)),
          Trimmed(Cells(s, 20, 31, 50))};
}

int RowHolding(const Snapshot& s, const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (s.Row(row).find(text) != std::string::npos) return row;
  return 0;
}

void ExpectScreenAsFound(const Snapshot& end) {
  EXPECT_EQ(end.reason, "exit");
  EXPECT_EQ(std::vector<int>(end.cursor, end.cursor + 4), (std::vector<int>{1, 1, 6, 7}));
  for (int cell = 0; cell < 2000; ++cell) {
    ASSERT_EQ(end.chars[cell], ' ') << cell;
    ASSERT_EQ(end.attrs[cell], 0x07) << cell;
  }
  EXPECT_EQ(end.dac, StartPalette());
}

class PackviewTest : public ::testing::Test {
 protected:
  // ALPHA, BRAVO and CHARLIE, each a line of art in its own colours.
  void ThreeFiles() const {
    Write(drive_.Path(), "ALPHA.KRV",
          ArtFile("\x1B[0;1;32mAlpha\x1B[0m art\r\n", "First Of Three", "Korvane", "Vesper"));
    Write(drive_.Path(), "BRAVO.KRV",
          ArtFile("\x1B[1;33mBravo\x1B[0;36m art\r\n", "Second Of Three", "Guests", "Marrow"));
    Write(drive_.Path(), "CHARLIE.KRV", ArtFile("\x1B[0mCharlie art\r\n", "Third Of Three"));
  }
  ViewerRun Run(const std::string& keys, const std::vector<std::string>& env = {}) const {
    return RunViewer(drive_.Path(), keys, env);
  }
  TempDir drive_;
};

TEST_F(PackviewTest, TitlePickerPlaybackPromptAndBackThenEscPutsTheScreenBack) {
  ThreeFiles();
  const ViewerRun run = Run("Down Enter Space Esc");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  ASSERT_EQ(run.s.size(), 5u);

  const Snapshot& title = run.s[0];
  EXPECT_EQ(title.timeMs, Ms(TitleTicks)) << "faded out and in before the first key";
  EXPECT_EQ(title.dac, StartPalette()) << "the palette back to its start values";
  ExpectTitleOverBlanks(title, 0x07);
  EXPECT_EQ(PageOf(title).names,
            (std::vector<std::string>{"ALPHA.KRV", "BRAVO.KRV", "CHARLIE.KRV"}));
  EXPECT_EQ(PageOf(title).highlighted, 11);
  EXPECT_EQ(title.AttrAt(4, 12), Entry);
  EXPECT_EQ(Cells(title, 17, 29, 34), ": ANSi");
  EXPECT_EQ(PanelOf(title), (std::vector<std::string>{"First Of Three", "Korvane", "Vesper"}));
  EXPECT_EQ(Cells(title, 21, 31, 40), "1996 04/12");
  EXPECT_EQ(title.AttrAt(31, 18), 0x7F);
  EXPECT_EQ(std::vector<int>(title.cursor, title.cursor + 2), (std::vector<int>{1, 25}));
  EXPECT_EQ(title.cursor[2] & 0x20, 0x20) << "hidden while the picker runs";

  EXPECT_EQ(PageOf(run.s[1]).highlighted, 12);
  EXPECT_EQ(PanelOf(run.s[1]), (std::vector<std::string>{"Second Of Three", "Guests", "Marrow"}));

  // The art scrolled up by its line end and the prompt's two; the prompt in
  // the colour the art left.
  const Snapshot& played = run.s[2];
  EXPECT_EQ(played.timeMs, Ms(TitleTicks)) << "playback takes no time of its own";
  EXPECT_EQ(played.Row(22), "Bravo art");
  EXPECT_EQ(played.AttrAt(1, 22), 0x0E);
  EXPECT_EQ(played.AttrAt(7, 22), 0x03);
  EXPECT_EQ(played.Row(24), Prompt);
  EXPECT_EQ(played.AttrAt(1, 24), 0x03);
  for (int row : {1, 21, 23, 25}) EXPECT_EQ(played.Row(row), "") << row;
  EXPECT_EQ(std::vector<int>(played.cursor, played.cursor + 4), (std::vector<int>{1, 25, 6, 7}));

  // Every row scrolled away, in blanks of the prompt's colour.
  const Snapshot& again = run.s[3];
  EXPECT_EQ(again.timeMs, Ms(2 * TitleTicks));
  EXPECT_EQ(again.dac, StartPalette());
  ExpectTitleOverBlanks(again, 0x03);
  EXPECT_EQ(PageOf(again).highlighted, 11) << "a new pick starts at the first entry";
  EXPECT_EQ(PanelOf(again)[0], "First Of Three");

  EXPECT_EQ(run.s[4].exitCode, 0);
  ExpectScreenAsFound(run.s[4]);
}

TEST_F(PackviewTest, EveryWayThePickerEndsWithoutAChoiceEndsTheRunWithCode0) {
  const int copy = ScreenBytes, node = sizeof(EntryNode);
  struct Case {
    const char* what;
    bool files;
    const char* keys;
    std::string memory;  // KRV_FREE_MEMORY
    std::size_t snapshots;
    bool restored;  // or the last title screen stays
    std::uint64_t pauseMs = 0;
  };
  const Case cases[] = {
      {"Esc", true, "Esc", "", 2, true},
      {"the right button, after the toolkit's pause for it", true, "mouse:right", "", 2, true, 200},
      {"no file to list, after a key", false, "F1", "", 2, true},
      {"no memory for the list", true, "", std::to_string(2 * copy + node), 1, true},
      {"no memory for the picker's copy", true, "", std::to_string(copy), 1, true},
      {"no memory for slot 2 either", true, "", std::to_string(copy - 1), 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir drive;
    if (c.files) Write(drive.Path(), "ALPHA.KRV", ArtFile("art\r\n", "Alone"));
    Write(drive.Path(), "README.TXT", "not listed");
    std::vector<std::string> env;
    if (!c.memory.empty()) env.push_back("KRV_FREE_MEMORY=" + c.memory);
    const ViewerRun run = RunViewer(drive.Path(), c.keys, env);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.s.size(), c.snapshots);
    const Snapshot& end = run.s.back();
    EXPECT_EQ(end.timeMs, Ms(TitleTicks) + c.pauseMs);
    if (c.restored) {
      ExpectScreenAsFound(end);
    } else {
      ExpectTitleOver(end,
                      [](int, int) { return std::pair<std::uint8_t, std::uint8_t>(' ', 0x07); });
      EXPECT_EQ(std::vector<int>(end.cursor, end.cursor + 4), (std::vector<int>{1, 25, 6, 7}))
          << "where the title screen left it";
    }
  }
}

TEST_F(PackviewTest, HundredsOfFilesPlayOneAfterAnotherWithNothingLeftBehind) {
  ThreeFiles();
  // Room for slot 2, the picker's copy and its entries, and not a byte more.
  const std::string memory = std::to_string(2 * ScreenBytes + 4 * sizeof(EntryNode));
  constexpr int Plays = 300;
  const std::string art[] = {"Alpha art", "Bravo art", "Charlie art"};
  std::string keys;
  for (int i = 0; i < Plays; ++i) {
    for (int down = 0; down < i % 3; ++down) keys += "Down ";
    keys += "Enter Space ";
  }
  const ViewerRun run = Run(keys + "Esc", {"KRV_FREE_MEMORY=" + memory});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::size_t at = 0;
  for (int i = 0; i < Plays; ++i) {
    SCOPED_TRACE("play " + std::to_string(i + 1));
    ASSERT_LT(at + i % 3 + 1, run.s.size());
    const Snapshot& picked = run.s[at + i % 3];
    ASSERT_EQ(PageOf(picked).highlighted, 11 + i % 3);
    ASSERT_EQ(picked.timeMs, Ms((i + 1) * TitleTicks));
    const Snapshot& played = run.s[at + i % 3 + 1];
    ASSERT_EQ(played.Row(22), art[i % 3]);
    ASSERT_EQ(played.Row(24), Prompt);
    at += i % 3 + 2;
  }
  ASSERT_EQ(run.s.size(), at + 2);
  EXPECT_EQ(PageOf(run.s[at]).highlighted, 11) << "the title and the picker once more";
  ExpectScreenAsFound(run.s.back());
}

// Empty files F00000.KRV to F{count - 1}.KRV, numbered in five digits.
void NumberedFiles(const std::string& drive, int count) {
  char name[24];
  for (int i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, "F%05d.KRV", i);
    const int fd = ::open((drive + "/" + name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0) << name;
    ::close(fd);
  }
}

std::vector<std::string> NumberedNames(int first, int last) {
  std::vector<std::string> names;
  char name[24];
  for (int i = first; i <= last; ++i) {
    std::snprintf(name, sizeof name, "F%05d.KRV", i);
    names.push_back(name);
  }
  return names;
}

// However many files match, the list holds the first 32,767: the entry
// numbers fit the picker's signed 16-bit counters, the last page ends with
// the last of them, and every page, format switch and play works there. A
// budget with room for exactly one listing holds for 30 plays, so every
// reading gives back all it took. Each count is a directory of its own, so
// that the counts run side by side.
class PackviewManyFiles : public ::testing::TestWithParam<int> {};

TEST_P(PackviewManyFiles, TheListStopsAt32767EntriesAndEveryCountStaysInRange) {
  constexpr int MostListed = 32'767;
  constexpr int Cycles = 30;
  const int node = sizeof(EntryNode);
  // Room for slot 2, the picker's copy and one node more than the list
  // takes, as the reading checks before each match.
  const std::string memory = std::to_string(2 * ScreenBytes + (MostListed + 1) * node);
  // End, a Down that goes nowhere, 19 Ups to a page ending at F32757 (entry
  // 32,758), PgDn past the list's end, the long format, then a play of the
  // highlighted file; then again from End to the last file until 30 plays.
  std::string keys = "End Down ";
  for (int i = 0; i < 19; ++i) keys += "Up ";
  keys += "PgDn Space Enter Space ";
  for (int i = 1; i < Cycles; ++i) keys += "End Enter Space ";
  keys += "Esc";
  // The files that play hold their own name as art.
  TempDir drive;
  NumberedFiles(drive.Path(), GetParam());
  for (const char* name : {"F00000", "F32758", "F32766"})
    Write(drive.Path(), std::string(name) + ".KRV", ArtFile(std::string(name) + " art\r\n", name));
  const ViewerRun run = RunViewer(drive.Path(), keys, {"KRV_FREE_MEMORY=" + memory});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 25u + 3 * (Cycles - 1) + 2) << "no play cut short";

  EXPECT_EQ(PageOf(run.s[0]).names, NumberedNames(0, 10));
  EXPECT_EQ(PageOf(run.s[0]).highlighted, 11);
  for (const int at : {1, 2}) {
    EXPECT_EQ(PageOf(run.s[at]).names, NumberedNames(32'756, 32'766)) << "End, then Down: " << at;
    EXPECT_EQ(PageOf(run.s[at]).highlighted, 21) << at;
  }
  EXPECT_EQ(PageOf(run.s[21]).names, NumberedNames(32'747, 32'757)) << "19 Ups";
  EXPECT_EQ(PageOf(run.s[21]).highlighted, 11);
  EXPECT_EQ(PageOf(run.s[22]).names, NumberedNames(32'756, 32'766))
      << "PgDn, the page ending with the list";
  EXPECT_EQ(PageOf(run.s[22]).highlighted, 13);
  const Snapshot& longFormat = run.s[23];
  EXPECT_EQ(longFormat.CharAt(56, 10), 0xBF) << "the long box's corner";
  EXPECT_EQ(PageOf(longFormat).names, NumberedNames(32'756, 32'766));
  EXPECT_EQ(PageOf(longFormat).highlighted, 13);
  EXPECT_EQ(run.s[24].Row(22), "F32758 art") << "the highlighted file plays";
  for (int cycle = 1; cycle < Cycles; ++cycle) {
    SCOPED_TRACE("play " + std::to_string(cycle + 1));
    const std::size_t at = 24 + 3 * cycle;
    ASSERT_EQ(PageOf(run.s[at - 1]).highlighted, 21);
    ASSERT_EQ(run.s[at].Row(22), "F32766 art");
    ASSERT_EQ(run.s[at].Row(24), Prompt);
  }
  EXPECT_EQ(PageOf(run.s[run.s.size() - 2]).names, NumberedNames(0, 10)) << "the picker once more";
  ExpectScreenAsFound(run.s.back());
}

INSTANTIATE_TEST_SUITE_P(Counts, PackviewManyFiles,
                         ::testing::Values(32'767, 32'768, 65'536, 70'000),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "Files";
                         });

TEST_F(PackviewTest, AKeyWithoutACharacterAtThePromptLeavesItsScanCodeToThePicker) {
  ThreeFiles();
  struct Case {
    const char* what;
    const char* key;
    bool longFormat;
  };
  const Case cases[] = {
      // Down's scan code 0x50 is "P" to the picker, which ignores it.
      {"an arrow", "Down", false},
      // Alt+D's scan code 0x20 is the space bar's character: the format switch.
      {"Alt+D", "key:00:20", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ViewerRun run = Run(std::string("Enter ") + c.key + " Down Enter Space Esc");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.s.size(), 7u);
    EXPECT_EQ(run.s[1].Row(24), Prompt);
    // The scan code is the picker's first key, read at once: done by the
    // time the next key is asked for.
    for (const std::size_t at : {2, 3}) {
      const Snapshot& next = run.s[at];
      EXPECT_EQ(next.CharAt(17, 10) == 0xBF, !c.longFormat) << "the short box's corner: " << at;
      EXPECT_EQ(next.CharAt(56, 10) == 0xBF, c.longFormat) << "the long box's corner: " << at;
    }
    EXPECT_EQ(run.s[3].AttrAt(3, 12), Highlight) << "then Down";
    EXPECT_EQ(run.s[4].Row(22), "Bravo art");

    // With Esc next, the list in its format shows before the Esc ends it.
    const ViewerRun escaped = Run(std::string("Enter ") + c.key + " Esc");
    ASSERT_EQ(escaped.exitCode, 0) << escaped.errors;
    ASSERT_EQ(escaped.s.size(), 4u);
    EXPECT_EQ(escaped.s[2].CharAt(56, 10) == 0xBF, c.longFormat) << "the long box's corner at Esc";
    ExpectScreenAsFound(escaped.s[3]);
  }
}

// Eight files of April 1996: after Space the highlighted entry on row 17
// runs through column 29, where the short format's panel has its "Type"
// label's colon.
TEST_F(PackviewTest, ThePanelsColonComesBackOnlyWhereNoListEntryStands) {
  struct tm april {};
  april.tm_year = 96;
  april.tm_mon = 3;
  april.tm_mday = 12;
  april.tm_hour = 12;
  const std::time_t stamp = ::timegm(&april);
  for (const char* name : {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"}) {
    const std::string path = drive_.Path() + "/" + name + ".KRV";
    Write(drive_.Path(), std::string(name) + ".KRV", ArtFile("art\r\n", name));
    const struct timeval times[2] = {{stamp, 0}, {stamp, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
  }
  const ViewerRun run = Run("Down Down Down Down Down Down Space Space Space Esc");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 11u);
  const Snapshot& shortFormat = run.s[6];
  EXPECT_EQ(PageOf(shortFormat).highlighted, 17);
  EXPECT_EQ(shortFormat.CharAt(29, 17), ':');
  EXPECT_EQ(shortFormat.AttrAt(29, 17), 0x78);
  // Column 29 holds the second letter of the month, in the entry's colours;
  // the panel's values still start in column 30.
  for (const std::size_t at : {7, 9}) {
    const Snapshot& longFormat = run.s[at];
    ASSERT_EQ(longFormat.CharAt(56, 10), 0xBF) << "the long box's corner: " << at;
    EXPECT_EQ(Cells(longFormat, 16, 28, 30), "Apr") << at;
    EXPECT_EQ(Cells(longFormat, 17, 28, 29), "Ap") << at;
    EXPECT_EQ(longFormat.AttrAt(28, 17), Highlight) << at;
    EXPECT_EQ(longFormat.AttrAt(29, 17), Highlight) << at;
  }
  EXPECT_EQ(run.s[8].CharAt(29, 17), ':') << "back in the short format";
  EXPECT_EQ(run.s[8].AttrAt(29, 17), 0x78);
}

TEST_F(PackviewTest, AnEscapeSequenceLeftOpenAtAFilesEndGoesOnInTheNext) {
  Write(drive_.Path(), "ALPHA.KRV", ArtFile("\x1B[0;32mAlpha\r\n\x1B[1;3", "Open At The End"));
  Write(drive_.Path(), "BRAVO.KRV", ArtFile("1mX\x1B[0m\r\n", "Closes It"));
  const ViewerRun run = Run("Enter Space Down Enter Space Esc");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 7u);
  EXPECT_EQ(run.s[1].Row(24), Prompt);
  EXPECT_EQ(run.s[1].AttrAt(1, 24), 0x02) << "the prompt between them changes nothing";
  const Snapshot& played = run.s[4];
  EXPECT_EQ(played.Row(22), "X") << "ESC[1;3 and 1m made one sequence";
  EXPECT_EQ(played.AttrAt(1, 22), 0x0C) << "bold red";
  ExpectScreenAsFound(run.s.back());
}

TEST_F(PackviewTest, AnArtFileThatLeavesTheCursorHighKeepsWhatLiesBelowItUnderTheTitle) {
  // 24 rows of text, then the cursor to row 10: the prompt goes on rows 11
  // and 12, and the title's line feeds scroll away rows 1 to 12.
  std::string art = "\x1B[2J";
  for (int row = 1; row <= 24; ++row)
    art += "row " + std::to_string(100 + row) + std::string(72, '.') + "\r\n";
  Write(drive_.Path(), "HIGH.KRV", ArtFile(art + "\x1B[10;1H", "Cursor Up High"));
  const ViewerRun run = Run("Enter Space Esc");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 4u);
  EXPECT_EQ(Cells(run.s[1], 11, 1, 23), Prompt) << "over the row the cursor was on";
  EXPECT_EQ(std::vector<int>(run.s[1].cursor, run.s[1].cursor + 2), (std::vector<int>{1, 12}));

  // What was on row r + 12 shows on row r wherever the title writes nothing.
  ExpectTitleOver(run.s[2], [](int column, int row) {
    const std::string line = "row " + std::to_string(100 + row + 12) + std::string(72, '.');
    const bool art = row + 12 <= 24 && column <= static_cast<int>(line.size());
    return std::pair<std::uint8_t, std::uint8_t>(art ? line[column - 1] : ' ', 0x07);
  });
  EXPECT_EQ(run.s[2].Row(7), "row 119" + std::string(72, '.'));
}

TEST_F(PackviewTest, AFileGoneBetweenListingAndChoosingEndsTheRunWithError2) {
  ThreeFiles();
  TempDir snaps;
  KeyPipe keys;
  ProgramRun program(Packview,
                     {"KRV_FRONTEND=headless", keys.Setting(), "KRV_SNAPSHOTS=" + snaps.Path()},
                     drive_.Path());
  ASSERT_TRUE(keys.Send("Down"));
  ASSERT_TRUE(WaitForFile(snaps.Path() + "/0001.txt")) << "listed, and Down taken";
  fs::remove(drive_.Path() + "/BRAVO.KRV");
  ASSERT_TRUE(keys.Send("Enter"));
  keys.Close();
  EXPECT_EQ(program.Wait(), 2);
  EXPECT_NE(program.Errors().find("Runtime error 002 at "), std::string::npos) << program.Errors();

  const std::vector<Snapshot> s = ReadSnapshots(snaps.Path());
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(PageOf(s[0]).names,
            (std::vector<std::string>{"ALPHA.KRV", "BRAVO.KRV", "CHARLIE.KRV"}));
  const Snapshot& end = s.back();
  EXPECT_EQ(end.exitCode, 2);
  const int row = RowHolding(end, "Runtime error 002 at ");
  ASSERT_NE(row, 0);
  for (int other = 1; other <= 25; ++other) {
    if (other == row) continue;
    EXPECT_EQ(end.Row(other), "") << "scrolled clear for playback, nothing put back: " << other;
  }
}

TEST(PackviewDemo, EveryFileOfTheDemoPackPlaysAndEscLeaves) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(Demo))
    if (entry.path().extension() == ".KRV") names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  ASSERT_GE(names.size(), 8u);
  ASSERT_LE(names.size(), 11u) << "one page of the list";

  std::string keys;
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (std::size_t down = 0; down < i; ++down) keys += "Down ";
    keys += "Enter Space ";
  }
  const ViewerRun run = RunViewer(Demo, keys + "Esc");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  std::size_t at = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    ASSERT_LT(at + i + 1, run.s.size());
    const Snapshot& picked = run.s[at + i];
    EXPECT_EQ(PageOf(picked).names, names);
    EXPECT_EQ(PageOf(picked).highlighted, 11 + static_cast<int>(i));
    const std::string file = ReadFileBytes((Demo / names[i]).string());
    const std::string record = file.substr(file.size() - 128);
    const std::string shown = Cells(picked, 18, 31, 64);
    const std::string expected =
        record.starts_with("SAUCE") ? record.substr(7, 34) : std::string(34, ' ');
    EXPECT_EQ(shown, expected) << "the title's first 34 characters, or blanks without a record";
    const Snapshot& played = run.s[at + i + 1];
    const int prompt = RowHolding(played, Prompt);
    EXPECT_NE(prompt, 0);
    EXPECT_EQ(played.AttrAt(1, prompt), 0x07) << "every piece ends in plain colours";
    at += i + 2;
  }
  ExpectScreenAsFound(run.s.back());
}

}  // namespace
