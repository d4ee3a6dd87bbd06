#pragma once
// The host's title in art mode (a terminal's, the window's, the page's):
// the name of the piece shown and, while it arrives on the modem line, the
// line's speed and whether it is held; the program's name in the list. The
// run without paths sets none.

#include <string>

#include "platform/pc/counted_string.h"

// The name the drive gives a file (a host file's, an archive entry's), in
// code page 437; the path itself where the drive gives none.
std::string PieceName(const CountedString<255>& path);

// "packview".
void TitleList();

// The piece's name (code page 437) from now on, arriving or arrived.
void TitlePiece(const std::string& name, bool arriving);

// The piece's name again, with the line as it stands now.
void TitleLine();
