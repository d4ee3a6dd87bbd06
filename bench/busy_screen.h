#pragma once
// What the benchmarks of screen pictures draw: a busy screen, every cell a
// different glyph and attribute, in the standard font when it is installed.

#include "platform/host/picture/vga_font.h"

// The standard font, or glyphs of noise when it is missing: the time does
// not depend on the dots.
VgaFont BenchFont();

// The machine powered on, then every cell's glyph and attribute at random
// and the cursor in the middle.
void FillBusyScreen();
