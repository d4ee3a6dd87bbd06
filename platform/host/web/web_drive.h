#pragma once
// Drive C: of a program in a web page: the files built into the page, in
// memory, or, when the page was given a pack (a zip archive that ?pack=
// names or that was dropped on it), the pack read in place as the native
// viewer reads an archive, the browser only inflating its files. Made when
// first asked for, which may be before the machine starts (the command
// line's paths are looked at first).

#include "platform/seam/drive.h"

Drive& PageDrive();

// The page was given a pack it cannot browse; the page says why.
bool PagePackRefused();
