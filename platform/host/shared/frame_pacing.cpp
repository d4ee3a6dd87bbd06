/*
 * Turns steady time into the PC's ticks and works out when the next frame is due, from waiting
 * changes and from blinking.
 */
#include "platform/host/shared/frame_pacing.h"

#include <algorithm>
#include <chrono>

namespace {

std::uint64_t SteadyNs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace

RealClock::RealClock() : startNs_(SteadyNs()) {}

// A tick is 1/70000 s: 10^9 / 70000 = 100000 / 7 ns.
std::uint64_t RealClock::Now() const { return (SteadyNs() - startNs_) * 7 / 100000; }

// Rounding up keeps the wait from ending before the deadline: one tick left still gives 1 ms.
int WaitMs(std::uint64_t now, std::uint64_t deadline) {
  if (deadline == NoDeadline) return -1;
  if (deadline <= now) return 0;
  return static_cast<int>(
      std::min<std::uint64_t>((deadline - now + TicksPerMs - 1) / TicksPerMs, INT32_MAX));
}

// Dividing numbers the blink phases: with blinkTicks 100, a frame at 290 is in phase 2 and tick
// 305 in phase 3, so one is due.
bool FramePacing::Due(std::uint64_t now, std::uint64_t blinkTicks) const {
  return (stale_ && now >= lastPresent_ + PresentTicks) ||
         (blinkTicks && now / blinkTicks != lastPresent_ / blinkTicks);
}

void FramePacing::Presented(std::uint64_t now) {
  lastPresent_ = now;
  stale_ = false;
}

std::uint64_t FramePacing::NextDeadline(std::uint64_t now, std::uint64_t blinkTicks) const {
  std::uint64_t deadline = stale_ ? lastPresent_ + PresentTicks : NoDeadline;
  // The start of the next phase: at 305 with blinkTicks 100, that is 400.
  if (blinkTicks) deadline = std::min(deadline, (now / blinkTicks + 1) * blinkTicks);
  return deadline;
}
