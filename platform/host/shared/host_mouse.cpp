/*
 * Turns the host's pointer positions into movements of the PC's pointer, kept within the text
 * screen, and adds up presses and wheel turns in Pc.
 */
#include "platform/host/shared/host_mouse.h"

#include <algorithm>

#include "platform/pc/virtual_pc.h"

void MouseFollower::Take(const MouseReport& report, bool wanted, bool wheelWanted) {
  using Action = MouseReport::Action;
  switch (report.action) {
    case Action::WheelUp:
    case Action::WheelDown:
      if (wheelWanted) Pc.wheelTurns += report.action == Action::WheelUp ? -1 : 1;
      return;
    case Action::WheelLeft:
    case Action::WheelRight:
      if (wheelWanted) Pc.wheelSideTurns += report.action == Action::WheelLeft ? -1 : 1;
      return;
    default:
      break;
  }
  if (wanted) {
    // The first report has nothing to be measured from; after that, going from column 10 to 13
    // moves the PC's pointer by 3.
    if (known_) {
      Pc.mouseColumn = std::clamp(Pc.mouseColumn + report.column - column_, 0, TextColumns - 1);
      Pc.mouseRow = std::clamp(Pc.mouseRow + report.row - row_, 0, Pc.textRows - 1);
    }
    if (report.action == MouseReport::Action::LeftPress) ++Pc.leftPresses;
    if (report.action == MouseReport::Action::RightPress) ++Pc.rightPresses;
  }
  // Kept even when not wanted, so that the pointer does not jump by the movement in between once
  // it is wanted again.
  known_ = true;
  column_ = report.column;
  row_ = report.row;
}
