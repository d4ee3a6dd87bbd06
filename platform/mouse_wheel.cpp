/*
 * Waits for a key or wheel turns; taking the turns zeroes their count.
 */
#include "platform/mouse_wheel.h"

#include "platform/front_end.h"
#include "platform/text_console.h"
#include "platform/virtual_pc.h"

void AwaitKeyOrWheel() {
  CheckBreak();
  while (!KeyWaiting() && Pc.wheelTurns == 0) {
    Host().AwaitInput(InputReader::Wheel);
    // Checked after each wait, since the loop's condition ignores a pending break.
    CheckBreak();
  }
}

int TakeWheelTurns() {
  const int turns = Pc.wheelTurns;
  Pc.wheelTurns = 0;
  return turns;
}
