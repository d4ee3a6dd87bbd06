// The modem line: when the bytes come in at the speed the machine was
// powered on with, to the tick, and where it waits for them.

#include "platform/pc/modem_line.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/host/shared/host_process.h"
#include "tests/support/recording_front_end.h"

namespace {

class ModemLine : public ::testing::Test {
 protected:
  void TearDown() override {
    StartMachine();
    StartModemLine();
  }
  // A fresh PC whose line of this speed opens at tick `at`.
  void Open(const char* baud, std::uint64_t at) {
    frontEnd_ = std::make_unique<RecordingFrontEnd>();
    StartHostWith(*frontEnd_, {.baud = ReadBaud(baud)});
    StartConsole();
    StartModemLine();
    frontEnd_->WaitUntil(at);
    OpenLine();
    Frames().clear();
  }
  std::vector<Frame>& Frames() { return frontEnd_->frames; }
  std::unique_ptr<RecordingFrontEnd> frontEnd_;
};

// n bytes take n ten-bit times from the opening, rounded up to a tick; the
// waits on the way fall on every retrace between.
TEST_F(ModemLine, BytesComeInTenBitsApartAndTheLastIsInOnTheTick) {
  const struct {
    const char* baud;
    std::uint64_t opened;
    std::uint64_t bytes;
    std::uint64_t lastIn;  // ticks after the opening
  } cases[] = {
      {"9600", 0, 9600, 700000},    // ten seconds
      {"9600", 1500, 137, 9990},    // 9989.6
      {"300", 0, 1, 2334},          // 2333.3
      {"300", 999, 7, 16334},       // 16333.3
      {"2400", 0, 1001, 291959},    // 291958.3
      {"115200", 0, 165, 1003},     // a frame brings 164
      {"115200", 250, 1000, 6077},  // 6076.4
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.baud) + " baud, " + std::to_string(c.bytes) + " bytes");
    Open(c.baud, c.opened);
    std::uint64_t in = 0;
    std::vector<std::uint64_t> counts;
    while (in < c.bytes) {
      const std::uint64_t now = AwaitLine(c.bytes);
      ASSERT_GE(now, in);
      counts.push_back(in = now);
    }
    ASSERT_EQ(frontEnd_->Now(), c.opened + c.lastIn);
    ASSERT_EQ(Frames().size(), counts.size()) << "one wait for each look";
    const std::uint64_t end = c.opened + c.lastIn;
    std::uint64_t retrace = (c.opened / TicksPerRetrace + 1) * TicksPerRetrace;
    for (std::size_t i = 0; i + 1 < Frames().size(); ++i, retrace += TicksPerRetrace)
      ASSERT_EQ(Frames()[i].tick, retrace) << "wait " << i;
    EXPECT_GE(retrace, end) << "no retrace before the end without a wait";
    EXPECT_LT(retrace - end, TicksPerRetrace);
    EXPECT_EQ(AwaitLine(c.bytes), c.bytes);
    EXPECT_EQ(Frames().size(), counts.size()) << "all in: no wait";
  }
}

TEST_F(ModemLine, EachRetraceGivesTheBytesInByThen) {
  const struct {
    const char* baud;
    std::uint64_t opened;
    std::vector<std::uint64_t> counts;  // after the first waits
  } cases[] = {
      {"9600", 0, {13, 27, 41, 54}},        // 13.7 a frame
      {"9600", 500, {6, 20, 34, 48}},       // half a frame first
      {"115200", 0, {164, 329, 493, 658}},  // 164.6 a frame
      {"300", 0, {0, 0, 1, 1}},             // one byte every 2.3 frames
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.baud) + " baud from tick " + std::to_string(c.opened));
    Open(c.baud, c.opened);
    std::vector<std::uint64_t> counts;
    for (std::size_t i = 0; i < c.counts.size(); ++i) counts.push_back(AwaitLine(100000));
    EXPECT_EQ(counts, c.counts);
  }
}

