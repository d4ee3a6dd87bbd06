#include "appgen/cursor.h"

#include "platform/pc/display_hardware.h"

// Start line bit 5 switches the cursor off.
void HideCursor() { SetCursorLines(0x20, 0); }

void ShowCursor() { SetCursorLines(6, 7); }
