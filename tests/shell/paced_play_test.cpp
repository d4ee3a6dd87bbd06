// PlayArtFile on a modem line: each frame shows the art that has come in by
// then, and a file that grows while it plays is followed at the line's pace.

#include <gtest/gtest.h>

#include <string>

#include "packview/ansi/ansi.h"
#include "packview/shell/play_art_file.h"
#include "platform/pc/modem_line.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/temp_drive.h"

namespace {

// Printable bytes that tell every offset from its neighbours.
std::string Numbered(std::size_t size) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>('!' + i % 94);
  return bytes;
}

// The screen's glyphs in reading order, blanks left out: the art played so
// far, since it holds no blank and starts on a screen scrolled clear.
std::string Shown(const std::uint8_t* screen) {
  std::string shown;
  for (int i = 0; i < ScreenBytes; i += 2)
    if (screen[i] != ' ') shown += static_cast<char>(screen[i]);
  return shown;
}

class PacedPlay : public RecordingTest {
 protected:
  void SetUp() override {
    RecordingTest::SetUp();
    AnsiReset();
    StartMachine({.baud = 9600});
    StartModemLine();
  }
  void TearDown() override {
    StartMachine();
    StartModemLine();
  }
  TempDrive drive_;
};

// 9600 baud brings a byte every 72.9 ticks, 13 or 14 a frame; each wait
// shows what came in by the one before.
TEST_F(PacedPlay, EachFrameShowsTheArtThatHadComeInAtTheFrameBefore) {
  const std::string file = Numbered(135 + 300);
  drive_.Write("ART.KRV", file);
  PlayArtFile("ART.KRV");
  ASSERT_EQ(Frames().size(), 22u) << "21 retraces, then the last byte at tick 21875";
  std::uint64_t before = 0;
  for (const Frame& frame : Frames()) {
    SCOPED_TRACE("tick " + std::to_string(frame.tick));
    ASSERT_EQ(Shown(frame.screen.data()), file.substr(6, before * 9600 / 700000));
    before = frame.tick;
  }
  EXPECT_EQ(Shown(Frames()[1].screen.data()).size(), 13u);
  EXPECT_EQ(Frames().back().tick, 21875u);
  EXPECT_EQ(Shown(ScreenCells), file.substr(6, 300));
}

// The size is taken before each block, and the art's end moves with it:
// the bytes that were the trailer play too, and 300 take 21875 ticks.
TEST_F(PacedPlay, AFileThatGrowsWhileItPlaysIsFollowedAtTheLinesPace) {
  const std::string grown = Numbered(135 + 300);
  drive_.Write("ART.KRV", grown.substr(0, 135 + 200));
  frontEnd_.afterPause = [this, &grown] {
    if (Frames().size() == 1) drive_.Write("ART.KRV", grown);
  };
  PlayArtFile("ART.KRV");
  EXPECT_EQ(Shown(ScreenCells), grown.substr(6, 300));
  EXPECT_EQ(Frames().back().tick, 21875u);
}

}  // namespace
