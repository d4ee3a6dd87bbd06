#pragma once
// Puts a snapshot back into the virtual PC, so that what the headless
// front-end recorded can be drawn again, as any front-end would draw it.

#include "tests/support/snapshot_reader.h"

// The machine powered on afresh, then the snapshot's cells, DAC and cursor.
// The snapshot does not record what attribute bit 7 means: iceColours says.
void RestoreSnapshot(const Snapshot& snapshot, bool iceColours = false);
