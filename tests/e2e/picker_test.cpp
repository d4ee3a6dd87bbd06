// The picker end to end: the probe calls PickFile in small real directories
// under the headless front-end, and the snapshots show each key's effect.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "packview/picker/picker_state.h"
#include "tests/support/program_run.h"
#include "tests/support/snapshot_reader.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

namespace fs = std::filesystem;

// PICKER_PROBE is a macro that the build has to define as a string with the path of the probe
// program.
const std::string Probe = PICKER_PROBE;

constexpr std::uint8_t Highlight = 0x30;  // black on cyan, both configurations
// An entry on the viewer's list rows that is not highlighted. In the tests with the defaults,
// files show 0x0F instead.
constexpr std::uint8_t ViewerEntry = 0x7F;
// 80 columns by 25 rows at two bytes a cell, 4000 bytes. The memory tests add node sizes to it, so
// a budget is exact to the byte.
constexpr int ScreenCopy = 4000;
// Taken from the picker's own struct, so the memory budgets follow when EntryNode changes size.
constexpr int Node = sizeof(EntryNode);

// Snapshot i shows the screen as key i+1 is taken, before that key has had its effect, and the
// last one shows the screen at exit. A script of four keys that are all read therefore gives five
// snapshots, and s[0] is the first listing. The exit code stays -1 when a run could not be set up,
// so the tests' check for 0 fails then.
struct PickerRun {
  int exitCode = -1;
  std::string errors;
  std::vector<Snapshot> s;

  // What the probe wrote after PickFile returned.
  std::string Result() const { return s.empty() ? "" : s.back().Row(25); }
};

// Both ends are inclusive and count from 1, and blanks are kept: columns 23 to 29 give seven
// characters. The bytes are the screen's own character codes, so box lines are compared with
// escapes such as \xC4.
std::string Cells(const Snapshot& s, int row, int from, int to) {
  std::string text;
  for (int column = from; column <= to; ++column)
    text.push_back(static_cast<char>(s.CharAt(column, row)));
  return text;
}

// On a text of blanks alone find_last_not_of returns npos, and npos + 1 wraps to 0, so the result
// is empty.
std::string Trimmed(std::string text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

// The probe's backdrop before PickFile: its line, shaded rows and the
// panel's labels and value fields.
void ExpectBackdrop(const Snapshot& s) {
  EXPECT_EQ(s.Row(1), "picker probe");
  for (int row = 2; row <= 24; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const bool label = row >= 17 && row <= 22 && column >= 23 && column <= 64;
      // Rows 17-22 hold the six labels in columns 23-29 and their 35-column value fields in
      // columns 30-64. Here just the attribute is compared, and the text of one label is checked
      // after the loop.
      if (label) {
        // ASSERT leaves this helper at the first wrong cell, which spares up to 1840 messages when
        // the whole screen is wrong. It returns from the helper alone: the calling test goes on.
        ASSERT_EQ(s.AttrAt(column, row), 0x78) << column << "," << row;
      } else {
        ASSERT_EQ(s.CharAt(column, row), 0xB0) << column << "," << row;
        ASSERT_EQ(s.AttrAt(column, row), 0x01) << column << "," << row;
      }
    }
  }
  EXPECT_EQ(Cells(s, 17, 23, 29), "Type  :");
  // Column, row, then the first and last line of the cursor's shape. NewLine left it at column 1
  // of row 2, and the probe's later write of the result on row 25 is expected not to move it.
  EXPECT_EQ(std::vector<int>(s.cursor, s.cursor + 4), (std::vector<int>{1, 2, 6, 7}))
      << "the cursor where the probe left it, shown again";
}

// A SAUCE record whose title names the file.
std::string WithRecord(const std::string& title) {
  // The 0x1A byte is the DOS end-of-file mark that stands before a SAUCE record. With the 128
  // bytes of the record the file is 3 + 1 + 128 = 132 bytes long, the size the long format test
  // expects to read.
  return "art\x1A" + SauceRecordBytes({title, "", "", "19960321", 1, 1, {}}, 0);
}

// Each test gets a fresh fixture and so an empty drive. A test first fills the drive and then
// calls Run, which may be done several times over the same files with different settings or keys.
class PickerEndToEnd : public ::testing::Test {
 protected:
  // The path uses forward slashes and is relative to the root of drive C:. Tests name files such
  // as ART/PACK/X.KRV without making the directories first, so they rely on WriteFileBytes to make
  // them.
  void File(const std::string& path, const std::string& bytes = "") const {
    WriteFileBytes(drive_.Path() + "/" + path, bytes);
  }
  void Directory(const std::string& path) const {
    fs::create_directories(drive_.Path() + "/" + path);
  }
  // Files NAME01.KRV, NAME02.KRV, ... up to count.
  void Files(const std::string& name, int count) const {
    // The leading zero makes the order by name the same as the order by number up to 99. Names
    // builds the same strings for the expected lists, so the two have to change together.
    for (int i = 1; i <= count; ++i) File(name + (i < 10 ? "0" : "") + std::to_string(i) + ".KRV");
  }

