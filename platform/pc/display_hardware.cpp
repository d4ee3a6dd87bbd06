#include "platform/pc/display_hardware.h"

#include <algorithm>

#include "platform/pc/text_console.h"
#include "platform/seam/front_end.h"

PaletteEntry ReadPaletteEntry(std::uint8_t index) {
  PortOut(0x3C7, index);
  PaletteEntry entry;
  entry.red = PortIn(0x3C9);
  entry.green = PortIn(0x3C9);
  entry.blue = PortIn(0x3C9);
  return entry;
}

void WritePaletteEntry(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                       std::uint8_t blue) {
  PortOut(0x3C8, index);
  PortOut(0x3C9, red);
  PortOut(0x3C9, green);
  PortOut(0x3C9, blue);
}

// Waiting while the status bit is set and then until it is set again comes
// to the same thing as waiting for the start of the next frame.
void WaitVerticalRetrace() {
  const std::uint64_t now = Host().Now();
  Host().WaitUntil((now / TicksPerRetrace + 1) * TicksPerRetrace);
}

void SetIceColours(bool on) { Pc.attributeBlink = !on; }

bool IceColours() { return !Pc.attributeBlink; }

void SetCursorLines(std::uint8_t start, std::uint8_t end) {
  Pc.cursorStart = start;
  Pc.cursorEnd = end;
}

// As many whole rows as the display's lines hold (docs/quirks.md).
int FontRows() {
  return std::clamp(Pc.scanLines / std::max<int>(Pc.glyphLines, 1), 1, MostTextRows);
}

int RowsShown() { return Host().RowsShown(FontRows()); }

void SetTextRows(int rows) {
  const int column = Pc.cursorColumn, row = Pc.cursorRow;
  Pc.textRows = std::clamp(rows, 1, MostTextRows);
  SetWindow(1, 1, TextColumns, Pc.textRows);
  Pc.cursorColumn = column;
  Pc.cursorRow = std::min(row, Pc.textRows - 1);
  Pc.mouseRow = std::min(Pc.mouseRow, Pc.textRows - 1);
}

void SetDotsPerCharacter(int dots) { Pc.dotsPerCharacter = dots == 8 ? 8 : 9; }

void SetScanLines(int lines) { Pc.scanLines = lines == 350 ? 350 : 400; }

void SetDisplayAspect(DisplayAspect aspect) { Pc.aspect = aspect; }
