#pragma once
// What a file on drive C: is, for art mode: its first bytes, its SAUCE
// record and its name, told apart as the art formats tell them.

#include "packview/formats/art_kind.h"
#include "platform/pc/counted_string.h"

// A file that cannot be opened or read is taken for character art, so that
// playing it reports what failed, as for any other; so is one that opens at
// another size than its entry in the directory gives, which is the drive's
// line in its place.
ArtKind ArtFileKind(const CountedString<255>& path);

// The line a file that is not art shows in its place: "Not played: PNG
// picture, not art."
CountedString<255> NotPlayedLine(const ArtKind& kind);
