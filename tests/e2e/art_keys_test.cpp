// The viewer's keys in art mode, end to end: scrolling back through a piece
// at the prompt, controlling a playback on the modem line, and cutting the
// title's fades short; the real binary under the headless front-end, with
// virtual time.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/virtual_pc.h"
#include "tests/support/command_run.h"
#include "tests/support/program_run.h"
#include "tests/support/snapshot_reader.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

namespace fs = std::filesystem;

const std::string Packview = PACKVIEW;

constexpr char Prompt[] = "PReSS a KeY To KoNTiNuE";
// The title screen before the list: a fade-out of 128 retraces and a
// fade-in of 64.
constexpr std::uint64_t TitleTicks = 192 * TicksPerRetrace;

struct ViewerRun {
  int exitCode = -1;
  std::string errors;
  std::vector<Snapshot> s;
};

// The viewer on a pack directory holding one file, PIECE.ANS.
ViewerRun RunOnPiece(const std::string& art, const std::string& keys, const char* baud = nullptr) {
  TempDir pack, snaps;
  WriteFileBytes(fs::path(pack.Path()) / "PIECE.ANS", art);
  std::vector<std::string> env = {"KRV_FRONTEND=headless", "KRV_KEYS=" + keys,
                                  "KRV_SNAPSHOTS=" + snaps.Path()};
  if (baud) env.push_back(std::string("KRV_BAUD=") + baud);
  const CommandResult result = RunCommand(Packview, {pack.Path()}, env);
  return {result.code, result.errors, ReadSnapshots(snaps.Path())};
}

std::string NumberedLines(int count) {
  std::string art;
  for (int i = 1; i <= count; ++i) art += "LINE " + std::to_string(i) + "\r\n";
  return art;
}

std::vector<std::string> Rows(const Snapshot& s) {
  std::vector<std::string> rows;
  for (int row = 1; row <= TextRows; ++row) rows.push_back(s.Row(row));
  return rows;
}

std::vector<int> Cursor(const Snapshot& s) { return {s.cursor, s.cursor + 4}; }

// 60 numbered lines on the canvas's rows 1 to 60, the prompt on row 61:
// playback leaves the view on rows 37 to 61, lines 37 to 60 and the
// prompt, which stays there.
constexpr int Lines = 60;
constexpr long Kept = 36;  // the canvas's rows above that view

// The rows the view shows `back` rows above the prompt's screen.
std::vector<std::string> ViewAt(long back) {
  std::vector<std::string> rows;
  for (long line = Kept - back; line < Kept - back + TextRows; ++line)
    rows.push_back(line < Lines ? "LINE " + std::to_string(line + 1) : Prompt);
  return rows;
}

