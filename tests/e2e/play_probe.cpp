// A small program on the platform for the end-to-end tests of playback: it
// starts as the viewer does, plays the art file named by its argument and
// ends with exit code 0.

#include <cstdio>

#include "packview/ansi/ansi.h"
#include "packview/shell/play_art_file.h"
#include "platform/dos/dos_services.h"
#include "platform/host/host.h"
#include "platform/pc/modem_line.h"
#include "platform/pc/text_console.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: play_probe DOS-PATH\n", stderr);
    return 64;
  }
  StartHost("play_probe", HostLine::Modem);
  StartModemLine();
  StartConsole();
  StartDos();
  AnsiReset();
  PlayArtFile(argv[1]);
  EndProgram(0);
}
