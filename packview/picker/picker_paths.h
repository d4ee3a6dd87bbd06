#pragma once
// The picker's path arithmetic: the caller's mask split into the directory
// to list and its name pattern, and the directories the user moves to.
// Every text is cut to 80 characters.

#include "packview/picker/picker_state.h"

// Directory and NameMask from Mask and StartDirectory.
void SplitMask();

// A closing backslash added if it is missing; an empty text gives "\".
PickerText AddBackslash(const PickerText& text);
// One closing backslash removed.
PickerText StripBackslash(const PickerText& text);
// Up to and including the last backslash before the closing one:
// C:\ART\PACK\ gives C:\ART\, and ART\ the empty text.
PickerText ParentDirectory(const PickerText& text);
PickerText SubdirectoryPath(const PickerText& name);
