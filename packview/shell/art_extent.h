#pragma once
// Which bytes of an art file are played. A pack's own .KRV files have a
// six-byte header and a 129-byte trailer around the art; art from anywhere
// else, played in art mode, is its bytes from the first up to what ends
// them: the end-of-file mark, the SAUCE trailer, or the end of the file.

#include <cstdint>

#include "platform/pc/counted_string.h"

struct ArtExtent {
  std::uint32_t first;    // the offset of the first byte played
  std::uint32_t trailer;  // the bytes at the end of the file as it stands, never played
  std::uint32_t end;      // nothing from this offset on is played
  bool endsAtMark;        // the first end-of-file byte (26) ends the art, unplayed
};

// Text whose lines end in a line feed alone, as other systems write it:
// its first bytes hold a line feed (10) and no carriage return (13). Its
// line feeds are played as CR LF, so that every line starts in the first
// column instead of stepping right (docs/quirks.md).
bool EndsLinesWithLineFeedsAlone(const std::uint8_t* bytes, std::uint32_t count);

// From offset 6 to the file's size - 129, the trailer never examined.
ArtExtent PackFraming();

// The pack's framing for a name with the extension .KRV (any case); for
// any other, from offset 0 up to the first end-of-file byte or, where the
// file's last 128 bytes are a SAUCE record, up to that record or the
// comment block ("COMNT" and its lines) before it; size is the file's as
// it was opened. Reads the trailer into SauceRecord and SauceCommentBlock.
ArtExtent ArtModeExtent(const CountedString<255>& path, std::uint32_t size);
