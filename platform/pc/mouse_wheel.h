#pragma once
// The mouse wheel, as a wheel mouse's driver counts it: notches turned and
// not yet taken. Only a reader of the wheel gets them; the console's and
// the toolkit's readers never see the wheel.

// Waits until a key is waiting (KeyWaiting) or either wheel has turned;
// the break key is noticed as at the console's key reads.
void AwaitKeyOrWheel();

// The notches turned since the last call, negative away from the user (up),
// positive towards; 0 when the wheel has not turned.
int TakeWheelTurns();
// The same of the horizontal wheel (tilted, or a touchpad's sideways
// scroll): negative to the left, positive to the right.
int TakeWheelSideTurns();
