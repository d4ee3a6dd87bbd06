#pragma once
// Art mode's slideshow: every art file of the pack in turn (folders in the
// listing's order, depth first, or a random order that visits each once),
// each held for a while once it has arrived; a piece taller than the
// screen is first scrolled through. While a piece arrives the playback's
// keys work as ever; after it Esc ends the slideshow, Space pauses and
// resumes, N and P skip to the next and the previous piece (P at the
// first does nothing).

#include <string>
#include <vector>

#include "platform/pc/counted_string.h"

struct SlideshowSettings {
  bool on = false;
  unsigned holdSeconds = 8;
  bool shuffle = false;
  bool loop = false;         // after the last piece, the first again
  unsigned scrollRate = 20;  // rows a second
};

// Off until the command line asks for it.
void StartSlideshow(const SlideshowSettings& settings);
bool SlideshowChosen();

struct SlidePiece {
  CountedString<255> path;
  std::string name;  // as the title shows it
};

// The art files of drive C: as the list shows them, depth first; a file
// that is not art is passed over.
std::vector<SlidePiece> PackPieces();

// Shows the pieces, then returns (Esc, or after the last without --loop).
// The mask is left to bring the list back on the last piece shown.
void RunSlideshow(std::vector<SlidePiece> pieces, CountedString<80>& fileMask);
