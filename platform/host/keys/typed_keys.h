#pragma once
// Keys that a desktop's keyboard gives as typed text or with Ctrl held, as
// the PC's keys: the same bytes a terminal would send for them, through the
// terminal's decoder, so that every front-end agrees on them.

#include <string_view>
#include <vector>

#include "platform/pc/virtual_pc.h"

struct PressedKey {
  enum class Kind { None, Key, Break };
  Kind kind;
  KeyStroke key;  // Key
};

// The keys that typed text (UTF-8) gives, in order; characters that code
// page 437 lacks give none.
std::vector<KeyStroke> KeysOfText(std::string_view utf8);

// Ctrl with a letter, [, \, ] or the space bar (given in lower case): its
// control byte as ASCII has it, Ctrl+C being the break key; None for any
// other key.
PressedKey KeyOfControl(char32_t key);
