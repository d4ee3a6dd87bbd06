#include "platform/host/terminal/terminal_description.h"

#include <term.h>
#include <unistd.h>

#include <string_view>

namespace {

// Capability names as the library takes them.
bool HasString(const char* capability) {
  const char* value = tigetstr(const_cast<char*>(capability));
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

bool HasFlag(const char* capability) { return tigetflag(const_cast<char*>(capability)) > 0; }

}  // namespace

TerminalDescription DescribeTerminal(const char* name) {
  TerminalDescription description;
  if (name == nullptr || *name == '\0') return description;
  // With a place for the outcome the library says nothing and ends nothing.
  int outcome = 0;
  if (setupterm(name, STDOUT_FILENO, &outcome) != 0 || outcome != 1) return description;
  description.known = true;
  description.addressesCursor = HasString("cup");
  description.colours = tigetnum(const_cast<char*>("colors"));
  if (description.colours < 0) description.colours = 0;
  // Terminals that take 24-bit colours say so with the extended
  // capabilities RGB or Tc.
  description.directColour = HasFlag("RGB") || HasFlag("Tc");
  description.alternateScreen = HasString("smcup");
  description.mouse = HasString("kmous");
  description.title = HasString("tsl");
  del_curterm(cur_term);
  return description;
}

bool NamesTitledTerminal(const char* name) {
  if (name == nullptr) return false;
  const std::string_view term = name;
  constexpr std::string_view Titled[] = {"xterm",  "vte",  "konsole", "tmux",
                                         "screen", "foot", "kitty",   "alacritty"};
  for (const std::string_view start : Titled)
    if (term.starts_with(start)) return true;
  return false;
}

// Fewer than 256 colours are the 16 basic ones (docs/quirks.md).
ColourMode DescribedColours(const TerminalDescription& description) {
  if (description.directColour || description.colours >= 1 << 24) return ColourMode::TrueColour;
  if (description.colours >= 256) return ColourMode::Palette256;
  return ColourMode::Basic16;
}
