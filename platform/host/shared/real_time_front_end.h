#pragma once
// What the front-ends that show the PC to a person share (the terminal, the
// window): real time, a frame at the wait points (at about a display's rate
// while the program works, and whenever blinking turns while it waits), and
// the host's input taken whenever the program waits or writes. While the
// host cannot show the PC (a terminal too small for it), the PC stands
// still: its clock stops and none of its waits ends (docs/quirks.md).

#include <cstdint>

#include "platform/seam/front_end.h"
#include "platform/host/shared/frame_pacing.h"

class RealTimeFrontEnd : public FrontEnd {
 public:
  std::uint64_t Now() final { return (still_ ? stillFrom_ : clock_.Now()) - stillTicks_; }
  void WaitUntil(std::uint64_t until) final;
  void AwaitInput(InputReader reader) final;
  void OutputPoint() final;

 protected:
  // The toolkit is waiting: the host's mouse reaches the PC.
  bool MouseWanted() const { return mouseWanted_; }
  // The wheel's reader is waiting: the host's wheel reaches the PC.
  bool WheelWanted() const { return wheelWanted_; }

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
  // The host cannot show the PC now: it stands still until it can.
  virtual bool Held() const { return false; }
  // How many ticks from now the host's input wants another look (a
  // sequence half read), counted on a clock that runs while the PC stands
  // still; NoDeadline for never.
  virtual std::uint64_t InputWaitTicks() const { return NoDeadline; }

  void PresentIfDue(std::uint64_t now);
  // Presents what is due, then waits as long as the host is held, with the
  // clock stopped.
  void StandStill();
  void PresentNow(std::uint64_t now);
  std::uint64_t NextDeadline(std::uint64_t now) const;

  RealClock clock_;
  FramePacing pacing_;
  bool still_ = false;  // standing still since stillFrom_ (real time)
  std::uint64_t stillFrom_ = 0;
  std::uint64_t stillTicks_ = 0;  // real time the PC stood still before
  bool mouseWanted_ = false;
  bool wheelWanted_ = false;
};
