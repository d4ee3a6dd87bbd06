#pragma once
// The pace of the front-ends that show the PC in real time: their clock in
// the PC's ticks, and when a frame is due. A frame follows the program's
// changes at about the rate of a display, no faster, and follows blinking
// on its own while the program waits.

#include <cstdint>

#include "platform/pc/virtual_pc.h"

inline constexpr std::uint64_t NoDeadline = UINT64_MAX;
// The program's changes show at most this often.
inline constexpr std::uint64_t PresentTicks = 16 * TicksPerMs;

// Real time in ticks since the clock was made.
class RealClock {
 public:
  RealClock();
  std::uint64_t Now() const;

 private:
  std::uint64_t startNs_;
};

// The milliseconds a host wait may take from tick `now` to `deadline`,
// rounded up; -1 for NoDeadline.
int WaitMs(std::uint64_t now, std::uint64_t deadline);

// `blinkTicks` is how often what the last frame shows changes phase by
// itself: blinking text or a cursor; 0 when nothing in it blinks.
class FramePacing {
 public:
  // The program may have changed the screen since the last frame.
  void MarkStale() { stale_ = true; }
  // A frame is due at `now`: a change is waiting and the last frame is old
  // enough, or a blink phase has turned since it.
  bool Due(std::uint64_t now, std::uint64_t blinkTicks) const;
  // A frame was shown at `now`.
  void Presented(std::uint64_t now);
  // The tick at which, without input, the next frame falls due.
  std::uint64_t NextDeadline(std::uint64_t now, std::uint64_t blinkTicks) const;

 private:
  std::uint64_t lastPresent_ = 0;
  bool stale_ = true;
};
