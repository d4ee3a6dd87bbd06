// The terminal key decoder on any bytes: fed whole, or in the pieces the
// first byte chooses, it gives the same inputs, and once its waits have
// passed nothing stays pending.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/host/keys/terminal_keys.h"

namespace {

struct Decoded {
  int kind, character, scan, action, column, row;
  bool operator==(const Decoded&) const = default;
};

void Drain(KeyDecoder& decoder, std::uint64_t nowMs, std::vector<Decoded>& out) {
  TerminalInput input;
  while (decoder.Next(input, nowMs)) {
    const bool key = input.kind == TerminalInput::Kind::Key;
    const bool mouse = input.kind == TerminalInput::Kind::Mouse;
    out.push_back({static_cast<int>(input.kind), key ? input.key.character : 0,
                   key ? input.key.scan : 0, mouse ? static_cast<int>(input.mouse.action) : 0,
                   mouse ? input.mouse.column : 0, mouse ? input.mouse.row : 0});
  }
}

std::vector<Decoded> Decode(std::string_view bytes, std::size_t piece) {
  KeyDecoder decoder;
  std::vector<Decoded> out;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    decoder.Feed(bytes.substr(at, piece));
    Drain(decoder, 0, out);
  }
  Drain(decoder, StringWaitMs, out);
  if (decoder.Pending()) __builtin_trap();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = data[0] % 7 + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (Decode(bytes, bytes.size() + 1) != Decode(bytes, piece)) __builtin_trap();
  return 0;
}
