#pragma once
// Keys pressed in the web page as the PC's keys. The page reports each key
// press by its key value, as the browser names it ("Enter", "ArrowUp", "F5",
// or the character it types, "a", "é") with the modifiers held. Named keys
// are the PC's keys of those names, a character becomes code page 437 as
// typed text does, and Ctrl with a letter gives its control byte, Ctrl+C
// being the break key, as on a terminal.

#include <string_view>

#include "platform/host/keys/typed_keys.h"

// Modifier bits of a key press in the page.
inline constexpr unsigned PageShift = 1, PageCtrl = 2, PageAlt = 4;

// What pressing the key of key value `key` with `modifiers` gives the PC;
// None for a key the PC lacks (a modifier alone, a dead key).
PressedKey KeyOfPageKey(std::string_view key, unsigned modifiers);
