#pragma once
// What ansi_replay writes to standard output after each file it plays: the
// screen, the canvas and everything of the console and the emulator that the next byte
// could depend on, as one fixed-size record.

#include <cstdint>
#include <type_traits>

#include "platform/pc/virtual_pc.h"

struct ReplayRecord {
  std::uint8_t screen[ScreenBytes];
  std::uint64_t canvasRows, canvasRow, canvasDigest;
  std::int32_t canvasColumn;
  std::int32_t cursorColumn, cursorRow;
  std::int32_t window[4];
  std::uint8_t attribute;
  std::uint8_t iceColours;
  std::uint8_t pendingLength;
  std::uint8_t pending[255];
  std::int16_t foreground, background;
  std::uint8_t bold, blink, reverse, attrChanged;
  std::int32_t savedRow, savedColumn;
  std::uint32_t beeps, toneCalls, toneHz;
  std::uint64_t now;  // virtual time: every pause of a bell counts
};
static_assert(std::is_trivially_copyable_v<ReplayRecord>);
