#pragma once
// Terminal emulators of other makers, for comparison on the same bytes: an
// 80 x 25 screen of cells each, fed in blocks as the viewer reads a file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PeerTerminal {
 public:
  virtual ~PeerTerminal() = default;
  virtual void Write(const std::uint8_t* bytes, std::size_t count) = 0;
  // As at start: blank screen, cursor home, default colours.
  virtual void Reset() = 0;
};

struct Peer {
  std::string name;
  // Null when the bench was built without this peer.
  std::unique_ptr<PeerTerminal> (*make)();
};

// Every peer the bench knows, built in or not.
std::vector<Peer> Peers();