TEST_F(ModemLine, BytesAlreadyInAreGivenAtOnceAndNeverMoreThanWanted) {
  Open("9600", 0);
  EXPECT_EQ(AwaitLine(0), 0u);
  EXPECT_TRUE(Frames().empty());
  frontEnd_->WaitUntil(70000);  // a second: 960 bytes in
  Frames().clear();
  EXPECT_EQ(AwaitLine(100), 100u);
  EXPECT_EQ(AwaitLine(960), 960u);
  EXPECT_TRUE(Frames().empty());
  EXPECT_EQ(AwaitLine(961), 961u) << "byte 961 comes before the next retrace";
  EXPECT_EQ(frontEnd_->Now(), 70073u);
  EXPECT_EQ(AwaitLine(980), 973u) << "the next retrace comes before byte 980";
  EXPECT_EQ(frontEnd_->Now(), 71000u);
  EXPECT_EQ(Frames().size(), 2u);
}

// The tick at which `bytes` are in, waited for on the way.
std::uint64_t TickAllIn(std::uint64_t bytes, FrontEnd& frontEnd) {
  while (AwaitLine(bytes) < bytes) {
  }
  return frontEnd.Now();
}

// At 300 baud a byte takes 2333.3 ticks: one is in at 2334, the second due
// at 4667. Holding the line moves what is under way on by the time held;
// a change of speed starts the byte under way again at the new speed.
TEST_F(ModemLine, HeldTheClockStopsAndAChangeOfSpeedStartsTheByteUnderWayAgain) {
  Open("300", 0);
  frontEnd_->WaitUntil(3000);
  HoldLine(true);
  EXPECT_TRUE(LineHeld());
  frontEnd_->WaitUntil(10000);
  HoldLine(false);
  EXPECT_FALSE(LineHeld());
  EXPECT_EQ(TickAllIn(2, *frontEnd_), 4667u + 7000);

  Open("300", 0);
  frontEnd_->WaitUntil(3000);
  StepLineSpeed(1);
  EXPECT_EQ(LineBaud(), 1200u);
  EXPECT_EQ(TickAllIn(2, *frontEnd_), 3000u + 584) << "583.3 ticks a byte at 1200";

  // Changed while held: the new speed counts from where the line stood.
  Open("300", 0);
  frontEnd_->WaitUntil(3000);
  HoldLine(true);
  frontEnd_->WaitUntil(5000);
  ChangeLineBaud(1200);
  frontEnd_->WaitUntil(8000);
  HoldLine(false);
  EXPECT_EQ(TickAllIn(3, *frontEnd_), 8000u + 1167);

  OpenLine();
  EXPECT_EQ(LineBaud(), 300u) << "every file starts at the setting's speed";
  ChangeLineBaud(0);
  EXPECT_EQ(LineBaud(), 0u);
}

TEST_F(ModemLine, SpeedStepsGoThroughTheModemSpeedsThenToNoLine) {
  const struct {
    const char* baud;
    int step;
    std::uint32_t after;
  } cases[] = {
      {"300", 1, 1200},     {"300", -1, 300},      {"1200", -1, 300},   {"600", 1, 1200},
      {"600", -1, 300},     {"9600", 1, 14400},    {"14400", -1, 9600}, {"38400", 1, 57600},
      {"57600", 1, 115200}, {"115200", -1, 57600}, {"115200", 1, 0},    {"20000", -1, 19200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.baud) + (c.step > 0 ? " up" : " down"));
    Open(c.baud, 0);
    StepLineSpeed(c.step);
    EXPECT_EQ(LineBaud(), c.after);
  }
  Open("115200", 0);
  StepLineSpeed(1);
  StepLineSpeed(-1);
  EXPECT_EQ(LineBaud(), 0u) << "no line has no speed to step from";
}

TEST_F(ModemLine, ABreakPressedWhileTheLineWaitsEndsTheRunWith255) {
  Open("300", 0);
  frontEnd_->afterPause = [] { Pc.breakPending = true; };
  EXPECT_EXIT(AwaitLine(1), ::testing::ExitedWithCode(255), "");
}

}  // namespace
