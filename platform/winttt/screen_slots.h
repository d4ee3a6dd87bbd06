#pragma once
// The toolkit's screen slots, emptied by its start-up.

void StartScreenSlots();
