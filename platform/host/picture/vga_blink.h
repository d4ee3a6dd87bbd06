#pragma once
// The VGA's text blink: blinking characters and the cursor turn on and off
// at fixed counts of frames, and bit 7 of an attribute either blinks or
// brightens the background.

#include <cstdint>

#include "platform/pc/virtual_pc.h"

// Blinking text is shown for 16 frames, then hidden for 16.
inline constexpr std::uint64_t TextBlinkTicks = 16 * TicksPerRetrace;
// The cursor is shown for 8 frames, then hidden for 8.
inline constexpr std::uint64_t CursorBlinkTicks = 8 * TicksPerRetrace;

constexpr bool TextBlinkShown(std::uint64_t ticks) { return ticks / TextBlinkTicks % 2 == 0; }
constexpr bool CursorBlinkShown(std::uint64_t ticks) { return ticks / CursorBlinkTicks % 2 == 0; }

// Text colours 0-15.
struct AttributeColours {
  int foreground;
  int background;
};

// How an attribute shows: with iceColours, bit 7 is the background's bright
// bit; without, it blinks, and the VGA hides blinking text by drawing it in
// the background colour.
constexpr AttributeColours ColoursOfAttribute(std::uint8_t attribute, bool iceColours,
                                              bool blinkShown) {
  if (iceColours) return {attribute & 15, attribute >> 4};
  const int background = attribute >> 4 & 7;
  const bool hidden = (attribute & 0x80) && !blinkShown;
  return {hidden ? background : attribute & 15, background};
}
