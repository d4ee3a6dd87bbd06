#pragma once
// What the picker highlights beyond PickerConfig, for art mode: the entry
// it highlights when a call opens. Until it is set the picker highlights
// the first entry (docs/quirks.md).

#include "packview/picker/picker_state.h"

// The next PickFile call opens with the entry of this name highlighted, on
// the page that holds it, when its first listing has one; the name serves
// that one call.
void HighlightOnOpen(const PickerText& fileName);
// The name, given once; empty when none is waiting.
PickerText TakeOpeningHighlight();