  // The probe run through a script, so that it gets its arguments.
  PickerRun Run(const std::vector<std::string>& args, const std::string& keys,
                const std::vector<std::string>& env = {}) const {
    // The launch is declared before the program so that it is destroyed after it: its temporary
    // directory holds the script being run and the snapshots that Finish reads.
    const Launch launch(args, "KRV_KEYS=" + keys, env);
    ProgramRun program(launch.script, launch.environment, drive_.Path());
    return launch.Finish(program);
  }

  // As Run, with the keys through a pipe: change runs once the program has
  // taken its first token, before the later keys are given.
  template <typename Change>
  PickerRun RunChanging(const std::vector<std::string>& args, const std::string& firstKey,
                        Change change, const std::string& laterKeys) const {
    TempDir pipeDir;
    const std::string pipe = pipeDir.Path() + "/keys";
    // An empty PickerRun has exit code -1, so a failure to set up the pipe shows up as a failed
    // check in the test.
    if (::mkfifo(pipe.c_str(), 0600) != 0) return {};
    const Launch launch(args, "KRV_KEYS_FILE=" + pipe, {});
    ProgramRun program(launch.script, launch.environment, drive_.Path());
    // Opening a pipe for writing blocks until a reader has it open. The program must therefore be
    // started before this line, and once it returns the program is reading its keys from the pipe.
    const int writer = ::open(pipe.c_str(), O_WRONLY);
    const std::string first = firstKey + "\n";
    if (::write(writer, first.data(), first.size()) != static_cast<ssize_t>(first.size()))
      return {};
    // The time limit keeps a program that ended early, or never took the key, from holding the
    // test up for good. After it the run goes on, and the checks on the result report what went
    // wrong.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(launch.snaps + "/0001.txt") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The program has no further key yet and waits in the pipe, so the change falls after the
    // listing was read and before the next key acts on it.
    change();
    const std::string later = laterKeys + "\n";
    if (::write(writer, later.data(), later.size()) != static_cast<ssize_t>(later.size()))
      return {};
    ::close(writer);
    return launch.Finish(program);
  }

  // This directory is where the program is started and what it sees as drive C:. Tests also reach
  // into it directly to resize or remove what they made.
  TempDir drive_;

 private:
  // One prepared start of the probe: the constructor writes the script and the environment, the
  // caller starts the program from them, and Finish collects the outcome. Run and RunChanging
  // differ in where the keys come from, which is the one environment entry they pass in.
  struct Launch {
    Launch(const std::vector<std::string>& args, const std::string& keys,
           const std::vector<std::string>& env) {
      script = work.Path() + "/run";
      snaps = work.Path() + "/snaps";
      // With exec the probe takes the place of the shell, so the exit code that Wait returns is
      // the probe's own.
      std::string command = "exec " + Probe;
      // The single quotes keep the shell from expanding *.KRV to the files in the drive's
      // directory and from touching the backslashes in DOS paths. An argument must not hold a
      // single quote itself.
      for (const std::string& arg : args) command += " '" + arg + "'";
      // The stream is a temporary that closes at the end of this statement, so the script is
      // complete on disk before it is made executable and run.
      std::ofstream(script) << "#!/bin/sh\n" << command << "\n";
      fs::permissions(script, fs::perms::owner_all);
      // A fixed time zone keeps file times from depending on the machine the test runs on.
      environment = {"KRV_FRONTEND=headless", "KRV_SNAPSHOTS=" + snaps, keys, "TZ=UTC"};
      // Extra entries come last. The memory tests use them to set KRV_FREE_MEMORY.
      environment.insert(environment.end(), env.begin(), env.end());
    }
    PickerRun Finish(ProgramRun& program) const {
      PickerRun run;
      // Waiting comes first, because the error text and the set of snapshots are complete only
      // once the program has ended. The snapshots are read into memory here, so the result can
      // outlive the temporary directory.
      run.exitCode = program.Wait();
      run.errors = program.Errors();
      run.s = ReadSnapshots(snaps);
      return run;
    }
    TempDir work;  // the script and the snapshots, outside drive C:
    std::string script, snaps;
    std::vector<std::string> environment;
  };
};

