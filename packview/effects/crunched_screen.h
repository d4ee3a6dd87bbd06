#pragma once
// The crunched screen format: a stream of characters and one-byte codes for
// colour changes, row ends and runs, expanded straight into ScreenCells.

#include <cstdint>

// The codes of the stream. Bytes 0x00-0x0F set the foreground, 0x10-0x17 the
// background; 0x1C-0x1F do nothing; 0x20 and above are characters.
inline constexpr std::uint8_t CrunchBackground = 0x10;
inline constexpr std::uint8_t CrunchNextRow = 0x18;
inline constexpr std::uint8_t CrunchBlankRun = 0x19;  // then n: n + 1 blanks
inline constexpr std::uint8_t CrunchCharRun = 0x1A;   // then n and a character: n + 1 of it
inline constexpr std::uint8_t CrunchBlink = 0x1B;     // flips the blink bit
inline constexpr std::uint8_t CrunchFirstChar = 0x20;

// Decodes count bytes of source onto the screen, the first row starting at
// destination, a cell of ScreenCells; the attribute starts at 0. Cells run on
// across row ends; only the next-row code goes back to a row start. Neither
// the cursor nor the display is touched. It reads no byte beyond count and
// writes no cell beyond the screen's last; a run code that the count cuts
// short ends the decoding with nothing written for it.
void DecodeCrunchedScreen(const std::uint8_t* source, std::uint8_t* destination,
                          std::uint16_t count);
