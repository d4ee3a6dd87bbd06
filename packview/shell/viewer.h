#pragma once
// The viewer's main flow: the title screen between two fades, the picker
// inside it, the chosen file played and the key prompt, over and over until
// the picker ends without a choice; then the screen as found comes back.

#include <cstdint>

#include "platform/pc/counted_string.h"

extern CountedString<80> FileMask;    // what every PickFile call lists: "*.KRV"
extern CountedString<80> ChosenName;  // the name the last PickFile call returned
extern std::uint16_t PickStatus;      // its result code; 0 when a file was chosen
extern CountedString<255> PlayPath;   // the file to play: ChosenName as it stands

// FileMask set, the rest empty.
void StartViewer();

// Fades out whatever is shown, scrolls the window 25 lines, decodes the
// title screen over what that leaves and fades in. The cursor stays in
// column 1 of the bottom row.
void ShowTitleScreen();
// The same without the fades, in the colours as they stand: art mode's way
// back from a piece to the list.
void ShowTitleScreenAtOnce();

// Keeps the screen as found in toolkit slot 2, gives the picker the viewer's
// values, then shows the title screen and the picker, plays each file chosen
// and waits at the prompt, until the picker returns without a choice; then
// puts slot 2 back.
void RunViewer();