// The viewer's one-column box: the names on list rows 11-21 and the row of
// the highlighted entry.
struct ViewerPage {
  std::vector<std::string> names;
  int highlighted = 0;
};

// Names are read from columns 4-15, twelve cells for an eight-plus-three name with its dot, and
// blank rows are left out. The highlight is looked for in column 3, the blank before the name. It
// is given as a screen row, not a place in the list, and stays 0 when no row has it.
ViewerPage PageOf(const Snapshot& s) {
  ViewerPage page;
  for (int row = 11; row <= 21; ++row) {
    const std::string name = Trimmed(Cells(s, row, 4, 15));
    if (!name.empty()) page.names.push_back(name);
    if (s.AttrAt(3, row) == Highlight) page.highlighted = row;
  }
  return page;
}

// Both ends are included: from 2 to 12 gives eleven names, a full page of the viewer's box.
std::vector<std::string> Names(const std::string& prefix, int from, int to) {
  std::vector<std::string> names;
  for (int i = from; i <= to; ++i)
    names.push_back(prefix + (i < 10 ? "0" : "") + std::to_string(i) + ".KRV");
  return names;
}

TEST_F(PickerEndToEnd, TheViewersPickerListsMovesShowsThePanelAndReturnsThePath) {
  File("A.KRV", "plain art");
  File("B.KRV", WithRecord("Second Of Three"));
  File("C.KRV");
  File("NOTES.TXT");
  // The directory's name matches the mask on purpose. Since row 14 is expected to be blank below
  // the three files, this shows that the viewer's values do not list directories.
  Directory("SUB.KRV");
  const PickerRun run = Run({"viewer", "*.KRV"}, "Down Down Down Enter");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 5u);

  const Snapshot& first = run.s[0];
  // The literal is in pieces because a hex escape takes in all hex digits that follow: \xC4
  // directly before C: would swallow the C. The sixteen cells are a corner, one line, the eight
  // characters of the path, five lines and a corner.
  EXPECT_EQ(Cells(first, 10, 2, 17),
            "\xDA\xC4"
            "C:\\*.KRV"
            "\xC4\xC4\xC4\xC4\xC4\xBF");
  // Foreground and background are the same colour, so the frame's characters are on the screen but
  // cannot be seen.
  EXPECT_EQ(first.AttrAt(2, 10), 0x77);
  EXPECT_EQ(Cells(first, 22, 2, 17), "\xC0" + std::string(14, '\xC4') + "\xD9");
  EXPECT_EQ(first.CharAt(18, 11), 0xB0) << "the box ends at column 17";
  EXPECT_EQ(Cells(first, 11, 2, 17), "\xB3 A.KRV        \xB3");
  EXPECT_EQ(first.AttrAt(3, 11), Highlight);
  EXPECT_EQ(first.AttrAt(16, 11), Highlight);
  EXPECT_EQ(Cells(first, 12, 3, 16), " B.KRV        ");
  EXPECT_EQ(first.AttrAt(3, 12), ViewerEntry);
  EXPECT_EQ(Cells(first, 14, 3, 16), std::string(14, ' ')) << "the rest of the list is cleared";
  // Bit 5 in the cursor's first shape line is what switches the cursor off on PC text hardware.
  EXPECT_EQ(first.cursor[2], 0x20) << "the cursor is hidden while the picker runs";
  EXPECT_EQ(Cells(first, 18, 30, 64), std::string(35, ' ')) << "A.KRV has no record";

  EXPECT_EQ(run.s[1].AttrAt(3, 11), ViewerEntry);
  EXPECT_EQ(run.s[1].AttrAt(3, 12), Highlight);
  // Column 30 stays blank in a value field and the text starts at column 31, as the type on row 17
  // shows too.
  EXPECT_EQ(Trimmed(Cells(run.s[1], 18, 31, 64)), "Second Of Three");
  EXPECT_EQ(Cells(run.s[1], 17, 29, 35), ": ANSi ");
  EXPECT_EQ(PageOf(run.s[2]).highlighted, 13);
  // C.KRV is empty and has no record, so the title of B.KRV has to be wiped when the highlight
  // moves on.
  EXPECT_EQ(Cells(run.s[2], 18, 30, 64), std::string(35, ' '));
  EXPECT_EQ(run.s[3].chars, run.s[2].chars) << "Down on the last entry does nothing";
  EXPECT_EQ(run.s[3].attrs, run.s[2].attrs);

  EXPECT_EQ(run.Result(), "code 0 name [C:\\C.KRV]");
  ExpectBackdrop(run.s.back());
}

