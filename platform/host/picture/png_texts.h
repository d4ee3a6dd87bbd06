#pragma once
// A piece's record texts as a PNG's tEXt chunks.

#include <string>
#include <utility>
#include <vector>

#include "platform/seam/piece_pictures.h"

// Title, Author and Group, each when it is not empty, in Latin-1 as tEXt
// holds it: the code page's characters that Latin-1 has, "?" for the rest.
std::vector<std::pair<std::string, std::string>> PngTextChunks(const PieceTexts& texts);