TEST(ScrollBack, HomeShowsThePiecesFirstRowAndEndTheScreenPlaybackLeft) {
  const ViewerRun run = RunOnPiece(NumberedLines(Lines), "Enter Home End Esc Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 6u);
  const Snapshot& left = run.s[1];
  EXPECT_EQ(left.Row(1), "LINE 37");
  EXPECT_EQ(left.Row(24), "LINE 60");
  EXPECT_EQ(left.Row(25), Prompt);
  const Snapshot& home = run.s[2];
  for (int row = 1; row <= TextRows; ++row) EXPECT_EQ(home.Row(row), "LINE " + std::to_string(row));
  EXPECT_TRUE(home.cursor[2] & 0x20) << "no cursor inside the piece";
  const Snapshot& end = run.s[3];
  EXPECT_EQ(end.chars, left.chars);
  EXPECT_EQ(end.attrs, left.attrs);
  EXPECT_EQ(Cursor(end), Cursor(left));
  EXPECT_NE(run.s[4].Row(2), left.Row(2)) << "Esc went on to the title screen";
}

// Each key from wherever the one before left the view; the view stops at
// the piece's first row and at the prompt's screen.
TEST(ScrollBack, EachKeyMovesTheViewFromWhereItStands) {
  const struct {
    const char* key;
    long rowsUp;
  } steps[] = {
      {"Up", 1},
      {"Up", 1},
      {"PgUp", 24},
      {"Down", -1},
      {"PgUp", 24},
      {"Up", 1},
      {"PgDn", -24},
      {"PgDn", -24},
      {"Down", -1},
      {"Home", Kept},
      {"Down", -1},
      {"PgDn", -24},
      {"End", -Kept},
      {"PgUp", 24},
      {"mouse:wheeldown", -3},
      {"mouse:wheelup", 3},
      {"mouse:wheelup", 3},
      {"mouse:wheelup", 3},
      {"Down", -1},
  };
  std::string keys = "Enter";
  for (const auto& step : steps) keys += std::string(" ") + step.key;
  const ViewerRun run = RunOnPiece(NumberedLines(Lines), keys + " Esc Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), std::size(steps) + 4);
  EXPECT_EQ(Rows(run.s[1]), ViewAt(0));
  long back = 0;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    back = std::clamp(back + steps[i].rowsUp, 0L, Kept);
    SCOPED_TRACE(std::string("after ") + steps[i].key + ", " + std::to_string(back) + " rows back");
    EXPECT_EQ(Rows(run.s[i + 2]), ViewAt(back));
  }
}

// A key that does not move the view goes on as the prompt does, from
// wherever the view stands: the title's line feeds scroll it away as they
// always do.
TEST(ScrollBack, AnyOtherKeyGoesOnFromWhereTheViewStands) {
  const ViewerRun scrolled = RunOnPiece(NumberedLines(Lines), "Enter PgUp F1 Esc");
  const ViewerRun straight = RunOnPiece(NumberedLines(Lines), "Enter F1 Esc");
  EXPECT_EQ(scrolled.exitCode, 0) << scrolled.errors;
  ASSERT_EQ(scrolled.s.size(), 5u);
  ASSERT_EQ(straight.s.size(), 4u);
  EXPECT_EQ(scrolled.s[3].chars, straight.s[2].chars);
  EXPECT_EQ(scrolled.s[3].attrs, straight.s[2].attrs);
  EXPECT_EQ(Cursor(scrolled.s[3]), Cursor(straight.s[2]));
}

// Drawn with cursor positions over a cleared screen, or short, a piece
// that fits the screen with its prompt has nowhere to move the view: the
// keys change nothing and the prompt still waits.
TEST(ScrollBack, APieceThatFitsTheScreenHasNothingToScrollTo) {
  std::string positioned = "\x1b[2J";
  for (int row = 1; row <= 22; ++row)
    positioned += "\x1b[" + std::to_string(row) + ";5HROW " + std::to_string(row);
  for (const std::string& art : {positioned, NumberedLines(3)}) {
    SCOPED_TRACE(art.substr(0, 12));
    const ViewerRun run = RunOnPiece(art, "Enter Home Up PgUp mouse:wheelup Down End Esc Esc");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.s.size(), 10u);
    const std::vector<std::string> rows = Rows(run.s[1]);
    EXPECT_NE(std::find(rows.begin(), rows.end(), Prompt), rows.end());
    for (std::size_t i = 2; i <= 7; ++i) {
      EXPECT_EQ(run.s[i].chars, run.s[1].chars) << "snapshot " << i + 1;
      EXPECT_EQ(Cursor(run.s[i]), Cursor(run.s[1]));
    }
  }
}