TEST_F(PickerEndToEnd, AnEmptyFirstListingSaysSoWaitsForAKeyAndGivesCode3) {
  File("README.TXT");
  // F1 has no effect in a listing with entries, yet here it has to end the wait. The two snapshots
  // are the message as F1 is taken and the screen at exit.
  const PickerRun run = Run({"viewer", "*.KRV"}, "F1");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 2u);
  EXPECT_EQ(Cells(run.s[0], 11, 2, 36), "\xB3 No files found.... press any key\xB0")
      << "over \"No files ... \", running past the box";
  EXPECT_EQ(run.s[0].AttrAt(3, 11), 0x7F);
  EXPECT_EQ(run.s[0].AttrAt(35, 11), 0x7F);
  EXPECT_EQ(run.Result(), "code 3 name []");
  ExpectBackdrop(run.s.back());
}

TEST_F(PickerEndToEnd, EscAndTheRightButtonCancelOnlyWhenEscapeIsAllowed) {
  File("A.KRV");
  struct Case {
    const char* allowed;
    const char* keys;
    const char* result;
  };
  // The setting comes after the viewer's values and so overrides them. In the last case both ways
  // to cancel are ignored and Enter still finds A.KRV highlighted.
  const Case cases[] = {
      {"EscapeAllowed=1", "Esc", "code 1 name []"},
      {"EscapeAllowed=1", "mouse:right", "code 1 name []"},
      {"EscapeAllowed=0", "Esc mouse:right Enter", "code 0 name [C:\\A.KRV]"},
  };
  for (const Case& c : cases) {
    const PickerRun run = Run({"viewer", "*.KRV", c.allowed}, c.keys);
    ASSERT_EQ(run.exitCode, 0) << c.keys << run.errors;
    EXPECT_EQ(run.Result(), c.result) << c.keys;
    ExpectBackdrop(run.s.back());
  }
}

TEST_F(PickerEndToEnd, TwelveFilesScrollByARowAndPageUpGoesBackToTheStart) {
  Files("F", 12);
  std::string keys;
  for (int i = 0; i < 11; ++i) keys += "Down ";
  const PickerRun run = Run({"viewer", "*.KRV"}, keys + "PgUp Esc");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 14u);
  // Ten times Down puts the highlight on the eleventh entry, row 11 + 10 = 21, the bottom of the
  // box. The eleventh Down moves the page by one and leaves the highlight on row 21. Page Up takes
  // it from entry 12 back by a page of 11 to entry 1.
  EXPECT_EQ(PageOf(run.s[10]).names, Names("F", 1, 11));
  EXPECT_EQ(PageOf(run.s[10]).highlighted, 21);
  EXPECT_EQ(PageOf(run.s[11]).names, Names("F", 2, 12));
  EXPECT_EQ(PageOf(run.s[11]).highlighted, 21);
  EXPECT_EQ(PageOf(run.s[12]).names, Names("F", 1, 11));
  EXPECT_EQ(PageOf(run.s[12]).highlighted, 11);
}

TEST_F(PickerEndToEnd, ThirtyFilesPageDownToTheEndAndEndAndHomeJump) {
  Files("F", 30);
  const PickerRun run =
      Run({"viewer", "*.KRV"}, "Down Down Down Down PgDn PgDn PgDn Home End Home Esc");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 12u);
  struct Step {
    int snapshot, first, last, highlighted;
  };
  // Entries count from 1. The second Page Down moves the highlight from 16 to 27, but the page
  // cannot start at 23: the last full page of 30 entries starts at 30 - 11 + 1 = 20. Entry 27 is
  // then on row 11 + 27 - 20 = 18.
  const Step steps[] = {
      {4, 1, 11, 5},    // Down four times
      {5, 12, 22, 16},  // Page Down: a page on, the highlight with it
      {6, 20, 30, 27},  // the page stops at the list's end
      {7, 20, 30, 30},  // the end on the page: to the last entry
      {8, 1, 11, 1},    // Home
      {9, 20, 30, 30},  // End
      {10, 1, 11, 1},   // Home
  };
  for (const Step& step : steps) {
    const ViewerPage page = PageOf(run.s[step.snapshot]);
    EXPECT_EQ(page.names, Names("F", step.first, step.last)) << step.snapshot;
    EXPECT_EQ(page.highlighted, 11 + step.highlighted - step.first) << step.snapshot;
  }
}

