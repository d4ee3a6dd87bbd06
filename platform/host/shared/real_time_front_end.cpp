/*
 * Turns waits and output calls into rounds of drawing and reading the host's input, on a clock
 * that can stop. Pump may return early, so the callers that wait for something test their
 * condition again each round. StandStill freezes Now() while Held() is true, so deadlines counted
 * in it do not run down.
 */
#include "platform/host/shared/real_time_front_end.h"

#include <algorithm>

#include "platform/pc/virtual_pc.h"

void RealTimeFrontEnd::WaitUntil(std::uint64_t until) {
  pacing_.MarkStale();
  for (;;) {
    StandStill();
    const std::uint64_t now = Now();
    if (now >= until) return;
    Pump(std::min(until, NextDeadline(now)));
  }
}

void RealTimeFrontEnd::AwaitInput(InputReader reader) {
  mouseWanted_ = reader == InputReader::Toolkit && Pc.mousePresent;
  wheelWanted_ = reader == InputReader::Wheel && Pc.mousePresent;
  // Taken before the first Pump, so a change in any round ends the loop; keys already queued end
  // it without a wait.
  const int column = Pc.mouseColumn, row = Pc.mouseRow, wheel = Pc.wheelTurns,
            side = Pc.wheelSideTurns;
  const unsigned left = Pc.leftPresses, right = Pc.rightPresses;
  PresentNow(Now());
  while (Pc.keys.empty() && !Pc.breakPending && Pc.mouseColumn == column && Pc.mouseRow == row &&
         Pc.leftPresses == left && Pc.rightPresses == right && Pc.wheelTurns == wheel &&
         Pc.wheelSideTurns == side) {
    Pump(NextDeadline(Now()));
    StandStill();
  }
  mouseWanted_ = false;
  wheelWanted_ = false;
}

void RealTimeFrontEnd::OutputPoint() {
  pacing_.MarkStale();
  StandStill();
  Pump(Now());
}

void RealTimeFrontEnd::StandStill() {
  PresentIfDue(Now());
  if (!Held()) return;
  still_ = true;
  stillFrom_ = clock_.Now();
  while (Held()) {
    Pump(NextDeadline(Now()));
    PresentIfDue(Now());
  }
  // Held from real tick 1000 to 1600, this adds 600, so Now() goes on from where it stopped
  // instead of jumping.
  stillTicks_ += clock_.Now() - stillFrom_;
  still_ = false;
}

void RealTimeFrontEnd::PresentIfDue(std::uint64_t now) {
  if (FrameWanted() || pacing_.Due(now, BlinkTicks())) PresentNow(now);
}

void RealTimeFrontEnd::PresentNow(std::uint64_t now) {
  Present(now);
  pacing_.Presented(now);
}

std::uint64_t RealTimeFrontEnd::NextDeadline(std::uint64_t now) const {
  const std::uint64_t inputWait = InputWaitTicks();
  return std::min(pacing_.NextDeadline(now, BlinkTicks()),
                  inputWait == NoDeadline ? NoDeadline : now + inputWait);
}
