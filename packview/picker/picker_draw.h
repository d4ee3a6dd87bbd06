#pragma once
// Drawing the picker: its box, the path line, the entries in the short or
// long format, the highlight and a page. Everything goes straight into the
// screen cells.

#include <cstdint>

#include "packview/picker/picker_state.h"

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
