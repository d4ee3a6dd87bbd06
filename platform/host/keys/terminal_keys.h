#pragma once
// What a terminal sends for keys and the mouse, turned into the PC's
// (character, scan code) keys, the break key and mouse reports. One decoder
// for the sequences of every common terminal; bytes may arrive in any
// pieces.

#include <cstddef>
#include <cstdint>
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

// How long bytes that may begin a key's sequence wait for the rest: a lone
// ESC is the Esc key once this has passed with nothing after it.
inline constexpr std::uint64_t KeyWaitMs = 40;
// How long, and up to how many bytes, a string the terminal sends (ESC ],
// ESC P, ESC [ ?: an answer to a query) is held for its end before it is
// dropped whole; it never becomes keys.
inline constexpr std::uint64_t StringWaitMs = 1000;
inline constexpr std::size_t MostStringBytes = 4096;
// No deadline: nothing is pending.
inline constexpr std::uint64_t NoKeyDeadline = UINT64_MAX;

// The times are milliseconds of a clock that runs on whatever the machine
// does (its own clock stops while it is held).
class KeyDecoder {
 public:
  void Feed(std::string_view bytes, std::uint64_t nowMs = 0);

  // Takes the next input from the bytes fed so far; false when none is
  // complete. Sequences that mean nothing here and characters that code
  // page 437 lacks are dropped on the way. Bytes that could still begin a
  // key's sequence are taken as they stand once KeyWaitMs has passed since
  // the last bytes came (a lone ESC is the Esc key); a string the terminal
  // sends is dropped whole StringWaitMs after it began.
  bool Next(TerminalInput& input, std::uint64_t nowMs = 0);

  // Bytes wait for the rest of a sequence, a string or a UTF-8 character.
  bool Pending() const { return start_ < buffer_.size(); }
  // When Next, having found nothing complete, is to be asked again for what
  // is pending; NoKeyDeadline when nothing is.
  std::uint64_t Deadline() const;

 private:
  std::string buffer_;
  std::size_t start_ = 0;
  std::uint64_t lastFeedMs_ = 0;
  bool holding_ = false;  // the pending bytes are a string begun at holdingSinceMs_
  std::uint64_t holdingSinceMs_ = 0;
};