TEST_F(PickerEndToEnd, SpaceSwitchesTheViewersBoxToTheLongFormatAndBack) {
  File("A.KRV");
  File("B.KRV", WithRecord("Long Format"));
  const PickerRun run = Run({"viewer", "*.KRV"}, "Down Space Space Esc");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const Snapshot& wide = run.s[2];
  EXPECT_EQ(wide.CharAt(2, 10), 0xDA);
  EXPECT_EQ(wide.CharAt(56, 10), 0xBF);
  EXPECT_EQ(wide.CharAt(57, 10), 0xB0) << "the backdrop beside the box";
  EXPECT_EQ(wide.CharAt(17, 12), ' ') << "the short box's edge is gone";
  // Twelve columns for the name and eight for the size, which is set to the right.
  EXPECT_EQ(Cells(wide, 12, 4, 23), "B.KRV            132");
  EXPECT_EQ(wide.AttrAt(3, 12), Highlight);
  EXPECT_EQ(wide.AttrAt(55, 12), Highlight);
  EXPECT_EQ(Trimmed(Cells(wide, 18, 31, 64)), "Long Format") << "the panel over the list rows";

  const Snapshot& narrow = run.s[3];
  // The short box is drawn again in its old place, and the cells that the wide box had covered
  // show the backdrop once more.
  EXPECT_EQ(narrow.CharAt(17, 12), 0xB3);
  EXPECT_EQ(narrow.CharAt(18, 12), 0xB0);
  EXPECT_EQ(narrow.CharAt(56, 10), 0xB0);
  EXPECT_EQ(narrow.AttrAt(3, 12), Highlight);
}

// The size column is eight wide and a longer size keeps its first eight
// digits; sizes of 2 GiB and more are held at the largest DOS size first.
TEST_F(PickerEndToEnd, TheLongFormatShowsAtMostEightDigitsOfASize) {
  // 5000000000 is held at 2147483647, whose first eight digits are expected. Cutting it to 32 bits
  // instead would give 705032704 and show 70503270, so this case tells the two apart.
  const std::vector<std::pair<std::uintmax_t, std::string>> sizes = {{0, "       0"},
                                                                     {12345678, "12345678"},
                                                                     {123456789, "12345678"},
                                                                     {5000000000, "21474836"}};
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    // The names run from A.KRV to D.KRV, so the list order is the order of the sizes and size i is
    // found on row 11 + i.
    const std::string name = std::string(1, static_cast<char>('A' + i)) + ".KRV";
    File(name);
    fs::resize_file(drive_.Path() + "/" + name, sizes[i].first);  // sparse: no blocks written
  }
  const PickerRun run = Run({"viewer", "*.KRV"}, "Space Esc");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const Snapshot& wide = run.s[1];
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const std::string name = std::string(1, static_cast<char>('A' + i)) + ".KRV";
    EXPECT_EQ(Cells(wide, 11 + static_cast<int>(i), 4, 23),
              name + std::string(12 - name.size(), ' ') + sizes[i].second)
        << sizes[i].first;
  }
}

TEST_F(PickerEndToEnd, FiveColumnsKeepTheHighlightsPageAcrossTheFormatSwitch) {
  Files("N", 48);
  // The defaults: 8 rows, long format first, five columns after Space.
  const PickerRun run = Run({"defaults", "*.KRV"}, "End Up Up Up Space Left Left Home Space Esc");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 11u);
  EXPECT_EQ(Trimmed(Cells(run.s[4], 6, 15, 26)), "N41.KRV") << "End: the last page, 41-48";
  EXPECT_EQ(run.s[4].AttrAt(14, 10), Highlight) << "45 highlighted";

  // The grid's last page starts at 11: 48 entries make ten rows of five, and the last eight begin
  // with the third. Entry 45 has place 34 on it, which is row 6 + 34 / 5 = 12 and column 5 + 4 *
  // 14 = 61.
  const Snapshot& grid = run.s[5];  // columns 4-75, rows 5-14
  EXPECT_EQ(grid.CharAt(4, 5), 0xDA);
  EXPECT_EQ(grid.CharAt(75, 5), 0xBF);
  EXPECT_EQ(Cells(grid, 6, 5, 18), " N11.KRV      ");
  EXPECT_EQ(Cells(grid, 12, 61, 74), " N45.KRV      ");
  EXPECT_EQ(grid.AttrAt(61, 12), Highlight);
  EXPECT_EQ(Cells(grid, 13, 5, 46), " N46.KRV       N47.KRV       N48.KRV      ");
  EXPECT_EQ(Cells(grid, 13, 47, 74), std::string(28, ' '));
  EXPECT_EQ(run.s[7].AttrAt(33, 12), Highlight) << "Left twice: 43";
  EXPECT_EQ(run.s[8].AttrAt(5, 12), Highlight) << "Home: 41, the first of its row";
  EXPECT_EQ(run.s[8].AttrAt(33, 12), 0x0F);

  const Snapshot& back = run.s[9];
  EXPECT_EQ(back.CharAt(4, 5), 0xB0) << "the grid is gone";
  EXPECT_EQ(back.CharAt(13, 5), 0xDA);
  // Entry 41 was chosen in the grid, and back in one column it heads the last page of eight,
  // 41-48, so the highlight is on the first list row.
  EXPECT_EQ(Trimmed(Cells(back, 6, 15, 26)), "N41.KRV");
  EXPECT_EQ(back.AttrAt(14, 6), Highlight);
}

