// The toolkit's key reader: key codes, the mouse gestures and the break key.

#include <gtest/gtest.h>

#include "platform/host/shared/host_process.h"
#include "platform/seam/front_end.h"
#include "tests/winttt/winttt_fixture.h"

namespace {

class ReadKeyCodeTest : public WinTTTTest {
 protected:
  // The column threshold the picker sets.
  void Start(const std::string& script) {
    // The threshold is set after the restart, so each script begins on a freshly started toolkit
    // with the same value.
    WinTTTTest::Start(script);
    MouseColumnThreshold = 3;
  }
};

// Scan codes up to 0x7F get 128 added, so 0x0F gives 0x8F and 0x7F gives 0xFF, the last that fits
// a byte. From 0x80 on 6 is added instead: 0x80 gives 0x86 and 0x8C gives 0x92.
TEST_F(ReadKeyCodeTest, KeysGiveTheirCharacterOr128PlusScanOrScanPlus6) {
  struct Case {
    const char* token;
    std::uint8_t code;
  };
  const Case cases[] = {
      {"\"a\"", 'a'},      {"Enter", 0x0D},     {"Esc", 0x1B},       {"Space", 0x20},
      {"key:00:0F", 0x8F}, {"key:00:10", 0x90}, {"key:00:19", 0x99}, {"key:00:1E", 0x9E},
      {"key:00:26", 0xA6}, {"key:00:2C", 0xAC}, {"key:00:32", 0xB2}, {"F1", 0xBB},
      {"F10", 0xC4},       {"Home", 0xC7},      {"Up", 0xC8},        {"PgUp", 0xC9},
      {"Left", 0xCB},      {"Right", 0xCD},     {"End", 0xCF},       {"Down", 0xD0},
      {"PgDn", 0xD1},      {"Ctrl+End", 0xF5},  {"Ctrl+Home", 0xF7}, {"key:00:7F", 0xFF},
      {"key:00:80", 0x86}, {"F11", 0x8B},       {"F12", 0x8C},       {"key:00:8C", 0x92},
  };
  for (const Case& c : cases) {
    Start(c.token);
    EXPECT_EQ(ReadKeyCode(), c.code) << c.token;
  }
}

TEST_F(ReadKeyCodeTest, KeysWithoutACodeAreDroppedAndTheWaitGoesOn) {
  for (const char* scan :
       {"01", "0E", "1A", "1D", "27", "2B", "33", "3A", "45", "46", "4A", "4C", "4E", "8D", "FF"}) {
    // The "x" behind the dropped key shows that the same call went on waiting.
    Start(std::string("key:00:") + scan + " \"x\"");
    EXPECT_EQ(ReadKeyCode(), 'x') << scan;
  }
}

TEST_F(ReadKeyCodeTest, AScanCodeTheConsoleStillHoldsComesFirst) {
  Start("Down \"x\"");
  // AwaitKey returns 0 for Down and leaves its scan code pending. The next read hands that out
  // unchanged as 0x50, not as 0xD0.
  ASSERT_EQ(AwaitKey(), 0);
  EXPECT_EQ(ReadKeyCode(), 0x50) << "the scan code of Down, as a character";
  EXPECT_EQ(ReadKeyCode(), 'x');
}

// A movement must exceed its threshold: 2 rows count and 1 does not, 4 columns count and 3 do not.
// When both are exceeded the row decides, so 9,5 gives 0x81. Small steps within one call add up: 1
// + 1 rows make 2.
TEST_F(ReadKeyCodeTest, MovementsBeyondTheThresholdsFromTheScreensMiddleGiveDirections) {
  struct Case {
    const char* script;
    std::uint8_t code;
  };
  const Case cases[] = {
      {"mouse:0,2", 0x81},       {"mouse:0,-2", 0x80},          {"mouse:4,0", 0x83},
      {"mouse:-4,0", 0x82},      {"mouse:9,5", 0x81},           {"mouse:-9,-5", 0x80},
      {"mouse:0,1 \"x\"", 'x'},  {"mouse:0,-1 \"x\"", 'x'},     {"mouse:3,1 \"x\"", 'x'},
      {"mouse:-3,0 \"x\"", 'x'}, {"mouse:0,1 mouse:0,1", 0x81}, {"mouse:2,0 mouse:2,0", 0x83},
  };
  for (const Case& c : cases) {
    Start(c.script);
    EXPECT_EQ(ReadKeyCode(), c.code) << c.script;
  }
}

TEST_F(ReadKeyCodeTest, ThePointerStartsInTheMiddleAtEveryCall) {
  Start("mouse:0,5 mouse:0,1 \"x\"");
  EXPECT_EQ(ReadKeyCode(), 0x81);
  EXPECT_EQ(ReadKeyCode(), 'x') << "one row from the middle is no movement";
  EXPECT_EQ(Pc.mouseColumn, 39);
  EXPECT_EQ(Pc.mouseRow, 13);
  Start("\"x\"");
  // Left at row 0, the pointer would be 12 rows above the middle and read as a movement; the call
  // centres it first.
  Pc.mouseRow = 0;
  EXPECT_EQ(ReadKeyCode(), 'x');
  EXPECT_EQ(Pc.mouseRow, 12);
}

TEST_F(ReadKeyCodeTest, ButtonsGiveTheirCodesAfter200MsAndDropTheirOtherPresses) {
  Start("mouse:left");
  EXPECT_EQ(ReadKeyCode(), 0x85);
  EXPECT_EQ(Host().Now(), 200 * TicksPerMs);

  Start("\"x\"");
  // One call reports a single press and clears the other two, so the next read reaches the "x".
  Pc.rightPresses = 3;
  EXPECT_EQ(ReadKeyCode(), 0x84);
  EXPECT_EQ(Pc.rightPresses, 0u);
  EXPECT_EQ(ReadKeyCode(), 'x');
}

// A front-end whose one input is a click and a movement that arrive
// together, as a real mouse driver may report them.
class ClickAndMove final : public FrontEnd {
 public:
  std::uint64_t Now() override { return now_; }
  // Waiting just moves the clock, so the pause after a button takes no real time.
  void WaitUntil(std::uint64_t until) override { now_ = until; }
  void AwaitInput(InputReader) override {
    // The input is given once; a reader that misses it and waits again ends the run instead of
    // looping for ever.
    if (given_) EndProgram(124);
    given_ = true;
    ++Pc.leftPresses;
    // Four rows is well past the row threshold, so the movement alone would give 0x81.
    Pc.mouseRow += 4;
  }
  void OutputPoint() override {}
  void Sound() override {}
  void Finish(int) override {}

