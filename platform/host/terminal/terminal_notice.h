#pragma once
// The notice a terminal too small for the screen shows in its place.

#include <string>
#include <vector>

// The notice's lines for a terminal of columns x rows: what size the
// program needs, what size this one is and how to quit, broken between
// words so that no line is wider than the terminal (a word wider than it
// is cut), and no more lines than it has rows (docs/quirks.md).
// The rows a terminal needs: all the screen's, or where the screen fits
// loosely (art mode) one fewer.
int RowsNeeded();

std::vector<std::string> TooSmallNotice(const std::string& programName, int columns, int rows);