TEST_F(PickerEndToEnd, SeveralColumnsMoveAlongRowsAndPageToTheEnd) {
  Files("N", 48);
  // Five columns of eight rows: a page of 40, cells from column 5 every
  // 14 columns on rows 6-13.
  const PickerRun run = Run({"defaults", "*.KRV", "LongFormat=0"},
                            "Ctrl+End Ctrl+Home End Right Left PgDn PgDn PgUp Ctrl+Home End "
                            "Down Down Down Down Down Down Down Right Esc");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 20u);
  struct Step {
    int snapshot, firstOnPage, highlighted;
  };
  // Page moves go by 40 entries. From 5 Page Down reaches 45, and the page starts at 11 so that
  // the short last row is at the bottom. Page Up from 48 gives 8. Seven times Down from 5 gives
  // 40, the last cell of the first page, and Right to 41 moves the page by one row of five.
  const Step steps[] = {
      {0, 1, 1},   {1, 11, 48},  // Ctrl+End: the last entry's row at the bottom
      {2, 1, 1},                 // Ctrl+Home
      {3, 1, 5},                 // End: the end of the row
      {4, 1, 6},                 // Right: on into the next row
      {5, 1, 5},                 // Left: back
      {6, 11, 45},               // Page Down: a page on, then aligned to the end
      {7, 11, 48},               // Page Down with the end on the page
      {8, 1, 8},                 // Page Up
      {9, 1, 1},   {10, 1, 5},  {17, 1, 40}, {18, 6, 41},  // Right past the page: one row on
  };
  for (const Step& step : steps) {
    const Snapshot& s = run.s[step.snapshot];
    const int place = step.highlighted - step.firstOnPage;
    EXPECT_EQ(Trimmed(Cells(s, 6, 6, 17)), Names("N", step.firstOnPage, step.firstOnPage)[0])
        << step.snapshot;
    // The place counts from 0 along the rows. Entry 41 on a page from 6 has place 35, hence column
    // 5 and row 13.
    EXPECT_EQ(s.AttrAt(5 + place % 5 * 14, 6 + place / 5), Highlight) << step.snapshot;
  }
  EXPECT_EQ(Cells(run.s[1], 13, 47, 74), std::string(28, ' '))
      << "the short last row is blank beyond 48";
}

TEST_F(PickerEndToEnd, DirectoriesAreEnteredAndLeftThroughDotDot) {
  File("ART/PACK/X.KRV");
  File("ART/PACK/Y.KRV");
  File("ART/A.KRV");
  Directory("ART/EMPTY");
  // The defaults' long box: columns 13-67, names from column 15 on rows 6-13.
  const auto listed = [](const Snapshot& s) {
    std::vector<std::string> names;
    for (int row = 6; row <= 13; ++row)
      if (const std::string name = Trimmed(Cells(s, row, 15, 26)); !name.empty())
        names.push_back(name);
    return names;
  };
  const PickerRun run =
      Run({"defaults", "C:\\ART\\PACK\\*.KRV"}, "Enter Down Down Enter Down Enter");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 7u);
  EXPECT_EQ(listed(run.s[0]), (std::vector<std::string>{"..", "X.KRV", "Y.KRV"}));
  EXPECT_EQ(Cells(run.s[0], 6, 27, 34), "   <DIR>");
  EXPECT_EQ(run.s[0].AttrAt(15, 6), Highlight);
  EXPECT_EQ(run.s[0].AttrAt(15, 7), 0x0F);
  EXPECT_EQ(Cells(run.s[0], 5, 15, 31), "C:\\ART\\PACK\\*.KRV");
  // The parent directory comes first, then the directories, then the files, each group in order of
  // name. Two times Down from ".." therefore reaches PACK.
  EXPECT_EQ(listed(run.s[1]), (std::vector<std::string>{"..", "EMPTY", "PACK", "A.KRV"}));
  // The line character after the shorter path shows that nothing of the longer one is left in the
  // frame.
  EXPECT_EQ(Cells(run.s[1], 5, 15, 27), "C:\\ART\\*.KRV\xC4");
  EXPECT_EQ(run.s[1].AttrAt(15, 7), 0x0E) << "directories in yellow";
  EXPECT_EQ(listed(run.s[4]), (std::vector<std::string>{"..", "X.KRV", "Y.KRV"}));
  EXPECT_EQ(run.Result(), "code 0 name [C:\\ART\\PACK\\X.KRV]");
  ExpectBackdrop(run.s.back());

  // Enter on ".." now ends the picker instead of going up, and the name is the parent directory
  // without the mask.
  const PickerRun up = Run({"defaults", "C:\\ART\\PACK\\*.KRV", "ReturnDirectories=1"}, "Enter");
  EXPECT_EQ(up.Result(), "code 0 name [C:\\ART]");
  const PickerRun down =
      Run({"viewer", "C:\\ART\\*.KRV", "ReturnDirectories=1", "AttributeMask=49"},
          "Down Down Enter");
  EXPECT_EQ(down.Result(), "code 0 name [C:\\ART\\PACK]") << "listed for ReturnDirectories alone";
}

