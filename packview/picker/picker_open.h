#pragma once
// The picker's screen and directory: the copy of the screen and cursor
// taken at the start and put back at the end, and a directory opened into
// the box.

// Keeps the screen and the cursor and hides the cursor; without memory for
// the copy, sets OutOfMemory and does nothing else.
void SavePickerScreen();
// The screen (with RestoreOnExit) and the cursor put back; the list and the
// copy freed.
void RestorePickerScreen();
// The box drawn, Directory read, the path line and the first page, or the
// message of an empty listing.
void OpenDirectory();
