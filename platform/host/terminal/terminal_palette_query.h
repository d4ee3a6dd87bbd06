#pragma once
// Whether the terminal lets its palette be set and read: a query of one
// palette entry (OSC 4), then a request for the terminal's attributes,
// which every terminal answers; an answer to the first means yes.

#include <string>

// Asks and waits for the answers, half a second at most. Whatever else the
// terminal sent meanwhile, such as keys typed, is appended to `typed`.
bool TerminalAnswersPaletteQuery(std::string& typed);
