// The control-character layer: reset, the colour fold at the next byte, and
// what bytes 7 to 13 and the glyph bytes do to the screen and cursor.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/shared/host_process.h"
#include "platform/seam/front_end.h"
#include "platform/seam/front_end.h"
#include "tests/ansi/ansi_fixture.h"

namespace {

using namespace std::literals;

using AnsiControl = AnsiTest;

// The emulator is first put in a state far from fresh: colours and styles set, a cursor position
// saved and a sequence cut off in its parameters. The console is then restarted on a yellow on
// blue cell, so the final X, drawn in 0x07, shows that neither the old emulator state nor the
// console's own colour outlives the reset.
TEST_F(AnsiControl, ResetLeavesEveryFieldFreshAndDrawsLightGreyOnBlack) {
  Play("\33[1;5;7;31;44mX\33[s\33[2;3");
  // StartConsole takes its attribute from the cell under the cursor. Byte 1 is the attribute of
  // the top left cell, and Pc counts the cursor from 0, so both lines must come before the call;
  // the ASSERT confirms that 0x1E was picked up.
  ScreenCells[1] = 0x1E;
  Pc.cursorColumn = Pc.cursorRow = 0;
  StartConsole();
  ASSERT_EQ(CurrentAttribute(), 0x1E);

  AnsiReset();
  EXPECT_TRUE(Ansi.Pending.Empty());
  EXPECT_EQ(Ansi.Foreground, 7);
  EXPECT_EQ(Ansi.Background, 0);
  EXPECT_FALSE(Ansi.Bold);
  EXPECT_FALSE(Ansi.Blink);
  EXPECT_FALSE(Ansi.Reverse);
  EXPECT_FALSE(Ansi.AttrChanged);
  EXPECT_EQ(Ansi.SavedRow, -1);
  EXPECT_EQ(Ansi.SavedColumn, -1);

  Play("X");
  EXPECT_EQ(CharAt(1, 1), 'X');
  EXPECT_EQ(AttrAt(1, 1), 0x07);
}

// Bold and blink are ORed into the foreground number once per change; the
// reverse exchange runs again at every fold, on the values as they stand.
TEST_F(AnsiControl, ColourChangesFoldIntoTheAttributeAtTheNextByte) {
  // In the foreground number bold is 8 and blink is 16. For 1;5;7 the 7 becomes 31 and is
  // exchanged with 0; the background shows only its low three bits, which gives 0x70. Then 32 sets
  // the foreground to 2, the styles make it 26, and the exchange leaves 31 over 26: white 0x0F,
  // blink 0x80 and green background 0x20, together 0xAF.
  const ColourCase cases[] = {
      // bytes; drawn attributes; console attribute; Foreground, Background,
      // Bold, Blink, Reverse, AttrChanged after them
      {"X", {0x07}, 0x07, 7, 0, false, false, false, false},
      {"\33[1mX", {0x0F}, 0x0F, 15, 0, true, false, false, false},
      {"\33[5mX", {0x87}, 0x87, 23, 0, false, true, false, false},
      {"\33[7mX\33[31mY", {0x70, 0x47}, 0x47, 7, 4, false, false, true, false},
      {"\33[1;7mX", {0x70}, 0x70, 0, 15, true, false, true, false},
      // A second SGR 7 exchanges back.
      {"\33[7mX\33[7mY", {0x70, 0x07}, 0x07, 7, 0, false, false, true, false},
      // Two changes before a byte make one fold.
      {"\33[7m\33[7mX", {0x70}, 0x70, 0, 7, false, false, true, false},
      {"\33[1mX\33[32mY", {0x0F, 0x0A}, 0x0A, 10, 0, true, false, false, false},
      // Bold and blink ride along with the exchange: 31 goes to the
      // background as light grey, then comes back as blinking white.
      {"\33[1;5;7mX\33[32mY", {0x70, 0xAF}, 0xAF, 31, 26, true, true, true, false},
      {"\33[1;31;44mX", {0x1C}, 0x1C, 12, 1, true, false, false, false},
      // A control byte applies the change too, though it draws nothing.
      {"\33[44m\t", {}, 0x17, 7, 1, false, false, false, false},
      {"\33[33;42m", {}, 0x07, 6, 2, false, false, false, true},
  };
  for (const ColourCase& c : cases) CheckColours(c);
}

// A cell expected after the bytes have been played: its position counted from 1, its character and
// its whole attribute byte.
struct Cell {
  int column, row;
  std::uint8_t ch, attr;
};

// Each case starts on a screen where row 1 is filled with A, row 2 with B and so on to Y in row
// 25, all in PatternAttr. A cell still in P was not written to, one in 0x07 was drawn or blanked,
// and a letter found one row higher, such as B at (1, 1), means that the screen scrolled.
TEST_F(AnsiControl, ControlBytesMoveTheCursorAndGlyphBytesDraw) {
  struct Case {
    const char* what;
    std::string_view bytes;
    int column, row, endColumn, endRow;
    std::vector<Cell> cells;
    // Cases run on the DOS screen alone unless they say false. Only carriage return, a line feed
    // above the last row and the plain glyph bytes are marked as the same in both modes.
    bool dosScreenOnly = true;  // the canvas's own rules follow
  };
  constexpr std::uint8_t P = PatternAttr;
  // Tab stops on the DOS screen are the multiples of 8 up to 72: 5 goes to 8, 8 to 16, and
  // anything from 72 on to column 1 of the next row. Backspace blanks the cell it lands on, not
  // the one it leaves. The glyph bytes need the sv suffix, since they begin with a null that would
  // otherwise end the text at once.
  const Case cases[] = {
      {"tab to the next stop", "\t", 5, 5, 8, 5, {{5, 5, 'E', P}, {7, 5, 'E', P}, {8, 5, 'E', P}}},
      {"tab from column 1", "\t", 1, 5, 8, 5, {}},
      {"tab from a stop", "\t", 8, 5, 16, 5, {}},
      {"two tabs", "\t\t", 1, 5, 16, 5, {}},
      {"tab to the last stop", "\t", 71, 5, 72, 5, {}},
      {"tab from the last stop",
       "\t",
       72,
       5,
       1,
       6,
       {{72, 5, 'E', P}, {80, 5, 'E', P}, {1, 6, 'F', P}}},
      {"tab from column 75", "\t", 75, 5, 1, 6, {}},
      {"tab from column 79", "\t", 79, 5, 1, 6, {}},
      {"tab from column 80", "\t", 80, 5, 1, 6, {}},
      {"tab on the bottom row scrolls",
       "\t",
       75,
       25,
       1,
       25,
       {{1, 1, 'B', P}, {75, 24, 'Y', P}, {1, 25, ' ', 0x07}, {80, 25, ' ', 0x07}}},
      {"backspace", "\b", 10, 3, 9, 3, {{8, 3, 'C', P}, {9, 3, ' ', 0x07}, {10, 3, 'C', P}}},
      {"backspace from column 1",
       "\b",
       1,
       5,
       80,
       4,
       {{79, 4, 'D', P}, {80, 4, ' ', 0x07}, {1, 5, 'E', P}}},
      {"backspace at the top left", "\b", 1, 1, 1, 1, {{1, 1, 'A', P}}},
      {"backspace from the bottom row",
       "\b",
       1,
       25,
       80,
       24,
       {{1, 1, 'A', P}, {80, 24, ' ', 0x07}, {1, 25, 'Y', P}}},
      {"two backspaces across a row end",
       "\b\b",
       2,
       5,
       80,
       4,
       {{1, 5, ' ', 0x07}, {2, 5, 'E', P}, {80, 4, ' ', 0x07}, {79, 4, 'D', P}}},
      {"byte 11", "\v", 40, 12, 1, 1, {{1, 1, 'A', P}, {40, 12, 'L', P}}},
      {"carriage return", "\r", 40, 12, 1, 12, {{1, 12, 'L', P}, {40, 12, 'L', P}}, false},
      {"line feed", "\n", 40, 12, 40, 13, {{40, 12, 'L', P}, {40, 13, 'M', P}}, false},
      {"line feed on the bottom row",
       "\n",
       40,
       25,
       40,
       25,
       {{1, 1, 'B', P}, {1, 24, 'Y', P}, {40, 25, ' ', 0x07}}},
      {"form feed",
       "\f",
       40,
       12,
       1,
       1,
       {{1, 1, ' ', 0x07}, {40, 12, ' ', 0x07}, {80, 25, ' ', 0x07}}},
      {"bell", "\a", 40, 12, 40, 12, {{40, 12, 'L', P}, {41, 12, 'L', P}}},
      {"glyph bytes",
       "\0\x01\x06\x0e\x1f\x7f\xff"sv,
       40,
       12,
       47,
       12,
       {{40, 12, 0x00, 0x07},
        {41, 12, 0x01, 0x07},
        {42, 12, 0x06, 0x07},
        {43, 12, 0x0E, 0x07},
        {44, 12, 0x1F, 0x07},
        {45, 12, 0x7F, 0x07},
        {46, 12, 0xFF, 0x07},
        {47, 12, 'L', P}},
       false},
      {"byte 26", "\x1a", 40, 12, 41, 12, {{40, 12, 0x1A, 0x07}}},
      {"drawing in the bottom right cell",
       "X",
       80,
       25,
       1,
       25,
       {{1, 1, 'B', P}, {80, 24, 'X', 0x07}, {1, 25, ' ', 0x07}}},
  };
  for (const bool artMode : BothModes)
    for (const Case& c : cases) {
      // The test that follows this one holds the canvas's results for the cases skipped here.
      if (artMode && c.dosScreenOnly) continue;
      SCOPED_TRACE(std::string(c.what) + ", " + ModeName(artMode));
      Fresh(artMode);
      FillScreen();
      MoveCursor(c.column, c.row);
      // All the bytes of a case go in one call, so the two tabs and the two backspaces also show
      // that each starts from where the one before it left the cursor.
      Play(c.bytes);
      EXPECT_EQ(CursorColumn(), c.endColumn);
      EXPECT_EQ(CursorRow(), c.endRow);
      for (const Cell& cell : c.cells) {
        SCOPED_TRACE(std::to_string(cell.column) + "," + std::to_string(cell.row));
        EXPECT_EQ(CharAt(cell.column, cell.row), cell.ch);
        EXPECT_EQ(AttrAt(cell.column, cell.row), cell.attr);
      }
    }
}

// On the canvas the control bytes but CR, LF and TAB are glyphs, byte 26
// draws nothing, tabs stop at 9, 17, ... and the last column without
// leaving the row, and nothing scrolls: the canvas grows.
TEST_F(AnsiControl, OnTheCanvasControlBytesDrawAndTabsKeepToTheRow) {
  // No mode flag is needed here, as every case runs on the canvas.
  struct Case {
    const char* what;
    std::string_view bytes;
    int column, row, endColumn, endRow;
    std::vector<Cell> cells;
  };
  constexpr std::uint8_t P = PatternAttr;
  // Stops lie one past a multiple of 8, so 5 goes to 9, 9 to 17 and 72 to 73. From 73 the next
  // would be 81, beyond the row, and the cursor stays at 80. Where the DOS screen would scroll, A
  // is still at (1, 1), the end row is 26 and the new row is blank in 0x07.
  const Case cases[] = {
      {"tab to the next stop", "\t", 5, 5, 9, 5, {{5, 5, 'E', P}, {8, 5, 'E', P}}},
      {"tab from column 1", "\t", 1, 5, 9, 5, {}},
      {"tab from a stop", "\t", 9, 5, 17, 5, {}},
      {"tab to the last stop", "\t", 72, 5, 73, 5, {}},
      {"tab from the last stop stops at the last column", "\t", 73, 5, 80, 5, {{80, 5, 'E', P}}},
      {"tab from the last column", "\t", 80, 5, 80, 5, {}},
      {"tab on the last row", "\t", 75, 25, 80, 25, {{1, 1, 'A', P}, {75, 25, 'Y', P}}},
      {"bell, backspace, 11 and form feed draw",
       "\a\b\v\f",
       40,
       12,
       44,
       12,
       {{40, 12, 7, 0x07},
        {41, 12, 8, 0x07},
        {42, 12, 11, 0x07},
        {43, 12, 12, 0x07},
        {44, 12, 'L', P}}},
      {"byte 26 draws nothing", "\x1a", 40, 12, 40, 12, {{40, 12, 'L', P}}},
      {"line feed on the last row adds one",
       "\n",
       40,
       25,
       40,
       26,
       {{1, 1, 'A', P}, {40, 25, 'Y', P}, {40, 26, ' ', 0x07}}},
      {"drawing in the last cell adds a row",
       "X",
       80,
       25,
       1,
       26,
       {{1, 1, 'A', P}, {80, 25, 'X', 0x07}, {1, 26, ' ', 0x07}, {80, 26, ' ', 0x07}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh(true);
    FillScreen();
    MoveCursor(c.column, c.row);
    Play(c.bytes);
    EXPECT_EQ(CursorColumn(), c.endColumn);
    EXPECT_EQ(CursorRow(), c.endRow);
    // The sum covers both ways of making a sound, the console's beep and the tone, so byte 7 must
    // cause neither when it is drawn as a glyph.
    EXPECT_EQ(Pc.beeps + Pc.toneCalls, 0u) << "nothing sounds";
    for (const Cell& cell : c.cells) {
      SCOPED_TRACE(std::to_string(cell.column) + "," + std::to_string(cell.row));
      EXPECT_EQ(CharAt(cell.column, cell.row), cell.ch);
      EXPECT_EQ(AttrAt(cell.column, cell.row), cell.attr);
    }
  }
}

// Bytes 10, 12 and 13 turn only the console background black; the stored
// background comes back with the next byte.
TEST_F(AnsiControl, LineEndsAndFormFeedBlankInBlackWithoutForgettingTheBackground) {
  // The byte is played at (column, row), and blackCells lists cells that it must leave blank on
  // black. The list is empty where the byte blanks nothing.
  struct Case {
    std::uint8_t byte;
    int column, row;
    std::vector<std::pair<int, int>> blackCells;
  };
  // On the canvas a line feed adds a row and 12 is a glyph.
  const Case cases[] = {
      {10, 40, 25, {{1, 25}, {80, 25}}},
      {10, 40, 12, {}},
      {12, 40, 12, {{1, 1}, {80, 25}}},
      {13, 40, 12, {}},
  };
  for (const bool artMode : BothModes)
    for (const Case& c : cases) {
      // Left out on the canvas are the form feed, which would draw, and the line feed on row 25,
      // which would not scroll.
      if (artMode && (c.byte == 12 || c.row == 25)) continue;
      SCOPED_TRACE(std::to_string(c.byte) + ", " + ModeName(artMode));
      Fresh(artMode);
      FillScreen();
      // 33 is colour 6 and 44 is colour 1, so the full attribute is 0x16. It is not folded in yet:
      // the byte under test does that first and then blackens the background, which is why 0x06 is
      // expected and not the 0x07 from before the change.
      Play("\33[33;44m");
      MoveCursor(c.column, c.row);
      AnsiPutByte(c.byte);
      EXPECT_EQ(CurrentAttribute(), 0x06);
      EXPECT_EQ(Ansi.Foreground, 6);
      EXPECT_EQ(Ansi.Background, 1);
      for (auto [column, row] : c.blackCells) {
        EXPECT_EQ(CharAt(column, row), ' ');
        EXPECT_EQ(AttrAt(column, row), 0x06) << "at " << column << "," << row;
      }
      // Read after the byte, because a line feed, a form feed and a carriage return each leave the
      // cursor somewhere else. The X is then looked up where it was really drawn.
      const int column = CursorColumn();
      const int row = CursorRow();
      Play("X");
      EXPECT_EQ(AttrAt(column, row), 0x16);
    }

  // A row scrolled in by drawing in the last cell keeps the background.
  Fresh();
  Play("\33[33;44m");
  MoveCursor(80, 25);
  // The X is drawn on row 25 and moves up to row 24 with the scroll. The row that comes in is
  // 0x16, where a line feed would have left it 0x06.
  Play("X");
  EXPECT_EQ(AttrAt(80, 24), 0x16);
  EXPECT_EQ(AttrAt(1, 25), 0x16);
}

// The headless front-end, noting the speaker's frequency and the time each
// time a sound starts.
class ListeningFrontEnd final : public FrontEnd {
 public:
  // Only a reference is kept, so the inner front end must outlive this one.
  explicit ListeningFrontEnd(FrontEnd& inner) : inner_(inner) {}
  // Time is kept by the inner front end alone, so the ticks noted here and those the test reads
  // from frontEnd_ are on the same clock.
  std::uint64_t Now() override { return inner_.Now(); }
  void WaitUntil(std::uint64_t until) override { inner_.WaitUntil(until); }
  void AwaitInput(InputReader reader) override { inner_.AwaitInput(reader); }
  void OutputPoint() override { inner_.OutputPoint(); }
  void Sound() override {
    // Frequency and time are noted before the call is passed on, so the entry shows them as they
    // stood when the sound began, whatever the inner front end does with it.
    sounds.push_back({Pc.toneHz, inner_.Now()});
    inner_.Sound();
  }
  void Finish(int exitCode) override { inner_.Finish(exitCode); }

  std::vector<std::pair<unsigned, std::uint64_t>> sounds;  // Hz, tick

 private:
  FrontEnd& inner_;
};

TEST_F(AnsiControl, BellSoundsATwoKilohertzToneForSeventyFiveMillisecondsAndMovesNothing) {
  ListeningFrontEnd ears(*frontEnd_);
  // The host, the console and the emulator are started again in this order, so that the bell goes
  // through the listener.
  StartHostWith(ears);
  StartConsole();
  AnsiReset();
  MoveCursor(40, 12);
  // The colour change waits for the next byte, and the bell is that byte: it draws nothing, yet
  // the console's attribute becomes 0x17.
  Play("\33[44m\a");
  const std::vector<std::pair<unsigned, std::uint64_t>> once = {{2000, 0}};
  EXPECT_EQ(ears.sounds, once) << "the tone, not the console's beep";
  EXPECT_EQ(Pc.toneHz, 0u) << "silenced again";
  EXPECT_EQ(Pc.toneCalls, 1u);
  // The bell holds playback up for as long as it sounds: the clock starts at 0 and stands at 75 ms
  // when Play returns.
  EXPECT_EQ(frontEnd_->Now(), 75 * TicksPerMs);
  EXPECT_EQ(CursorColumn(), 40);
  EXPECT_EQ(CursorRow(), 12);
  EXPECT_EQ(RowText(12), "");
  EXPECT_EQ(CurrentAttribute(), 0x17);
  // Two bells in a row sound one after the other and do not overlap. The third tone overall begins
  // at 150 ms, and the clock ends at 225 ms.
  Play("\a\a");
  EXPECT_EQ(Pc.toneCalls, 3u);
  EXPECT_EQ(frontEnd_->Now(), 3 * 75 * TicksPerMs);
  EXPECT_EQ(ears.sounds.back().second, 2 * 75 * TicksPerMs);
}

// AnsiEmit and AnsiEmitText are called directly, past the code that collects sequences. ESC
// therefore does not open one: Pending stays empty, and ESC[1m is drawn as four glyphs instead of
// turning bold on.
TEST_F(AnsiControl, EscapeAndOtherBytesThatReachTheEmitterAreGlyphs) {
  AnsiEmit(0);
  AnsiEmit(26);
  AnsiEmit(27);
  // An empty text draws nothing and leaves the cursor where it is.
  AnsiEmitText(CountedString<255>{});
  AnsiEmitText("\33[1m");
  // Three single bytes and the four of the text make seven glyphs, which puts the cursor in column
  // 8. The sv suffix keeps the leading null in the expected row.
  EXPECT_EQ(RowText(1), "\0\x1a\33\33[1m"sv);
  EXPECT_EQ(CursorColumn(), 8);
  EXPECT_TRUE(Ansi.Pending.Empty());
  EXPECT_FALSE(Ansi.Bold);
}

}  // namespace
