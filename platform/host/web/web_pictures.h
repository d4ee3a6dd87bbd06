#pragma once
// The page's "save picture": the piece offered at its prompt, written as a
// PNG a band of rows at a time, the rows compressed by the browser.

// Whether a piece is offered now.
bool PictureOffered();

// The offered piece's PNG handed to the browser as a download; nothing
// when none is offered.
void SaveOfferedPicture();
