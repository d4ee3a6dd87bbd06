#pragma once
// The viewer's fades: palette entries 0 to 63, which hold every colour the
// text attributes show, step to black and back; the screen's cells are not
// touched (docs/quirks.md). Each fade is 64 steps paced by vertical
// retraces.

#include <array>
#include <cstdint>

#include "platform/pc/display_hardware.h"

inline constexpr int FadedEntries = 64;
using FadePalette = std::array<PaletteEntry, FadedEntries>;

// The colours read by the latest fade-out; all black before the first.
extern FadePalette ViewerPalette;

// ViewerPalette all black; keys leave the fades alone.
void StartPaletteFades();
// From now on a key typed during a fade ends it, on its last step's colours.
void EndFadesOnKeys();

// Reads entries 0-63 into palette, then takes them to black: each step waits
// for waits + 1 retraces and then writes every entry, one unit darker than
// the step before, so the first step shows the colours as read and the last
// shows black.
void PaletteFadeOut(std::uint8_t waits, FadePalette& palette);
// Brings entries 0-63 from black up to palette: each step waits for waits
// retraces (none at 0) and then writes every entry, one unit nearer its
// colour than the step before, so the first step shows black and the last
// the colours.
void PaletteFadeIn(std::uint8_t waits, const FadePalette& palette);
