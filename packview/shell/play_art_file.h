#pragma once
// Playing one art file through the ANSI emulator.

#include "platform/pc/counted_string.h"

// Scrolls the screen clear and hands the file's art to AnsiPutByte, in
// order: at once, or as the modem line brings them when there is one. The
// art is that of ArtModeExtent in art mode; otherwise, and for .KRV files
// always, the bytes at offsets 6 to size - 130, so that a file of 135 bytes
// or fewer plays nothing. In art mode the art is drawn on a new canvas of
// ArtFileWidth columns instead, the screen a view of it that follows the
// cursor. A file that cannot be opened, positioned, sized
// or read ends the program with the run-time error report.
void PlayArtFile(CountedString<255> path);
