#pragma once
// Keys of the desktop and web front-ends as text, for tests that compare
// them with the keys the headless script names.

#include <string>

#include "platform/host/keys/typed_keys.h"

// "none", "break", or the key's character and scan code in hex ("0D 1C").
std::string Describe(const PressedKey& pressed);

// The key the headless script's token names, described the same way, so
// that a front-end and the script agree on every named key.
std::string Scripted(const char* token);
