// The art pack viewer: a title screen with the list of the pack's *.KRV
// files in the current directory, each chosen file played through the ANSI
// emulator, until Esc puts the screen back as it was found.

#include "packview/ansi/ansi.h"
#include "packview/effects/palette_fades.h"
#include "packview/picker/picker.h"
#include "packview/sauce/sauce.h"
#include "packview/shell/command_line.h"
#include "packview/shell/draw_pictures.h"
#include "packview/shell/viewer.h"
#include "platform/dos/dos_services.h"
#include "platform/host/host.h"
#include "platform/pc/modem_line.h"
#include "platform/pc/text_console.h"
#include "platform/seam/piece_pictures.h"
#include "platform/winttt/winttt.h"

// The command line first, answered before anything starts; the host next,
// which refuses a bad speed of the line before the terminal is taken over,
// and the drive the paths make once it is up; the console before the
// toolkit, which takes the screen height from it; the toolkit before the
// picker, whose defaults follow its colour finding. The emulator is reset
// here once for the whole run (docs/quirks.md).
int main(int argc, char** argv) {
  ReadCommandLine(argc, argv);
  StartHost("packview", HostLine::Modem);
  StartModemLine();
  UseCommandLineDrive();
  StartDos();
  StartSauce();
  StartConsole();
  StartWinTTT();
  StartPicker();
  AnsiReset();
  StartPaletteFades();
  StartViewer();

  if (PicturesChosen()) DrawPictures();
  RunViewer();
  EndProgram(0);
}
