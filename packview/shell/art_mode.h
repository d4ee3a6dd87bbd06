#pragma once
// Art mode: the viewer run on what its command line names (a pack as a
// directory or an archive, or art files played one after another) instead of
// the *.KRV files of the current directory. It is set once, at start, from
// the command line, before any other module of the viewer starts; the run
// with no paths is never in art mode, and nothing art mode adds happens in
// it.

// On when the command line names at least one path.
void StartArtMode(bool on);

bool ArtMode();
