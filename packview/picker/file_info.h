#pragma once
// The information panel beside the viewer's list: the SAUCE type, title,
// group, author and date of the highlighted file, at the fixed positions of
// the title screen's panel (labels in columns 23-29, values from column 30,
// rows 17-22).

// Reads the SAUCE record of entry k's file and shows it, or blanks the
// values when the file has none.
void ShowFileInfo(int k);
