#pragma once
// Keys pressed in the window as the PC's keys. Keys that type no text come
// from their key presses; text comes as typed (UTF-8) and becomes code page
// 437 as the terminal's typed characters do; Ctrl with a letter gives its
// control byte as a terminal sends it, so Ctrl+C is the break key there too.

#include <SDL_keycode.h>

#include "platform/host/keys/typed_keys.h"

// What pressing `key` with `modifiers` (SDL_Keymod bits) gives the PC;
// None for a key whose text comes as typed text, or that the PC lacks.
PressedKey KeyOfPress(SDL_Keycode key, unsigned modifiers);
