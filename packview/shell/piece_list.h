#pragma once
// The pieces a run that makes pictures draws: the files of the command line
// in the order given, or every file of the pack on drive C:, folder by
// folder as the list shows them (the folders first, each by its DOS name,
// then the files), the folders' own files after what they hold.

#include <string>
#include <vector>

#include "platform/pc/counted_string.h"

struct ListedPiece {
  CountedString<255> dosPath;  // to play it: C:\ART\PIECE.ANS
  std::string name;            // its own names, "/" between them: ART/PIECE.ANS
};

std::vector<ListedPiece> ListPieces();
