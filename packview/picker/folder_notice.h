#pragma once
// For art mode: whether a folder of the list can be entered, and the line
// that says why not: the picker stays in the folder it shows, on that
// entry, with the line across the screen's next-to-last row until the next
// key. Until it is switched on, a folder is entered whatever it holds, as
// the picker's own rule has it (docs/quirks.md).

#include <string_view>

#include "packview/picker/picker_state.h"

// Switches the check of folders before they are entered on or off.
void CheckFolders(bool on);
bool FoldersChecked();

// Empty when the folder named (an entry of Directory, ".." included) can be
// read and its path, with the search pattern, fits a PickerText; else the
// line that says why.
std::string_view WhyNotEntered(const PickerText& name);

// The line written, light grey on black, the rest of its row blanked.
void ShowFolderNotice(std::string_view why);

// The row as the picker found it, when a notice shows.
void ClearFolderNotice();
