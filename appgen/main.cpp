// The application generator: a menu, three forms and the application files
// they write into the current directory.

#include "appgen/command_line.h"
#include "appgen/cursor.h"
#include "appgen/menu.h"
#include "appgen/palette_fades.h"
#include "appgen/quit_banner.h"
#include "platform/dos/dos_services.h"
#include "platform/host/host.h"
#include "platform/pc/text_console.h"

// The command line is answered before anything starts. No clean-up of its own: a run that ends on a file error or a break keeps
// the cursor hidden and the palette as it stands (docs/quirks.md).
int main(int argc, char** argv) {
  ReadCommandLine(argc, argv);
  StartHost("appgen");
  StartConsole();
  StartDos();
  StartFades();
  StartMenu();

  HideCursor();
  SavePalette();
  SetBackground(0);
  MenuLoop();
  QuitSequence();
  EndProgram(0);
}
