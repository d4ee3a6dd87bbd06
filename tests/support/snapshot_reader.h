#pragma once
// Reads back the snapshot files of the headless front-end, strictly: any
// line out of its place or format is an error.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Snapshot {
  int number = 0;
  std::string reason;
  std::uint64_t timeMs = 0;
  std::optional<int> exitCode;
  int cursor[4] = {};  // column, row, start line, end line
  int window[4] = {};  // left, top, right, bottom
  int attribute = 0;
  unsigned tones = 0;
  unsigned beeps = 0;
  std::vector<std::string> text;    // the text mode's rows (25 but in art mode), UTF-8
  std::vector<std::uint8_t> chars;  // 80 per row
  std::vector<std::uint8_t> attrs;
  std::array<std::array<std::uint8_t, 3>, 256> dac{};

  int Rows() const { return static_cast<int>(text.size()); }
  std::uint8_t CharAt(int column, int row) const { return chars[(row - 1) * 80 + column - 1]; }
  std::uint8_t AttrAt(int column, int row) const { return attrs[(row - 1) * 80 + column - 1]; }
  // The characters of a row as bytes, trailing blanks cut.
  std::string Row(int row) const;
  // The text rows as a terminal shows them: trailing blanks cut.
  std::vector<std::string> TrimmedText() const;
};

// Parses one snapshot file; on failure returns nullopt and sets error.
std::optional<Snapshot> ReadSnapshot(const std::string& path, std::string& error);

// All snapshots of a directory, 0001.txt onwards, in order.
std::vector<Snapshot> ReadSnapshots(const std::string& dir);
