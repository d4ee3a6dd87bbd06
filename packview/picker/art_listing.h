#pragma once
// What the picker highlights beyond PickerConfig, for art mode: the entry
// it highlights when a call opens, and the files and folders a directory
// lists, for the prompt and the slideshow to go through. Until it is set the picker highlights
// the first entry (docs/quirks.md).

#include <vector>

#include "packview/picker/picker_state.h"

// The files the list holds in a directory (ending in a backslash), in the
// list's order, by their DOS names: what the list would show there but the
// directories.
std::vector<PickerText> ListedFiles(const PickerText& directory);
// Its subdirectories the same way, without "." and "..".
std::vector<PickerText> ListedDirectories(const PickerText& directory);

// The next PickFile call opens with the entry of this name highlighted, on
// the page that holds it, when its first listing has one; the name serves
// that one call.
void HighlightOnOpen(const PickerText& fileName);
// The name, given once; empty when none is waiting.
PickerText TakeOpeningHighlight();
