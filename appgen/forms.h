#pragma once
// The three application forms. Each shows its screen, takes its fields one
// after another and, unless Esc gives up, writes its file anew: ARTIST.APP,
// SITE.APP or REQUEST.APP in the current directory. Called with the palette
// faded to black.

void RunArtistForm();
void RunSiteForm();
void RunRequestForm();
