#pragma once
// What a terminal sends for keys and the mouse, turned into the PC's
// (character, scan code) keys, the break key and mouse reports. One decoder
// for the sequences of every common terminal; bytes may arrive in any
// pieces.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/host/shared/host_mouse.h"
#include "platform/pc/virtual_pc.h"

struct TerminalInput {
  enum class Kind { Key, Break, Mouse };
  Kind kind;
  KeyStroke key;      // Key
  MouseReport mouse;  // Mouse: 1-based terminal cells
};

// A sequence the terminal sends and the PC key it stands for.
struct KeySequence {
  std::string_view bytes;
  KeyStroke key;
};

// Every escape sequence known as a key, and the single bytes that are named
// keys (Enter, Tab, Esc, Backspace); exposed for the tests of the tables.
std::span<const KeySequence> EscapeSequenceTable();
std::span<const KeySequence> SingleByteKeyTable();

class KeyDecoder {
 public:
  void Feed(std::string_view bytes);

  // Takes the next input from the bytes fed so far; false when none is
  // complete. Sequences that mean nothing here and characters that code
  // page 437 lacks are dropped on the way. With giveUp, bytes that could
  // still begin a longer sequence are taken as they stand: a lone ESC is the
  // Esc key.
  bool Next(TerminalInput& input, bool giveUp = false);

  // Bytes wait for the rest of a sequence (or of a UTF-8 character).
  bool Pending() const { return start_ < buffer_.size(); }

 private:
  std::string buffer_;
  std::size_t start_ = 0;
};
