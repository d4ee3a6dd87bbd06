#pragma once
// How a piece asks to be shown: the font its SAUCE record names (TInfoS),
// its letter spacing and aspect (TFlags bits 1-2 and 3-4), and the VGA set
// up for them while it plays.

#include <string>
#include <string_view>

#include "platform/pc/virtual_pc.h"

struct SauceInfo;

// What the VGA shows a piece in.
struct ArtLook {
  int codePage = 437;
  int lines = 16;       // the font's scan lines
  int scanLines = 400;  // the display's: 400 (VGA) or 350 (EGA)
  int dots = 9;         // the cell's width
  DisplayAspect aspect = DisplayAspect::Usual;
};

// The look that a font name asks for, in 9-dot cells: "IBM VGA",
// "IBM VGA50", "IBM EGA", "IBM EGA43", each maybe with a code page
// ("IBM VGA 850"), trailing blanks aside; anything else (the Amiga's fonts
// among them), or a page this host has no font of, is the standard font in
// the mode the name gives, or VGA.
ArtLook LookOfFont(std::string_view fontName);

// The look a record asks for: its font name, letter spacing and aspect for
// character art and binary text (data types 1 and 5), of which alone they
// speak; the standard look for other records and for none (null).
ArtLook LookOfSauce(const SauceInfo* info);

// The name of the font a piece is shown in ("IBM VGA", "IBM EGA 850"): the
// one its record asks for where there is such a font, else the standard
// one that stands in for it. For the information panel.
std::string FontShown(std::string_view fontName);

// The VGA set up for the look: the font loaded, the cells' width, the
// display's lines and the monitor's shape.
void UseArtLook(const ArtLook& look);

// The VGA as it powers on: the BIOS's font in 9-dot cells on 400 lines.
void UseStandardLook();
