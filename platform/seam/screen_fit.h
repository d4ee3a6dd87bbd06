#pragma once
// How a host may fit the PC's 80 x 25 screen into what it has. The run
// without paths needs all of it at the top left; art mode takes a terminal
// one row short, the 25th row then unseen, centres the screen in a wider
// one, and shows a piece in all the rows of a taller one (docs/quirks.md).
// Set before the host starts.

void FitScreenLoosely();
bool ScreenFitsLoosely();
