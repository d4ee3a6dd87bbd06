#pragma once
// Art mode around each file played: every file starts on a fresh emulator
// with the colours its SAUCE record asks for, the prompt after it is always
// readable, and the picker comes back where the file was.

#include "platform/pc/counted_string.h"

// The emulator on the canvas; keys end the title's fades; the colours of
// the run, as KRV_ICE or --ice set them at start; the picker lists the
// directories and every file.
void StartArtPlay(CountedString<80>& fileMask);

// Before a file plays: the emulator reset, the console in light grey on
// black, iCE colours when the run has them or the file's SAUCE record asks
// for them (bit 0 of its flags, for character art and binary text), the
// font, letter spacing and aspect it asks for, and the file's width taken
// from the record.
void BeforeArtFile(const CountedString<255>& path);

// Every file's width from now on, over its record: `columns` (1 to
// CanvasMostColumns), or 0 for the record's.
void ChooseArtWidth(int columns);

// The width of the file BeforeArtFile last looked at: its SAUCE record's
// TInfo1 for character art, 1 to CanvasMostColumns, else 80; or the width
// chosen.
int ArtFileWidth();

// The prompt's colours: light grey on black.
void BeforeArtPrompt();

// After the prompt's key: the run's colours, the palette and the standard
// font back, and the mask and the highlight that bring the picker back on
// the file just played.
void AfterArtFile(const CountedString<255>& path, CountedString<80>& fileMask);
