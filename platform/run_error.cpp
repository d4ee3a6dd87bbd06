#include <cstdio>

#include "platform/dos_services.h"
#include "platform/front_end.h"
#include "platform/text_console.h"

void RunError(DosError code, CodeLocation where) {
  char text[48];
  std::snprintf(text, sizeof text, "Runtime error %03u at %04X:%04X.", code, where.segment,
                where.offset);
  // A line of its own: below any text on the cursor's row, and nothing left
  // of what stood on the row it takes (docs/quirks.md).
  if (CursorColumn() != 1) NewLine();
  ClearToLineEnd();
  PutText(CountedString<80>(text));
  NewLine();
  EndProgram(code, text);
}