// The canvas begins with the piece's own first row.
TEST(ScrollBack, TheCanvasBeginsWithThePiecesOwnFirstRow) {
  const std::string fromTheTop = "\x1b[2J\x1b[1;1H" + NumberedLines(Lines);
  const ViewerRun run = RunOnPiece(fromTheTop, "Enter Home Esc Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 5u);
  for (int row = 1; row <= TextRows; ++row)
    EXPECT_EQ(run.s[2].Row(row), "LINE " + std::to_string(row));
}

// The canvas is bounded: past 100,000 rows the oldest go first, and Home
// shows the oldest still kept.
TEST(ScrollBack, PastItsBoundTheOldestRowsGoFirst) {
  constexpr int Tall = 100050;  // and the row the last line end adds: 51 rows gone
  const ViewerRun run = RunOnPiece(NumberedLines(Tall), "Enter Home Esc Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 5u);
  EXPECT_EQ(run.s[1].Row(24), "LINE " + std::to_string(Tall));
  EXPECT_EQ(run.s[1].Row(25), Prompt);
  for (int row = 1; row <= TextRows; ++row)
    EXPECT_EQ(run.s[2].Row(row), "LINE " + std::to_string(51 + row));
}

// An animation homes and draws its frames over each other: the canvas is
// as tall as a frame, the last frame shows with the prompt below it, and
// there is nowhere to move.
TEST(ScrollBack, AnAnimationLeavesItsLastFrameAboveThePrompt) {
  std::string art = "\x1b[2J";
  for (int frame = 1; frame <= 50; ++frame) {
    art += "\x1b[H";
    for (int row = 1; row <= 5; ++row)
      art += "FRAME " + std::to_string(frame) + " ROW " + std::to_string(row) + "\r\n";
  }
  const ViewerRun run = RunOnPiece(art, "Enter Home PgDn Esc Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 6u);
  for (int row = 1; row <= 5; ++row)
    EXPECT_EQ(run.s[1].Row(row), "FRAME 50 ROW " + std::to_string(row));
  EXPECT_EQ(run.s[1].Row(6), Prompt);
  EXPECT_EQ(run.s[2].chars, run.s[1].chars);
  EXPECT_EQ(run.s[3].chars, run.s[1].chars);
}

// Lines wider than the canvas wrap at its last column onto the next row,
// and the view reads them back row by row.
TEST(ScrollBack, LinesWiderThanThePieceWrapOntoTheNextRow) {
  std::string art;
  for (int line = 1; line <= 30; ++line) {
    const std::string label = "L" + std::to_string(100 + line).substr(1);
    art += label + std::string(97, 'x') + "\r\n";
  }
  const ViewerRun run = RunOnPiece(art, "Enter Home Esc Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 5u);
  EXPECT_EQ(run.s[1].Row(24), std::string(20, 'x')) << "the last line's end";
  EXPECT_EQ(run.s[1].Row(23), "L30" + std::string(77, 'x'));
  EXPECT_EQ(run.s[1].Row(25), Prompt);
  EXPECT_EQ(run.s[2].Row(1), "L01" + std::string(77, 'x'));
  EXPECT_EQ(run.s[2].Row(2), std::string(20, 'x'));
  EXPECT_EQ(run.s[2].Row(3), "L02" + std::string(77, 'x'));
}

// A piece 160 columns wide by its SAUCE record: 30 lines of 150 glyphs, the
// last without a line end, so that playback leaves the view following the
// cursor to the right.
std::string WideLine(int line) {
  std::string text;
  for (int column = 0; column < 150; ++column)
    text += column % 10 == 0 ? static_cast<char>('A' + column / 10)
                             : static_cast<char>('0' + line % 10);
  return text;
}

std::string WidePiece() {
  std::string art;
  for (int line = 1; line <= 30; ++line) art += WideLine(line) + (line < 30 ? "\r\n" : "");
  return art + "\x1a" +
         SauceRecordBytes({"Wide", "Nightjar", "Korvane", "19960412", 1, 1, {160, 30, 0, 0}},
                          art.size());
}

// The rows the view shows from column `left`: lines 7 to 30 and the prompt.
std::vector<std::string> WideViewAt(int left) {
  std::vector<std::string> rows;
  for (int line = 7; line <= 30; ++line) {
    const std::string shown =
        (WideLine(line) + std::string(160, ' ')).substr(static_cast<std::size_t>(left), 80);
    rows.push_back(shown.substr(0, shown.find_last_not_of(' ') + 1));
  }
  rows.push_back(Prompt);
  return rows;
}

// Left and Right move the view a column, Ctrl-Left and Ctrl-Right 40 and
// the horizontal wheel 8, within the piece's width; other keys go on.
TEST(ScrollBack, AWidePieceIsViewedAcrossThroughTheScreen) {
  const struct {
    const char* key;
    int left;  // the view's first column after it, from 0
  } steps[] = {
      {"Left", 70},
      {"Ctrl+Left", 30},
      {"Ctrl+Left", 0},
      {"Left", 0},
      {"Right", 1},
      {"Ctrl+Right", 41},
      {"Ctrl+Right", 80},
      {"Right", 80},
      {"mouse:wheelleft", 72},
      {"mouse:wheelleft", 64},
      {"mouse:wheelright", 72},
      {"Home", 72},
  };
  std::string keys = "Enter";
  for (const auto& step : steps) keys += std::string(" ") + step.key;
  const ViewerRun run = RunOnPiece(WidePiece(), keys + " Esc Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), std::size(steps) + 4);
  EXPECT_EQ(Rows(run.s[1]), WideViewAt(71)) << "playback followed the cursor to column 151";
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(std::string("after ") + steps[i].key);
    if (std::string(steps[i].key) == "Home") {
      EXPECT_EQ(run.s[i + 2].Row(1), WideLine(1).substr(72, 78));
      continue;
    }
    EXPECT_EQ(Rows(run.s[i + 2]), WideViewAt(steps[i].left));
  }
}

// Without art mode the prompt's Up is the key that ends it, as ever.
// A record's font of 8 lines gives a mode of as many rows as fit the
// display's lines, as the VGA's font load does: the piece is viewed that
// many rows at a time, and the list after it is the 25-row screen again.
TEST(ScrollBack, AFontOfEightLinesViewsThePieceInAllTheRowsItGives) {
  constexpr int Tall = 120;
  const struct {
    const char* font;
    int rows;
  } cases[] = {{"IBM VGA50", 50}, {"IBM EGA43", 43}, {"IBM VGA", 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.font);
    const std::string art = NumberedLines(Tall);
    std::string record =
        SauceRecordBytes({"Tall", "Nightjar", "Korvane", "19960412", 1, 1, {80, Tall, 0, 0}},
                         art.size());
    record.replace(106, std::string_view(c.font).size(), c.font);
    const ViewerRun run = RunOnPiece(art + "\x1a" + record, "Enter Home PgDn Esc Esc");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.s.size(), 6u);
    EXPECT_EQ(run.s[0].Rows(), TextRows) << "the list";
    const Snapshot& left = run.s[1];
    ASSERT_EQ(left.Rows(), c.rows);
    EXPECT_EQ(std::vector<int>(left.window, left.window + 4), (std::vector<int>{1, 1, 80, c.rows}));
    EXPECT_EQ(left.Row(c.rows), Prompt);
    EXPECT_EQ(left.Row(c.rows - 1), "LINE " + std::to_string(Tall));
    EXPECT_EQ(left.cursor[1], c.rows) << "the prompt's cursor on the last row";
    const Snapshot& home = run.s[2];
    ASSERT_EQ(home.Rows(), c.rows);
    for (int row = 1; row <= c.rows; ++row) EXPECT_EQ(home.Row(row), "LINE " + std::to_string(row));
    // A page is the screen less one row.
    const Snapshot& down = run.s[3];
    ASSERT_EQ(down.Rows(), c.rows);
    EXPECT_EQ(down.Row(1), "LINE " + std::to_string(c.rows));
    EXPECT_EQ(down.Row(c.rows), "LINE " + std::to_string(2 * c.rows - 1));
    EXPECT_EQ(run.s[4].Rows(), TextRows) << "the title screen after it";
    EXPECT_EQ(run.s[5].Rows(), TextRows);
  }
}

TEST(ScrollBack, WithoutArtModeTheArrowsEndThePrompt) {
  TempDir pack, snaps;
  WriteFileBytes(fs::path(pack.Path()) / "PIECE.KRV",
                 "KRVART" + NumberedLines(Lines) + std::string(129, ' '));
  const CommandResult result = RunCommand(Packview, {},
                                          {"KRV_FRONTEND=headless", "KRV_KEYS=Enter Up Esc",
                                           "KRV_SNAPSHOTS=" + snaps.Path()},
                                          pack.Path());
  EXPECT_EQ(result.code, 0) << result.errors;
  const std::vector<Snapshot> s = ReadSnapshots(snaps.Path());
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[1].Row(24), Prompt);
  EXPECT_NE(s[2].Row(2), s[1].Row(2)) << "Up went on to the title screen";
}

// Playback on the line in virtual time: the piece is 100 bytes at 300 baud,
// a byte every 2333.3 ticks, and starts at the tick Enter is taken, after
// the title screen's fades. A key's wait lets it come that long after the
// token before; 1000 ms is 70 retraces, so the playback sees each key on
// the tick it comes.
constexpr std::uint64_t Bytes = 100;
constexpr std::uint64_t ByteTicksAtOneBaud = 10 * 1000 * TicksPerMs;

std::uint64_t TicksFor(std::uint64_t bytes, std::uint64_t baud) {
  return (bytes * ByteTicksAtOneBaud + baud - 1) / baud;
}
std::uint64_t InAfter(std::uint64_t ticks, std::uint64_t baud) {
  return ticks * baud / ByteTicksAtOneBaud;
}

// The art drawn so far: the X's on the screen.
std::size_t Drawn(const Snapshot& s) { return std::count(s.chars.begin(), s.chars.end(), 'X'); }

TEST(PlaybackKeys, EachKeyGivesTheArrivalTimesTheLinesRulePredicts) {
  constexpr std::uint64_t Second = 1000 * TicksPerMs;
  const std::uint64_t in1 = InAfter(Second, 300);  // 30 bytes in at the first key
  const struct {
    const char* what;
    const char* baud;
    std::string keys;
    std::uint64_t endTicks;  // after the start of the playback
  } cases[] = {
      {"unpaced by nothing", "300", "", TicksFor(Bytes, 300)},
      {"held five seconds", "300", "wait:1000 Space wait:5000 Space",
       TicksFor(Bytes, 300) + 5 * Second},
      {"held twice", "300", "wait:1000 Space wait:1000 Space wait:1000 Space wait:2000 Space",
       TicksFor(Bytes, 300) + 3 * Second},
      {"the rest at once with Esc", "300", "wait:1000 Esc", Second},
      {"the rest at once with Enter", "300", "wait:1000 Enter", Second},
      {"held, then the rest at once", "300", "wait:1000 Space wait:2000 Esc", 3 * Second},
      {"one step up", "300", "wait:1000 \"+\"", Second + TicksFor(Bytes - in1, 1200)},
      {"two steps up, one down", "300", "wait:1000 \"++-\"", Second + TicksFor(Bytes - in1, 1200)},
      {"no step below 300", "300", "wait:1000 \"-\"", Second + TicksFor(Bytes - in1, 300)},
      {"from a speed between", "600", "wait:1000 \"-\"",
       Second + TicksFor(Bytes - InAfter(Second, 600), 300)},
      {"a step while held", "300", "wait:1000 Space \"+\" wait:2000 Space",
       3 * Second + TicksFor(Bytes - in1, 1200)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ViewerRun run = RunOnPiece(std::string(Bytes, 'X'), "Enter " + c.keys, c.baud);
    EXPECT_EQ(run.exitCode, 124) << "the prompt waits: " << run.errors;
    ASSERT_FALSE(run.s.empty());
    const Snapshot& prompt = run.s.back();
    EXPECT_EQ(prompt.reason, "exhausted");
    EXPECT_EQ(prompt.Row(3), Prompt) << "no key of the playback reached the prompt";
    EXPECT_EQ(Drawn(prompt), Bytes);
    EXPECT_EQ(prompt.timeMs, (TitleTicks + c.endTicks) / TicksPerMs);
  }
}

// While the line is held nothing comes in: the screen shows what had come
// in when Space was pressed, however long it stays held.
TEST(PlaybackKeys, HeldTheScreenShowsWhatHadComeIn) {
  const ViewerRun run =
      RunOnPiece(std::string(Bytes, 'X'), "Enter wait:1000 Space wait:9000 Space", "300");
  ASSERT_EQ(run.s.size(), 4u);
  EXPECT_EQ(run.s[2].timeMs, (TitleTicks + 10 * 1000 * TicksPerMs) / TicksPerMs);
  EXPECT_EQ(Drawn(run.s[2]), InAfter(1000 * TicksPerMs, 300));
}

// A key that is not the playback's waits for the prompt and ends it there;
// typed with it, Space still holds the line.
TEST(PlaybackKeys, OtherKeysWaitForThePrompt) {
  const ViewerRun run =
      RunOnPiece(std::string(Bytes, 'X'), "Enter wait:1000 \"x \" wait:1000 Space", "300");
  EXPECT_EQ(run.exitCode, 124) << run.errors;
  ASSERT_EQ(run.s.size(), 4u);
  const Snapshot& last = run.s.back();
  EXPECT_NE(last.Row(3), Prompt) << "x ended the prompt";
  EXPECT_NE(last.Row(2), run.s[2].Row(2)) << "the title screen is back";
  EXPECT_EQ(run.s[2].timeMs, (TitleTicks + 2000 * TicksPerMs) / TicksPerMs);
  EXPECT_EQ(Drawn(run.s[2]), InAfter(1000 * TicksPerMs, 300));
  // The list is back at once after the playback's end, with no fades.
  const double ends = (1.0 * TitleTicks + TicksFor(Bytes, 300) + 1000 * TicksPerMs) / TicksPerMs;
  EXPECT_NEAR(static_cast<double>(last.timeMs), ends, 15);
}

// A key during either fade ends it at once on the palette its last step
// shows, which the full fade shows too; the picker then takes the key.
TEST(TitleFades, AKeyEndsAFadeOnTheColoursOfItsLastStep) {
  const ViewerRun full = RunOnPiece("X", "Down Esc");
  ASSERT_EQ(full.s.size(), 3u);
  EXPECT_EQ(full.s[0].timeMs, TitleTicks / TicksPerMs);
  for (const char* wait : {"wait:300", "wait:1900", "wait:2700"}) {
    SCOPED_TRACE(wait);
    const ViewerRun cut = RunOnPiece("X", std::string(wait) + " Down Esc");
    EXPECT_EQ(cut.exitCode, 0) << cut.errors;
    ASSERT_EQ(cut.s.size(), 3u);
    EXPECT_LT(cut.s[1].timeMs, TitleTicks / TicksPerMs);
    EXPECT_LE(cut.s[1].timeMs - cut.s[0].timeMs, 30u) << "at most the rest of one step's retraces";
    EXPECT_NE(cut.s[0].dac, full.s[0].dac) << "the key came during the fade";
    EXPECT_EQ(cut.s[1].dac, full.s[0].dac);
    EXPECT_EQ(cut.s[1].chars, full.s[1].chars) << "the picker took Down";
    EXPECT_EQ(cut.s[1].attrs, full.s[1].attrs);
  }
}

// After a piece, a key typed ahead at the prompt cuts the next title's
// fades; without art mode the fades keep their time.
TEST(TitleFades, AKeyTypedAheadCutsThemOnlyInArtMode) {
  const ViewerRun art = RunOnPiece("X", "Enter \"xx\" Esc");
  EXPECT_EQ(art.exitCode, 0) << art.errors;
  ASSERT_EQ(art.s.size(), 4u);
  EXPECT_EQ(art.s[2].timeMs, art.s[1].timeMs);
  EXPECT_EQ(art.s[2].dac, art.s[0].dac);

  TempDir pack, snaps;
  WriteFileBytes(fs::path(pack.Path()) / "PIECE.KRV", "KRVARTX" + std::string(129, ' '));
  const CommandResult result = RunCommand(Packview, {},
                                          {"KRV_FRONTEND=headless", "KRV_KEYS=Enter \"xx\" Esc",
                                           "KRV_SNAPSHOTS=" + snaps.Path()},
                                          pack.Path());
  EXPECT_EQ(result.code, 0) << result.errors;
  const std::vector<Snapshot> s = ReadSnapshots(snaps.Path());
  ASSERT_EQ(s.size(), 4u);
  EXPECT_NEAR(static_cast<double>(s[2].timeMs - s[1].timeMs), TitleTicks / TicksPerMs, 1);
}

}  // namespace
