#pragma once
// The viewer's title screen in the crunched format: the group's logo and
// name, the frame of the file list and the information box beside it. Drawn
// in packview/art/ and crunched by tools/art_source at build time.
//
// Decoded from the top-left cell it writes rows 1-6, 8-23 from column 1,
// each to its own last column, and leaves row 7, rows 24-25 and the rest of
// every row as they were. The list box is columns 1-18 of rows 9-23 (inside:
// 2-17 of 10-22); the information box's labels stand in columns 23-29 of
// rows 17-22 with their value fields in columns 30-64.

#include <array>
#include <cstdint>

inline constexpr std::size_t TitleScreenSize = 760;

extern const std::array<std::uint8_t, TitleScreenSize> TitleScreenData;
