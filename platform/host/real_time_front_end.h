#pragma once
// What the front-ends that show the PC to a person share (the terminal, the
// window): real time, a frame at the wait points (at about a display's rate
// while the program works, and whenever blinking turns while it waits), and
// the host's input taken whenever the program waits or writes.

#include <cstdint>

#include "platform/front_end.h"
#include "platform/host/frame_pacing.h"

class RealTimeFrontEnd : public FrontEnd {
 public:
  std::uint64_t Now() final { return clock_.Now(); }
  void WaitUntil(std::uint64_t until) final;
  void AwaitInput(InputReader reader) final;
  void OutputPoint() final;

 protected:
  // The toolkit is waiting: the host's mouse reaches the PC.
  bool MouseWanted() const { return mouseWanted_; }

 private:
  // Shows the PC's screen as it stands at tick `now`.
  virtual void Present(std::uint64_t now) = 0;
  // Waits for the host's input until tick `deadline` at the latest
  // (NoDeadline: until some comes) and takes what came.
  virtual void Pump(std::uint64_t deadline) = 0;
  // How often what the last frame shows blinks by itself; 0 for never.
  virtual std::uint64_t BlinkTicks() const = 0;
  // The host wants a frame at once, due or not.
  virtual bool FrameWanted() { return false; }
  // The tick by which the host's input wants another look (a sequence
  // half read); NoDeadline for none.
  virtual std::uint64_t InputDeadline() const { return NoDeadline; }

  void PresentIfDue(std::uint64_t now);
  void PresentNow(std::uint64_t now);
  std::uint64_t NextDeadline(std::uint64_t now) const;

  RealClock clock_;
  FramePacing pacing_;
  bool mouseWanted_ = false;
};
