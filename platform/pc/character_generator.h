#pragma once
// The VGA's character generator as the video BIOS loads it (10h, 11h): the
// glyphs of one or two sets of 256 characters, 8 to 16 scan lines high, in
// font memory (MachineState's glyphs, platform/pc/virtual_pc.h), and the
// fonts of code pages that the host keeps.

#include <cstdint>
#include <span>

// The code page of the BIOS's own font.
inline constexpr int StandardCodePage = 437;

// 11h/10h: `count` glyphs of `lines` scan lines each, glyph after glyph,
// into codes `first` on of set `set` (0 or 1); the character height becomes
// `lines`. False, and nothing loaded, when a value is out of range or
// `rows` holds fewer than count x lines bytes.
bool LoadGlyphs(int set, int first, int count, int lines, std::span<const std::uint8_t> rows);

// 11h/03h: with two sets, attribute bit 3 picks the set a character's glyph
// comes from (512 glyphs); with one, set 0 serves every attribute.
void UseTwoGlyphSets(bool on);

// The host's font of a code page at `lines` scan lines into set `set`, or
// else its 16-line font of that page scaled to them. False, font memory as
// it was, when the host has neither.
bool LoadCodePageFont(int codePage, int lines, int set = 0);

// LoadCodePageFont would load that font.
bool HasCodePageFont(int codePage, int lines);

// 11h/14h: the BIOS's own 8 x 16 font back, in one set.
void LoadStandardFont();

// A glyph of fromLines scan lines drawn on toLines: on fewer, each old line
// goes to the new line it falls on, with every dot, so that a thin stroke
// never drops out; on more, each new line repeats the old one it falls on.
void ScaleGlyph(const std::uint8_t* from, int fromLines, std::uint8_t* to, int toLines);
