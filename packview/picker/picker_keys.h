#pragma once
// The picker's key loop, what each key code does to the highlight and the
// page, and the directory the user opens into the box.

#include <cstdint>

// The box drawn, Directory read, the path line and the first page (or the
// page of the entry waiting to be highlighted), or the message of an empty
// listing.
void OpenDirectory();

// Until a choice, a cancel or an empty listing ends it; sets Code.
void RunPickerKeys();
// Acts on one key code (letters already in capitals); true when the code
// ends the loop.
bool PickerKey(std::uint8_t code);

// DrawEntry(Current), Current := k, DrawHighlight(Current).
void MoveHighlight(int k);

// The page moves on or back by a row, or to the list's start or, with one
// column, to its end.
void ScrollDown();
void ScrollUp();
void GoFirst();
// The page of PageDown's steps from the list's start that holds entry k,
// k highlighted.
void GoTo(int k);
void GoLast();
void PageUp();
void PageDown();
// Long and short format swapped: the box drawn anew in the other width, on
// the page that holds the highlighted entry.
void SwitchFormat();
// Enter on the highlighted entry: true when it ends the loop with a name,
// false when a directory was opened in its place.
bool ChooseEntry();
