#pragma once
// A front-end that keeps what the PC showed at every pause (the time, the
// palette, the screen and the cursor shape), for code that pauses between
// key reads. It has no keys: a key read fails the test.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/host/shared/host_process.h"
#include "platform/seam/front_end.h"
#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"

struct Frame {
  std::uint64_t tick;
  std::array<std::uint8_t, 768> dac;
  std::array<std::uint8_t, ScreenBytes> screen;
  std::uint8_t cursorStart, cursorEnd;

  std::uint8_t Component(int entry, int k) const { return dac[entry * 3 + k]; }
  std::uint8_t CharAt(int column, int row) const {
    return screen[((row - 1) * 80 + column - 1) * 2];
  }
  std::uint8_t AttrAt(int column, int row) const {
    return screen[((row - 1) * 80 + column - 1) * 2 + 1];
  }
};

class RecordingFrontEnd final : public FrontEnd {
 public:
  std::uint64_t Now() override { return now_; }
  void WaitUntil(std::uint64_t until) override {
    now_ = std::max(now_, until);
    Frame frame{now_, {}, {}, Pc.cursorStart, Pc.cursorEnd};
    std::memcpy(frame.dac.data(), Pc.dac, frame.dac.size());
    std::memcpy(frame.screen.data(), ScreenCells, frame.screen.size());
    frames.push_back(frame);
    if (afterPause) afterPause();
  }
  void AwaitInput(InputReader) override {
    ADD_FAILURE() << "a key was read";
    std::abort();
  }
  void OutputPoint() override {}
  void Sound() override {}
  void Finish(int) override {}

  std::vector<Frame> frames;
  // Runs after each frame is kept, to change the PC behind the code's back.
  std::function<void()> afterPause;

 private:
  std::uint64_t now_ = 0;
};

// A fresh PC and console on a recording front-end.
class RecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHostWith(frontEnd_);
    StartConsole();
  }
  std::vector<Frame>& Frames() { return frontEnd_.frames; }
  RecordingFrontEnd frontEnd_;
};
