#include <cstdio>
#include <string>

#include "platform/dos/dos_services.h"
#include "platform/seam/front_end.h"
#include "platform/pc/text_console.h"

namespace {

constexpr std::uint8_t LightGrey = 7;
constexpr std::uint8_t Black = 0;

}  // namespace

void RunError(DosError code, CodeLocation where) {
  char text[48];
  std::snprintf(text, sizeof text, "Runtime error %03u at %04X:%04X.", code, where.segment,
                where.offset);
  // A line of its own: the cursor's row when it is blank, else the row below,
  // with nothing left of what stood on the row it takes (docs/quirks.md).
  // Mended: a row
  // holding text is never written over from the cursor's column 1 (a form's
  // last field), and the report is light grey on black whatever colour the
  // program left.
  SetForeground(LightGrey);
  SetBackground(Black);
  if (RowBlankFrom(1))
    MoveCursor(1, CursorRow());
  else
    NewLine();
  ClearToLineEnd();
  PutText(CountedString<80>(text));
  NewLine();
  // Standard error also names the program and what failed (docs/quirks.md).
  std::string line = text;
  if (*ProgramName()) line = std::string(ProgramName()) + ": " + line;
  if (!DosFailure().empty()) line += " (" + DosFailure() + ")";
  EndProgram(code, line);
}
