/*
 * Waits for a key or a wheel turn, and hands over the notches counted in Pc, zeroing each count as
 * taken.
 */
#include "platform/pc/mouse_wheel.h"

#include "platform/seam/front_end.h"
#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"

void AwaitKeyOrWheel() {
  CheckBreak();
  // The wheel counts are only tested here, so they remain for the Take calls.
  while (!KeyWaiting() && Pc.wheelTurns == 0 && Pc.wheelSideTurns == 0) {
    Host().AwaitInput(InputReader::Wheel);
    CheckBreak();
  }
}

int TakeWheelTurns() {
  const int turns = Pc.wheelTurns;
  Pc.wheelTurns = 0;
  return turns;
}

// The horizontal wheel's notches, counted apart from the wheel's
// (docs/quirks.md).
int TakeWheelSideTurns() {
  const int turns = Pc.wheelSideTurns;
  Pc.wheelSideTurns = 0;
  return turns;
}
