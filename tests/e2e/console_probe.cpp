// A small program on the platform for the end-to-end tests of the
// front-ends: each key does one thing a real program would do.

#include <cstdio>

#include "platform/pc/display_hardware.h"
#include "platform/dos/dos_services.h"
#include "platform/host/host.h"
#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"

int main() {
  StartHost("console_probe");
  StartConsole();
  PutText(CountedString<80>("probe ready"));
  NewLine();
  for (;;) {
    const std::uint8_t key = AwaitKey();
    switch (key) {
      case 'q':
        EndProgram(0);
      case 'e':
        EndProgram(42);
      case 'p':
        WritePaletteEntry(1, 0x3F, 0x00, 0x15);
        break;
      case 't':
        ToneOn(440);
        PauseMs(100);
        ToneOff();
        break;
      case 'b':
        PutChar(7);
        break;
      case 'w':
        WaitVerticalRetrace();
        break;
      case 'h':
        SetCursorLines(0x20, 0);
        break;
      case 'c':
        SetForeground(14);
        SetBackground(1);
        break;
      case 'n':
        SetWindow(1, 10, 80, 20);
        break;
      case 'l':
        // A run-time error with the cursor at the start of a row of text.
        for (int i = 0; i < 79; ++i) PutChar('.');
        PutChar(13);
        RunError(DosAccessDenied, {0x0ABC, 0x0DEF});
      case 'k':
        SetForeground(16 + 14);  // blinking yellow
        break;
      case 'm': {
        // Waits as the toolkit's key reader does, then shows the mouse.
        PutText(CountedString<80>("mouse:"));
        Host().AwaitInput(InputReader::Toolkit);
        char text[48];
        std::snprintf(text, sizeof text, " %d %d left %u right %u", Pc.mouseColumn + 1,
                      Pc.mouseRow + 1, Pc.leftPresses, Pc.rightPresses);
        PutText(CountedString<80>(text));
        NewLine();
        break;
      }
      case 'r':
        RunError(DosFileNotFound, {0x1234, 0x0010});
      case 'z':
        // A pause long enough to be caught in, then an end to tell by.
        PauseMs(2000);
        EndProgram(7);
      default: {
        PutChar(key);
        char text[16];
        std::snprintf(text, sizeof text, " key %02X", key);
        PutText(CountedString<80>(text));
        NewLine();
      }
    }
  }
}
