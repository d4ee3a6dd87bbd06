#pragma once
// Art mode at the key prompt: the prompt stands on the row below the
// piece's last row that shows anything, and the view moves over the
// canvas, that row included, while the prompt waits.

#include <string_view>

#include "platform/pc/counted_string.h"

// Writes the prompt in the console's attribute on the row below the piece:
// on the screen where the view as playback left it shows that row, else
// with the view moved so that the piece's last rows stand above it on the
// bottom row. Then Up and Down move the view one row, PgUp and PgDn a
// screen less one row, Home to the piece's first row and End to the
// prompt's; Left and Right one column, Ctrl-Left and Ctrl-Right 40; a
// notch of the mouse wheel three rows, of the horizontal wheel 8 columns;
// Tab shows the piece's SAUCE comments in a box in the middle of the view,
// until a key closes it. Returns when any other key is waiting, for the
// prompt to take it as it always does.
void ScrollAtPrompt(std::string_view prompt, const CountedString<80>& piece);
