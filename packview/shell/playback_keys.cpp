#include "packview/shell/playback_keys.h"

#include <vector>

#include "packview/shell/piece_title.h"
#include "platform/pc/modem_line.h"
#include "platform/pc/text_console.h"

namespace {

// What a key does to the line; false for a key that is not the playback's.
bool Control(KeyStroke key) {
  switch (key.character) {
    case ' ':
      HoldLine(!LineHeld());
      return true;
    case 27:
    case 13:
      HoldLine(false);
      ChangeLineBaud(0);
      return true;
    case '+':
      StepLineSpeed(1);
      return true;
    case '-':
      StepLineSpeed(-1);
      return true;
    default:
      return false;
  }
}

}  // namespace

// The title follows the line's speed and hold (docs/quirks.md). The other
// keys are read too, so that one typed first holds up none of
// the playback's, and stored back in order (docs/quirks.md).
void TakePlaybackKeys() {
  std::vector<KeyStroke> others;
  KeyStroke key;
  while (LineHeld() || PeekKey(key)) {
    key = ReadKeyStroke();
    if (Control(key))
      TitleLine();
    else
      others.push_back(key);
  }
  for (const KeyStroke& other : others) StoreKey(other);
}
