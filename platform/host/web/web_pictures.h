#pragma once
// The page's "save picture": the piece offered at its prompt, written as a
// PNG a band of rows at a time, the rows compressed by the browser.

#include "platform/host/picture/screen_render.h"

// Whether a piece is offered now.
bool PictureOffered();

// The offered piece's PNG handed to the browser as a download, drawn in
// the BIOS's `font` and the cells `options` give, as the screen is; nothing
// when none is offered.
void SaveOfferedPicture(const VgaFont& font, const RenderOptions& options);
