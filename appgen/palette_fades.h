#pragma once
// Every change of screen happens in the dark: all 256 palette entries step
// down to black, the new screen is drawn, and they step back up to the
// palette found at start. Each fade is 75 steps with 10 ms after each.

#include <array>
#include <cstdint>

// Red, green and blue (0-63) of entries 0 to 255. SavedPalette is the
// palette found at start; WorkingPalette is what was last written.
extern std::array<std::uint8_t, 768> SavedPalette;
extern std::array<std::uint8_t, 768> WorkingPalette;

// Both buffers all zero.
void StartFades();

// Reads the whole palette into SavedPalette and WorkingPalette.
void SavePalette();
// Each step moves every component one unit towards 0, or towards its saved
// value, and writes all 256 entries; all 75 steps run every time.
void FadeToBlack();
void FadeToSaved();
