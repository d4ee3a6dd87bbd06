#pragma once
// The headless front-end's record of the virtual PC at one moment.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct SnapshotHeader {
  int number;
  std::string_view reason;  // "key", "exhausted" or "exit"
  std::uint64_t timeMs;
  std::optional<int> exitCode;  // with "exhausted" and "exit"
};

// The screen, cursor, console, speaker and DAC as the snapshot text.
std::string FormatSnapshot(const SnapshotHeader& header);
