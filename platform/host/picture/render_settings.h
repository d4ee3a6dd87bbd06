#pragma once
// How the environment asks for the screen to be drawn: the width of a
// character cell in dots, and what bit 7 of an attribute means when the
// machine starts.

#include <optional>
#include <string>

#include "platform/host/picture/screen_render.h"

// KRV_ICE: "1" shows bit 7 as a bright background, for art drawn that way;
// "0", "" or unset (null) lets such text blink. Nothing, with `problem` set
// to one line naming the setting, when KRV_ICE holds anything else.
std::optional<bool> IceColoursChosen(const char* krvIce, std::string& problem);

// The options that KRV_FONT_WIDTH ("9" or "8"; when unset, or null, 9 or
// as wide as the VGA's clocking sets the cells) chooses, with blinking text
// and the cursor in their shown phase. Nothing, with `problem` set to one line naming the
// setting, when KRV_FONT_WIDTH holds anything else.
std::optional<RenderOptions> ChooseRenderOptions(const char* krvFontWidth, std::string& problem);
