#pragma once
// The generator's stored screens: the menu and the three forms, each a whole
// text screen of character and attribute bytes, drawn in appgen/art/.

#include <array>
#include <cstdint>

#include "platform/pc/display_hardware.h"

using ScreenImage = std::array<std::uint8_t, ScreenBytes>;

extern const ScreenImage MenuScreen;
extern const ScreenImage ArtistScreen;
extern const ScreenImage SiteScreen;
extern const ScreenImage RequestScreen;

// All 4000 bytes onto ScreenCells from the top-left cell; the cursor and the
// console's attribute stay as they are.
void CopyScreenImage(const ScreenImage& image);
