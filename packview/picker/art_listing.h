#pragma once
// What the picker lists and highlights beyond PickerConfig, for art mode:
// the extensions of the files it lists, and the entry it highlights when a
// call opens. Until they are set the picker lists every file its mask
// matches and highlights the first entry (docs/quirks.md).

#include <string_view>
#include <vector>

#include "packview/picker/picker_state.h"

// Files are listed only when their extension is one of these (compared
// without regard to case); directories always are. Empty: every file.
void ListExtensions(std::vector<CountedString<3>> extensions);
bool ExtensionListed(std::string_view fileName);

// The next PickFile call opens with the entry of this name highlighted, on
// the page that holds it, when its first listing has one; the name serves
// that one call.
void HighlightOnOpen(const PickerText& fileName);
// The name, given once; empty when none is waiting.
PickerText TakeOpeningHighlight();
