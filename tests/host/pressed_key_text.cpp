/*
 * Turns keys into text that tests can compare, Scripted sending the one key of a parsed token
 * through Describe.
 */
#include "tests/host/pressed_key_text.h"

#include <cstdio>

#include "platform/host/headless/key_script.h"

std::string Describe(const PressedKey& pressed) {
  switch (pressed.kind) {
    case PressedKey::Kind::None:
      return "none";
    case PressedKey::Kind::Break:
      return "break";
    case PressedKey::Kind::Key:
      break;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%02X %02X", pressed.key.character, pressed.key.scan);
  return text;
}

std::string Scripted(const char* token) {
  ScriptStep step;
  // A bad token, or one of several keys, gives text that Describe never returns.
  if (!ParseScriptToken(token, step) || step.keys.size() != 1)
    return std::string("no key ") + token;
  return Describe({PressedKey::Kind::Key, step.keys[0]});
}
