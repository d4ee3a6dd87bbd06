#include "platform/host/keys/typed_keys.h"

#include <string>

#include "platform/host/keys/terminal_keys.h"

std::vector<KeyStroke> KeysOfText(std::string_view utf8) {
  KeyDecoder decoder;
  decoder.Feed(utf8);
  std::vector<KeyStroke> keys;
  TerminalInput input;
  // Nothing more comes: every wait is over at once.
  while (decoder.Next(input, StringWaitMs))
    if (input.kind == TerminalInput::Kind::Key) keys.push_back(input.key);
  return keys;
}

// Through the terminal's decoder, so that a desktop's Ctrl keys give what a
// terminal's give, the break key included (docs/quirks.md).
PressedKey KeyOfControl(char32_t key) {
  if (!((key >= 'a' && key <= 'z') || key == '[' || key == '\\' || key == ']' || key == ' '))
    return {PressedKey::Kind::None, {}};
  KeyDecoder decoder;
  decoder.Feed(std::string(1, static_cast<char>(key & 0x1F)));
  TerminalInput input;
  decoder.Next(input, StringWaitMs);
  if (input.kind == TerminalInput::Kind::Break) return {PressedKey::Kind::Break, {}};
  return {PressedKey::Kind::Key, input.key};
}
