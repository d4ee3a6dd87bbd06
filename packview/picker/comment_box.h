#pragma once
// The comment block of a file's SAUCE record in a framed box of its own,
// over the information panel or in the middle of the screen, scrolled with
// Up and Down and closed by any other key; the screen and the cursor come
// back as they were.

#include "platform/pc/counted_string.h"

enum class CommentPlace {
  OverPanel,  // over the list screen's panel, rows 16 to 24
  Centred,    // in the middle of the screen, over the art
};

// The comment lines of the file's record, or a line saying it has none.
void ShowComments(const CountedString<80>& path, CommentPlace place);