 private:
  std::uint64_t now_ = 0;
  bool given_ = false;
};

TEST_F(ReadKeyCodeTest, AMovementInTheSameLookReplacesAButtonAndBothButtonsGiveNothing) {
  ClickAndMove mouse;
  StartHostWith(mouse);
  StartConsole();
  StartWinTTT();
  EXPECT_EQ(ReadKeyCode(), 0x81);
  EXPECT_EQ(Pc.leftPresses, 0u) << "the click was taken all the same";

  Start("\"x\"");
  // Both counts are set before the call, so one look finds both buttons pressed.
  Pc.leftPresses = 1;
  Pc.rightPresses = 1;
  EXPECT_EQ(ReadKeyCode(), 'x');
  EXPECT_EQ(Pc.leftPresses + Pc.rightPresses, 0u) << "dropped, so the next click counts";
}

TEST_F(ReadKeyCodeTest, WithoutAMouseOnlyKeysCount) {
  // The base Start is called directly because the mouse must be taken away before StartWinTTT
  // looks for it.
  VirtualPcTest::Start("mouse:0,5 mouse:left \"x\"");
  Pc.mousePresent = false;
  StartWinTTT();
  EXPECT_FALSE(MousePresent);
  EXPECT_EQ(ReadKeyCode(), 'x');
}

// The death test runs the block in a child process. The first read may take the "a"; the run must
// end with 255 by the second, since a block that runs to its end fails the check.
TEST_F(ReadKeyCodeTest, TheBreakKeyEndsTheRunAtAKeyRead) {
  EXPECT_EXIT(
      {
        Start("\"a\" Break \"b\"");
        ReadKeyCode();
        ReadKeyCode();
      },
      ::testing::ExitedWithCode(255), "");
}

}  // namespace