TEST_F(PickerEndToEnd, ADirectoryEnteredThatListsNothingEndsWithCode3WithoutAKey) {
  File("ART/A.KRV");
  Directory("ART/GONE");
  // Every directory below the root lists "..": this one goes away after the
  // listing, so that entering it finds nothing at all.
  const PickerRun run = RunChanging(
      {"defaults", "C:\\ART\\*.KRV", "RestoreOnExit=0"}, "Down",
      [&] { fs::remove(drive_.Path() + "/ART/GONE"); }, "Enter");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 3u) << "no key read after Enter";
  EXPECT_EQ(run.Result(), "code 3 name []");
  const Snapshot& last = run.s.back();
  // The same code 3 as for an empty first listing, but the short text stays and the picker does
  // not ask for a key.
  EXPECT_EQ(Cells(last, 6, 15, 27), "No files ... ") << "the box stays without RestoreOnExit";
  EXPECT_EQ(Cells(last, 5, 15, 32), "C:\\ART\\GONE\\*.KRV\xC4");
  EXPECT_EQ(std::vector<int>(last.cursor, last.cursor + 4), (std::vector<int>{1, 2, 6, 7}))
      << "the cursor comes back all the same";
}

TEST_F(PickerEndToEnd, TheMouseMovesTheHighlightAndItsButtonsChoose) {
  File("A.KRV");
  File("B.KRV");
  File("C.KRV");
  const PickerRun run =
      Run({"viewer", "*.KRV"}, "mouse:0,5 mouse:0,1 mouse:0,-4 mouse:20,0 mouse:0,9 mouse:left");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 7u);
  // A gesture moves the highlight by one row at most, however long it is: 5 and 9 each give one
  // step, and 1 is too small for a step. Sideways movement does nothing in a single column.
  const int rows[] = {11, 12, 12, 11, 11, 12};  // as each gesture is taken
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PageOf(run.s[i]).highlighted, rows[i]) << i;
  EXPECT_EQ(run.Result(), "code 0 name [C:\\B.KRV]");
  EXPECT_EQ(run.s.back().timeMs, 200u) << "the button is taken after its pause";

  Files("G", 7);
  // Five short columns: 1-5 on row 6, 6-7 on row 7, cells from column 5.
  const PickerRun grid =
      Run({"defaults", "G*.KRV", "LongFormat=0"},
          "mouse:4,0 mouse:0,2 mouse:4,0 mouse:-4,0 mouse:-4,0 mouse:3,0 mouse:right");
  ASSERT_EQ(grid.exitCode, 0) << grid.errors;
  struct Cell {
    int column, row;
  };
  // Two units down or four across are enough for a step, three across are not. Right from entry 7
  // stays because there is no eighth, and left from entry 6 stays too: unlike the Left key, the
  // mouse does not go on to the row before.
  const Cell cells[] = {{5, 6}, {19, 6}, {19, 7}, {19, 7}, {5, 7}, {5, 7}, {5, 7}};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(grid.s[i].AttrAt(cells[i].column, cells[i].row), Highlight) << i;
  EXPECT_EQ(grid.Result(), "code 1 name []");
}

