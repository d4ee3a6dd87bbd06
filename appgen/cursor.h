#pragma once
// The text cursor: hidden for the whole run, shown again at the end.

void HideCursor();
// Scan lines 6 to 7, whatever the shape was at start.
void ShowCursor();
