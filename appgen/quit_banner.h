#pragma once
// The way out: a farewell banner with a four-second progress bar, then the
// palette found at start, the cursor and a clear light grey screen.

// Draws the small logo, the title line and the bar's brackets, from the top
// of a cleared screen.
void ShowQuitBanner();
// Everything after "4" at the menu up to the program's end.
void QuitSequence();
