// When a real-time front-end shows a frame: the program's changes at most
// every PresentTicks, blinking at each turn of its phase, and the deadlines
// a wait must keep for both; the host pointer as the PC's mouse.

#include "platform/host/shared/frame_pacing.h"

#include <gtest/gtest.h>

#include "platform/host/shared/host_mouse.h"
#include "platform/host/picture/vga_blink.h"

namespace {

TEST(FramePacing, AChangeShowsOncePresentTicksHavePassedSinceTheLastFrame) {
  FramePacing pacing;
  pacing.Presented(1000);
  EXPECT_FALSE(pacing.Due(1000 + PresentTicks, 0)) << "nothing changed";
  EXPECT_EQ(pacing.NextDeadline(1000, 0), NoDeadline);
  pacing.MarkStale();
  // One tick short of the interval is too early; the interval itself is enough.
  EXPECT_FALSE(pacing.Due(1000 + PresentTicks - 1, 0));
  EXPECT_TRUE(pacing.Due(1000 + PresentTicks, 0));
  // The deadline counts from the frame shown at 1000, not from the 1001 at which it is asked for.
  EXPECT_EQ(pacing.NextDeadline(1001, 0), 1000 + PresentTicks);
  // Showing a frame clears the stale mark, so even 4000 ticks later nothing is due without a new
  // change.
  pacing.Presented(1000 + PresentTicks);
  EXPECT_FALSE(pacing.Due(5000 + PresentTicks, 0));
}

TEST(FramePacing, BlinkingShowsAtEachTurnOfItsPhaseAndAtNoOtherTime) {
  struct Case {
    std::uint64_t blinkTicks;
    std::uint64_t presented;
    std::uint64_t now;
    bool due;
    std::uint64_t deadline;
  };
  // Turns fall on multiples of blinkTicks counted from 0, not from the last frame. A frame shown
  // at 100 is thus out of date at TextBlinkTicks, while the deadline asked for at that moment is
  // already the turn after it. A frame shown exactly on a turn belongs to the new phase, and
  // blinkTicks of 0 means nothing blinks.
  const Case cases[] = {
      {TextBlinkTicks, 100, TextBlinkTicks - 1, false, TextBlinkTicks},
      {TextBlinkTicks, 100, TextBlinkTicks, true, 2 * TextBlinkTicks},
      {CursorBlinkTicks, 100, CursorBlinkTicks, true, 2 * CursorBlinkTicks},
      {CursorBlinkTicks, CursorBlinkTicks, 2 * CursorBlinkTicks - 1, false, 2 * CursorBlinkTicks},
      {0, 100, 10 * TextBlinkTicks, false, NoDeadline},
  };
  for (const Case& c : cases) {
    FramePacing pacing;
    pacing.Presented(c.presented);
    EXPECT_EQ(pacing.Due(c.now, c.blinkTicks), c.due) << c.blinkTicks << " at " << c.now;
    EXPECT_EQ(pacing.NextDeadline(c.now, c.blinkTicks), c.deadline)
        << c.blinkTicks << " at " << c.now;
  }
}

TEST(FramePacing, AChangeAndBlinkingWaitForWhicheverComesFirst) {
  FramePacing pacing;
  // With the turn 5 ticks away, blinking comes first. After a frame on the turn itself, the change
  // comes before the next turn.
  pacing.Presented(TextBlinkTicks - 5);
  pacing.MarkStale();
  EXPECT_EQ(pacing.NextDeadline(TextBlinkTicks - 5, TextBlinkTicks), TextBlinkTicks);
  pacing.Presented(TextBlinkTicks);
  pacing.MarkStale();
  EXPECT_EQ(pacing.NextDeadline(TextBlinkTicks, TextBlinkTicks), TextBlinkTicks + PresentTicks);
}

TEST(FramePacing, WaitsAreWholeMillisecondsRoundedUp) {
  EXPECT_EQ(WaitMs(500, NoDeadline), -1);
  // A deadline already past gives 0, since a negative wait would read as no deadline.
  EXPECT_EQ(WaitMs(500, 400), 0);
  EXPECT_EQ(WaitMs(500, 500), 0);
  // A single tick left still waits a whole millisecond; rounding down would wake the caller before
  // the deadline.
  EXPECT_EQ(WaitMs(500, 501), 1);
  EXPECT_EQ(WaitMs(500, 500 + TicksPerMs), 1);
  EXPECT_EQ(WaitMs(500, 501 + TicksPerMs), 2);
}

class HostMouse : public testing::Test {
 protected:
  // Pc is shared by all tests, and the press and wheel counts below are compared with fixed
  // numbers, so each test needs a machine just started.
  void SetUp() override { StartMachine(); }
};

TEST_F(HostMouse, ThePcPointerMovesByTheHostPointersMovesWithinTheScreen) {
  MouseFollower follower;
  const int column = Pc.mouseColumn, row = Pc.mouseRow;
  follower.Take({MouseReport::Action::Move, 40, 10}, true);
  EXPECT_EQ(Pc.mouseColumn, column) << "the first report only says where the host pointer is";
  EXPECT_EQ(Pc.mouseRow, row);
  follower.Take({MouseReport::Action::Move, 43, 8}, true);
  EXPECT_EQ(Pc.mouseColumn, column + 3);
  EXPECT_EQ(Pc.mouseRow, row - 2);
  // From 43, 8 this is a move of +457 and -508, which stops at the last column and the top row.
  follower.Take({MouseReport::Action::Move, 500, -500}, true);
  EXPECT_EQ(Pc.mouseColumn, TextColumns - 1);
  EXPECT_EQ(Pc.mouseRow, 0);
}

TEST_F(HostMouse, ReportsWhileNoOneReadsTheMouseMoveNothingButAreFollowed) {
  MouseFollower follower;
  const int column = Pc.mouseColumn, row = Pc.mouseRow;
  follower.Take({MouseReport::Action::Move, 10, 10}, false);
  follower.Take({MouseReport::Action::LeftPress, 20, 12}, false);
  EXPECT_EQ(Pc.mouseColumn, column);
  EXPECT_EQ(Pc.mouseRow, row);
  EXPECT_EQ(Pc.leftPresses, 0u);
  // The unread press at 20, 12 was still followed, so this is a move of 1 column, not of 11 from
  // the first report.
  follower.Take({MouseReport::Action::Move, 21, 12}, true);
  EXPECT_EQ(Pc.mouseColumn, column + 1) << "moved from where the host pointer was last seen";
  EXPECT_EQ(Pc.mouseRow, row);
}

TEST_F(HostMouse, TheWheelCountsItsNotchesOnlyForItsReaderAndMovesNothing) {
  MouseFollower follower;
  follower.Take({MouseReport::Action::Move, 10, 10}, true);
  const int column = Pc.mouseColumn, row = Pc.mouseRow;
  // The first flag says that the pointer is read, the second that the wheel is. The report lies
  // away from 10, 10, yet the pointer must stay even with the first flag set.
  follower.Take({MouseReport::Action::WheelUp, 30, 20}, true, false);
  EXPECT_EQ(Pc.wheelTurns, 0) << "the toolkit reads no wheel";
  follower.Take({MouseReport::Action::WheelUp, 30, 20}, false, true);
  follower.Take({MouseReport::Action::WheelUp, 30, 20}, false, true);
  follower.Take({MouseReport::Action::WheelDown, 30, 20}, false, true);
  // A notch up counts -1 and a notch down +1, so two up and one down leave -1.
  EXPECT_EQ(Pc.wheelTurns, -1);
  EXPECT_EQ(Pc.mouseColumn, column);
  EXPECT_EQ(Pc.mouseRow, row);
  EXPECT_EQ(Pc.leftPresses + Pc.rightPresses, 0u);
}

TEST_F(HostMouse, PressesCountForTheirButton) {
  MouseFollower follower;
  // A follower's first report moves nothing but its press still counts, and two presses need no
  // release between them.
  follower.Take({MouseReport::Action::LeftPress, 1, 1}, true);
  follower.Take({MouseReport::Action::LeftPress, 1, 1}, true);
  follower.Take({MouseReport::Action::RightPress, 1, 1}, true);
  EXPECT_EQ(Pc.leftPresses, 2u);
  EXPECT_EQ(Pc.rightPresses, 1u);
}

}  // namespace
