#pragma once
// What the system's terminal description database (terminfo) says of the
// terminal that TERM names, as far as the terminal front-end needs it.

#include "platform/host/terminal/terminal_colours.h"

struct TerminalDescription {
  bool known = false;            // the database describes it
  bool addressesCursor = false;  // it can move its cursor to any cell
  int colours = 0;               // how many it shows; 0 for none
  bool directColour = false;     // it takes 24-bit colours
  bool alternateScreen = false;
  bool mouse = false;  // it reports the mouse
  bool title = false;  // it has a status line or title (tsl)
};

// The description of the terminal named; unknown for a null or empty name.
TerminalDescription DescribeTerminal(const char* name);

// TERM names a terminal known to show a title that OSC 2 sets: xterm,
// VTE, Konsole, tmux, screen, foot, kitty or Alacritty, by the name's start.
bool NamesTitledTerminal(const char* name);

// The colour mode that best fits what the description says: 24-bit colour,
// 256 colours, or the 16 basic ones for anything less.
ColourMode DescribedColours(const TerminalDescription& description);
