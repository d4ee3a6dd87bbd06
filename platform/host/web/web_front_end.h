#pragma once
// The web front-end: the virtual PC in a web page, compiled to WebAssembly.
// The screen is drawn dot for dot by the renderer into the page's canvas at
// a whole-number scale, centred, and only when it changed; the page's keys
// and mouse are the PC's, the speaker sounds through Web Audio and time is
// the browser's clock. Every wait of the program gives the browser control
// until it is over or input comes.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/shared/host_mouse.h"
#include "platform/host/shared/real_time_front_end.h"
#include "platform/host/picture/screen_frames.h"
#include "platform/host/window/window_layout.h"

class WebFrontEnd final : public RealTimeFrontEnd {
 public:
  WebFrontEnd(const VgaFont& font, RenderOptions options);

  void Sound() override;
  void ShowTitle(std::string_view title) override;
  void Finish(int exitCode) override;

 private:
  void Present(std::uint64_t now) override;
  void Pump(std::uint64_t deadline) override;
  std::uint64_t BlinkTicks() const override { return frames_.BlinkTicks(); }
  // Takes every event the page has queued.
  void TakeEvents();
  // Places the picture in a canvas of width x height pixels.
  void Place(int width, int height);
  // Places it anew when the picture changes size or the shape of its dots.
  void Replace(const ScreenPicture& picture, bool squareDots);
  void TakePointer(MouseReport::Action action, int x, int y);

  ScreenFrames frames_;
  MouseFollower mouse_;
  Placement placement_{};
  int roomWidth_ = 0, roomHeight_ = 0;
  int pictureWidth_ = 0, pictureHeight_ = 0;
  bool squareDots_ = false;
  std::uint64_t lastYield_ = 0;
  unsigned toneHz_ = 0;
  unsigned beepsHeard_ = 0;
};

// The front-end in the font built into the page.
std::unique_ptr<FrontEnd> StartWeb(const char* programName);

// A file the program wrote, handed to the browser as a download under the
// last name of its path.
void HandToBrowser(const std::string& path, const std::string& bytes);
