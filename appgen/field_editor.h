#pragma once
// One answer typed into a fixed place of a form screen, between yellow
// brackets, each character echoed in a colour of its own.

#include <cstdint>

#include "platform/pc/counted_string.h"

// The brackets go in columns Column and Column + Length + 1 of Row, the
// characters between them. Every typed byte but Enter (13), Backspace (8)
// and Esc (27) is stored and echoed while fewer than Length (at most 81) are
// held; Backspace redraws the last position as a dot in LeaderColour. Enter
// or Esc ends the call with the typed bytes in Answer; Esc also sets
// Aborted, which is never cleared here.
void EditField(CountedString<255>& Answer, std::int16_t LeaderColour, std::int16_t Column,
               std::int16_t Row, std::int16_t Length, bool& Aborted);
