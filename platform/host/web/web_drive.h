#pragma once
// Drive C: of a program in a web page, in memory: the files built into the
// page or, when the page was given a pack (a zip archive that ?pack= names
// or that was dropped on it), the pack's files instead. Made when first
// asked for, which may be before the machine starts (the command line's
// paths are looked at first).

#include "platform/host/drives/memory_drive.h"

MemoryDrive& PageDrive();
