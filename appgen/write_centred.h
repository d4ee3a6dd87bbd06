#pragma once
// A text centred on an 80-column line, from the cursor, in the current
// attribute.

#include "platform/pc/counted_string.h"

// (80 - length) / 2 blanks, halves rounded up and none for a text of 80 or
// more; then the text and a line end.
void WriteCentred(const CountedString<255>& Text);
