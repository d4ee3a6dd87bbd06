#pragma once
// The host's pointer as the PC's mouse. The PC's pointer moves by as many
// cells as the host's pointer moved, as a mouse moves its driver's pointer,
// and only while the toolkit reads the mouse, as the console reads the keys.

// Every report tells which cell the pointer is over; a press also names its
// button, a turn of the wheel its way.
struct MouseReport {
  enum class Action { Move, LeftPress, RightPress, WheelUp, WheelDown, WheelLeft, WheelRight };
  Action action;
  int column;  // a cell of the host's, counted from any origin
  int row;
};

class MouseFollower {
 public:
  // A report from the host; it reaches the PC only when `wanted`, a turn of
  // the wheel only when `wheelWanted` (and it moves nothing).
  void Take(const MouseReport& report, bool wanted, bool wheelWanted = false);

 private:
  bool known_ = false;  // the host pointer's cell is known from a report
  int column_ = 0;
  int row_ = 0;
};
