#pragma once
// A piece of a format drawn as a picture of cells (binary text, XBin,
// Artworx, iCE Draw, Tundra Draw, PCBoard, Avatar), in art mode: read whole,
// put on the canvas at its own width, in its own palette and iCE colours,
// with a line below it where a damaged file stopped.

#include "packview/formats/art_kind.h"
#include "platform/pc/counted_string.h"

// Draws the file of `kind` on the canvas (started anew at the piece's
// width), loads its palette into the DAC as a viewer of the time did, its
// font into the character generator, and turns iCE colours on when it
// asks. A file that cannot be opened or read
// ends the program with the run-time error report, as playback does.
void PlayArtPicture(const CountedString<255>& path, const ArtKind& kind);

// After the piece: the DAC's sixteen text colours as they were before it.
void PutBackArtPalette();
