#pragma once
// Where the picker's box stands and the page arithmetic: which entry numbers
// are on the page and where each of them is drawn.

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
