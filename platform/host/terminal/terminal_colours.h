#pragma once
// Colours as a terminal takes them: a DAC entry becomes 24-bit colour, the
// nearest entry of the 256-colour palette, the nearest of the 16 basic
// colours, or, with the terminal's own 16 entries set from the DAC, exactly
// itself; and a colour becomes the parameters of a colour escape sequence.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/host/picture/dac_colour.h"

// TerminalPalette: text colour c shows through the terminal's palette entry
// PaletteEntryOfColour(c), which is set to the DAC's colour (OSC 4).
enum class ColourMode { TrueColour, Palette256, Basic16, TerminalPalette };

// KRV_COLORS ("truecolor", "256", "16" or "palette") when set, else 24-bit
// colour when COLORTERM says "truecolor" or "24bit", else the mode the
// terminal's description gives. Either text may be null; nullopt when
// KRV_COLORS holds anything else.
std::optional<ColourMode> ChooseColourMode(const char* krvColors, const char* colorTerm,
                                           ColourMode described = ColourMode::Palette256);

// The colour the terminal shows for a DAC entry (6-bit red, green, blue), as
// this mode numbers its colours: 0xRRGGBB, a palette index 16-255, or a
// basic colour 0-15 in the terminal's order (1 red, 4 blue, 8-15 bright).
// For TerminalPalette, the 0xRRGGBB a palette entry is set to.
std::uint32_t TerminalColour(ColourMode mode, const std::uint8_t dacEntry[3]);

// The entry 16-255 of the 256-colour palette that shows exactly this
// 0xRRGGBB, or 0 when none does.
std::uint32_t Exact256(std::uint32_t rgb);

// The terminal's palette entry (0-15, its order) that shows text colour
// 0-15 (the VGA's order, 1 blue, 4 red) in TerminalPalette mode.
std::uint32_t PaletteEntryOfColour(int colour);

// Appends what sets the terminal's palette entry 0-15 to 0xRRGGBB (OSC 4).
void AppendPaletteEntry(std::string& out, std::uint32_t entry, std::uint32_t rgb);

// Appends the parameters that select the colour, without the ESC [ and the
// final "m": "38;2;R;G;B", "48;5;N", "31", "104", ...; a TerminalPalette
// colour is its entry, as a basic colour.
void AppendColourParameters(std::string& out, ColourMode mode, std::uint32_t colour,
                            bool background);

// Appends a number as an escape sequence's decimal parameter.
void AppendDecimal(std::string& out, unsigned value);
