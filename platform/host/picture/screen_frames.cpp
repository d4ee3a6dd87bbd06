/*
 * Draws the screen into a spare picture and swaps it with the shown one only when their pixels
 * differ, so a returned picture keeps its contents until a later change.
 */
#include "platform/host/picture/screen_frames.h"

#include <utility>

#include "platform/host/picture/vga_blink.h"

ScreenFrames::ScreenFrames(const VgaFont& font, RenderOptions options)
    : font_(font), options_(options) {}

const ScreenPicture* ScreenFrames::Next(std::uint64_t now) {
  RenderOptions options = options_;
  options.blinkShown = TextBlinkShown(now);
  options.cursorShown = CursorBlinkShown(now);
  RenderScreen(font_, options, picture_);
  blinkTicks_ = ScreenBlinkTicks();
  if (picture_.pixels == shown_.pixels) return nullptr;
  std::swap(picture_, shown_);
  return &shown_;
}
