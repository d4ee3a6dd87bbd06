#pragma once
// Art mode at the key prompt: the piece that played can be looked at whole,
// its rows scrolled off the top (ScrolledRows) above the screen as playback
// left it. The view is drawn into the screen itself.

// Up and Down move the view one row, PgUp and PgDn 24, Home shows the
// piece from its first row and End the screen as playback left it, with
// the prompt; a notch of the mouse wheel moves three rows. With nothing
// kept these keys do nothing. Returns when any other key is waiting, with
// the screen and the cursor as playback left them, for the prompt to take
// that key as it always does.
void ScrollAtPrompt();
