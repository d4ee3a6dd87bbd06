/*
 * Powers the machine on, then copies a parsed snapshot over its screen cells, palette and cursor.
 */
#include "tests/support/snapshot_machine.h"

#include <cstring>

#include "platform/pc/display_hardware.h"
#include "platform/pc/virtual_pc.h"

void RestoreSnapshot(const Snapshot& s, bool iceColours) {
  StartMachine();
  SetIceColours(iceColours);
  Pc.textRows = s.Rows();
  for (int i = 0; i < TextColumns * s.Rows(); ++i) {
    ScreenCells[2 * i] = s.chars[i];
    ScreenCells[2 * i + 1] = s.attrs[i];
  }
  for (int i = 0; i < 256; ++i) std::memcpy(Pc.dac[i], s.dac[i].data(), 3);
  // The snapshot counts the cursor from 1 and the PC from 0: column 1 becomes 0.
  Pc.cursorColumn = s.cursor[0] - 1;
  Pc.cursorRow = s.cursor[1] - 1;
  Pc.cursorStart = static_cast<std::uint8_t>(s.cursor[2]);
  Pc.cursorEnd = static_cast<std::uint8_t>(s.cursor[3]);
}
