#pragma once
// Where the picker's box stands and drawing it: the page arithmetic (which
// entry numbers are on the page and where each of them is drawn), the box,
// the path line, the entries in the short or long format, the highlight and
// a page. Everything goes straight into the screen cells.

#include <cstdint>

#include "packview/picker/picker_state.h"

// The layout fields of Pick from PickerConfig, ShowLong and ScreenRows.
void ComputeLayout();

// The screen position of entry k on the page.
int EntryRow(int k);
int EntryColumn(int k);

// The page's last entry from its first: a full page, or the list's end.
void ComputeLastVisible();
// The row holding LastVisible becomes the page's bottom row.
void AlignPageToEnd();

// Where the highlighted entry stands in the list's rows.
bool OnFirstRow();
bool OnLastRow();
bool AtRowStart();
bool AtRowEnd();

// Clears the box and draws its frame, shadow, divider and tees.
void DrawPickerBox();
// Directory and NameMask over the top edge, the front cut off to fit.
void DrawPathLine();

// The 12-character name, or the 51-character long line of entry k.
PickerText FormatEntry(int k);
// "R", "H", "S", "A" in their places, blanks for the bits that are clear.
PickerText AttributeLetters(std::uint8_t attributes);

// Entry k in its own colour, or highlighted with its panel beside the list;
// nothing for an entry off the page.
void DrawEntry(int k);
void DrawHighlight(int k);
void DrawPage();
