#pragma once
// The frames a front-end that draws pixels presents: the renderer's picture
// of the PC's screen at a moment, in the VGA's blink phases for it, kept
// beside the one last shown so that only a picture that differs is shown.

#include <cstdint>

#include "platform/host/picture/screen_render.h"

class ScreenFrames {
 public:
  ScreenFrames(const VgaFont& font, RenderOptions options);

  // The picture at tick `now`, or null when it is the one shown last; a
  // picture returned counts as shown.
  const ScreenPicture* Next(std::uint64_t now);
  // How often the screen as last drawn changes by itself (ScreenBlinkTicks).
  std::uint64_t BlinkTicks() const { return blinkTicks_; }
  const VgaFont& Font() const { return font_; }
  const RenderOptions& Options() const { return options_; }

 private:
  VgaFont font_;
  RenderOptions options_;
  ScreenPicture picture_;  // being drawn
  ScreenPicture shown_;
  std::uint64_t blinkTicks_ = 0;
};