TEST_F(PickerEndToEnd, KeysThePickerHasNoUseForChangeNothing) {
  File("A.KRV");
  File("B.KRV");
  const PickerRun run = Run({"viewer", "*.KRV"}, "Down \"q\" \"Q\" F1 F11 key:00:01 Tab Enter");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Snapshot 1 is the screen after Down, the state to be kept. The last snapshot is left out
  // because it shows the screen at exit, when the picker has gone.
  for (std::size_t i = 2; i + 1 < run.s.size(); ++i) {
    EXPECT_EQ(run.s[i].chars, run.s[1].chars) << i;
    EXPECT_EQ(run.s[i].attrs, run.s[1].attrs) << i;
  }
  EXPECT_EQ(run.Result(), "code 0 name [C:\\B.KRV]");
}

TEST_F(PickerEndToEnd, AHeaderAreaLeavesThreeBlankRowsAboveTheDividerAndNoPath) {
  File("A.KRV");
  const PickerRun run = Run({"defaults", "*.KRV", "HeaderArea=1", "BoxTop=5", "BoxStyle=7"}, "Esc");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const Snapshot& s = run.s[0];
  // The line is 53 wide between the corners. The header area puts the divider four rows below the
  // top, on row 9, and the first entry on row 10.
  EXPECT_EQ(Cells(s, 5, 13, 67), "\xC9" + std::string(53, '\xCD') + "\xBB") << "no path line";
  for (int row = 6; row <= 8; ++row) EXPECT_EQ(Cells(s, row, 14, 66), std::string(53, ' ')) << row;
  EXPECT_EQ(Cells(s, 9, 13, 67), "\xCC" + std::string(53, '\xCD') + "\xB9");
  EXPECT_EQ(Trimmed(Cells(s, 10, 15, 26)), "A.KRV");
  EXPECT_EQ(s.CharAt(68, 6), 0xDB) << "style 7 has a shadow";
  EXPECT_EQ(s.AttrAt(68, 6), 0x08);
}

TEST_F(PickerEndToEnd, MemoryShortForTheScreenCopyOrTheFirstReadingGivesCode2) {
  Files("F", 3);
  struct Case {
    int budget;
    std::size_t snapshots;
  };
  // The first budget is one byte short of the screen copy. The second has room for the copy and
  // two nodes, but there are three files. In both the single snapshot is the one at exit, so the
  // Esc that was supplied is not taken.
  for (const Case c : {Case{ScreenCopy - 1, 1}, {ScreenCopy + 2 * Node, 1}}) {
    const PickerRun run =
        Run({"viewer", "*.KRV"}, "Esc", {"KRV_FREE_MEMORY=" + std::to_string(c.budget)});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.s.size(), c.snapshots) << "no key is read";
    EXPECT_EQ(run.Result(), "code 2 name []") << c.budget;
    ExpectBackdrop(run.s.back());
  }
  // Three entries need room for four nodes: the check before each next
  // match comes before the search can say there is none.
  const PickerRun enough =
      Run({"viewer", "*.KRV"}, "Esc", {"KRV_FREE_MEMORY=" + std::to_string(ScreenCopy + 4 * Node)});
  // Code 1 comes from Esc, so the reading succeeded and the picker got as far as waiting for a
  // key.
  EXPECT_EQ(enough.Result(), "code 1 name []");
}

TEST_F(PickerEndToEnd, MemoryShortInADirectoryEnteredLaterKeepsWhatWasRead) {
  Directory("SUB");
  File("X.KRV");
  File("Y.KRV");
  for (const char* name : {"A", "B", "C", "D", "E"}) File(std::string("SUB/") + name + ".KRV");
  const auto listed = [](const Snapshot& s) {
    std::string names;
    // Blank rows at the end add just spaces that are trimmed away, while a gap between two names
    // would leave a double space and fail the comparison.
    for (int row = 6; row <= 13; ++row) names += Trimmed(Cells(s, row, 15, 26)) + " ";
    return Trimmed(names);
  };
  // Room for the screen copy and four nodes: the root's three fit, SUB's
  // ".." and three of its five files.
  const PickerRun run = Run({"defaults", "*.KRV"}, "Enter Enter Down Enter",
                            {"KRV_FREE_MEMORY=" + std::to_string(ScreenCopy + 4 * Node)});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 5u);
  EXPECT_EQ(listed(run.s[0]), "SUB X.KRV Y.KRV");
  // A short first reading ends the picker with code 2, but here the listing is cut after four
  // entries and can still be used: the next Enter leaves it through "..".
  EXPECT_EQ(listed(run.s[1]), ".. A.KRV B.KRV C.KRV");
  // Back in the root, with SUB's nodes given back, the reading is whole
  // again: a short reading leaves nothing behind.
  EXPECT_EQ(listed(run.s[2]), "SUB X.KRV Y.KRV");
  EXPECT_EQ(run.Result(), "code 0 name [C:\\X.KRV]");
  ExpectBackdrop(run.s.back());
}

}  // namespace
