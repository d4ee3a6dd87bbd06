/*
 * Centres a line by writing leading blanks.
 */
#include "appgen/write_centred.h"

#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"

void WriteCentred(const CountedString<255>& Text) {
  const int spare = TextColumns - static_cast<int>(Text.Length());
  // For 69 characters, 11 columns are spare: (11 + 1) / 2 gives 6.
  const int blanks = spare > 0 ? (spare + 1) / 2 : 0;
  for (int i = 0; i < blanks; ++i) PutChar(' ');
  PutText(Text);
  NewLine();
}
