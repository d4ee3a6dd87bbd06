#pragma once
// Playing one art file through the ANSI emulator.

#include "platform/counted_string.h"

// Scrolls the screen clear and hands the bytes at offsets 6 to size - 130 of
// the file to AnsiPutByte, in order: at once, or as the modem line brings
// them when there is one. A file of 135 bytes or fewer plays nothing. A file
// that cannot be opened, positioned, sized or read ends the program with the
// run-time error report.
void PlayArtFile(CountedString<255> path);
