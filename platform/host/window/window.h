#pragma once
// The window front-end: the virtual PC in a window of the desktop, its
// screen drawn dot for dot in the VGA's font, through the DAC as it stands
// at each frame, blinking at the VGA's rates; the keyboard and the mouse as
// the PC's, the speaker on the sound device. Time is real, as on the
// terminal; closing the window is the break key.

#include <cstdint>
#include <memory>

#include "platform/host/shared/host_mouse.h"
#include "platform/host/shared/real_time_front_end.h"
#include "platform/host/picture/screen_frames.h"
#include "platform/host/window/window_screen.h"
#include "platform/host/window/window_speaker.h"

union SDL_Event;

class WindowFrontEnd final : public RealTimeFrontEnd {
 public:
  WindowFrontEnd(const VgaFont& font, RenderOptions options, std::unique_ptr<WindowScreen> screen);

  void Sound() override;
  void ShowTitle(std::string_view title) override;
  void Finish(int exitCode) override;

  // Draws the PC's screen as it stands at tick `now` and shows it, when it
  // differs from the frame shown.
  void Present(std::uint64_t now) override;

 private:
  void Pump(std::uint64_t deadline) override;
  std::uint64_t BlinkTicks() const override;
  void Take(const SDL_Event& event);
  void TakePointer(MouseReport::Action action, int x, int y);

  ScreenFrames frames_;
  std::unique_ptr<WindowScreen> screen_;
  std::unique_ptr<Speaker> speaker_;
  MouseFollower mouse_;
  unsigned beepsHeard_ = 0;
};

// Opens the window and the sound device and returns the front-end. A bad
// setting, a font that cannot be read or no way to open a window ends the
// run with a message and exit code 1; without sound the run goes on silent.
std::unique_ptr<FrontEnd> StartWindow(const char* programName);
