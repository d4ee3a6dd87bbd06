/*
 * Parses a snapshot file line by line in one fixed order, stopping at the first line that does not
 * fit. The number of text rows read sets how many chars and attrs rows must follow. ReadSnapshots
 * does this for the numbered files of a directory and reports a bad one as a test failure.
 */
#include "tests/support/snapshot_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Turns 160 hex digits into 80 bytes; on false, out may already be partly written.
bool ParseHexRow(const std::string& line, std::uint8_t* out) {
  if (line.size() != 160) return false;
  for (int i = 0; i < 80; ++i) {
    unsigned value;
    if (std::sscanf(line.c_str() + i * 2, "%2X", &value) != 1) return false;
    // %X takes lower case too, so it is refused here: in ASCII 'a' to 'f' come after 'A' to 'F'
    // and the digits.
    if (line[i * 2] >= 'a' || line[i * 2 + 1] >= 'a') return false;  // upper case only
    out[i] = static_cast<std::uint8_t>(value);
  }
  return true;
}

// Code points in a UTF-8 line.
std::size_t GlyphCount(const std::string& line) {
  std::size_t n = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so a three-byte glyph counts once.
  for (unsigned char c : line) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

std::string Snapshot::Row(int row) const {
  std::string s(reinterpret_cast<const char*>(&chars[(row - 1) * 80]), 80);
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0: the result is empty.
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

std::vector<std::string> Snapshot::TrimmedText() const {
  std::vector<std::string> rows = text;
  for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
  return rows;
}

std::optional<Snapshot> ReadSnapshot(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  Snapshot s;
  std::size_t at = 0;
  // Past the end it gives a text that no check accepts and leaves at alone. Otherwise at has moved
  // on by one, so it is the 1-based number of the line just read, as fail reports it.
  const auto next = [&]() -> const std::string& {
    static const std::string none = "<missing>";
    return at < lines.size() ? lines[at++] : none;
  };
  const auto fail = [&](const std::string& what) {
    error = path + ": line " + std::to_string(at) + ": " + what;
    return std::nullopt;
  };
  char word[32];
  unsigned long long time;
  int n;
  // %n is not counted in the result of sscanf, so one match is expected.
  if (std::sscanf(next().c_str(), "snapshot %d%n", &s.number, &n) != 1) return fail("snapshot");
  if (std::sscanf(next().c_str(), "reason %31s", word) != 1) return fail("reason");
  s.reason = word;
  if (s.reason != "key" && s.reason != "exhausted" && s.reason != "exit")
    return fail("reason value");
  if (std::sscanf(next().c_str(), "time_ms %llu", &time) != 1) return fail("time_ms");
  s.timeMs = time;
  // Only a snapshot taken at a key has no exit_code line; for the other reasons it is required.
  if (s.reason != "key") {
    int code;
    if (std::sscanf(next().c_str(), "exit_code %d", &code) != 1) return fail("exit_code");
    s.exitCode = code;
  }
  int* c = s.cursor;
  if (std::sscanf(next().c_str(), "cursor %d %d %d %d", &c[0], &c[1], &c[2], &c[3]) != 4)
    return fail("cursor");
  int* w = s.window;
  if (std::sscanf(next().c_str(), "window %d %d %d %d", &w[0], &w[1], &w[2], &w[3]) != 4)
    return fail("window");
  const std::string& attribute = next();
  // "attribute " is 10 characters and the value 2 digits, 12 in all: "attribute 1F" gives 31.
  if (attribute.size() != 12 || std::sscanf(attribute.c_str(), "attribute %2X", &s.attribute) != 1)
    return fail("attribute");
  if (std::sscanf(next().c_str(), "tones %u", &s.tones) != 1) return fail("tones");
  if (std::sscanf(next().c_str(), "beeps %u", &s.beeps) != 1) return fail("beeps");
  if (next() != "text") return fail("text");
  // As many rows as the text mode has, 1 to 128.
  while (at < lines.size() && lines[at] != "chars") {
    s.text.push_back(next());
    if (GlyphCount(s.text.back()) != 80) return fail("text row of 80 glyphs");
  }
  if (s.text.empty() || s.text.size() > 128) return fail("text rows");
  // Sized before the rows are parsed, because ParseHexRow writes straight into them.
  s.chars.resize(s.text.size() * 80);
  s.attrs.resize(s.text.size() * 80);
  if (next() != "chars") return fail("chars");
  for (int row = 0; row < s.Rows(); ++row)
    if (!ParseHexRow(next(), &s.chars[row * 80])) return fail("chars row");
  if (next() != "attrs") return fail("attrs");
  for (int row = 0; row < s.Rows(); ++row)
    if (!ParseHexRow(next(), &s.attrs[row * 80])) return fail("attrs row");
  if (next() != "dac") return fail("dac");
  for (int row = 0; row < 16; ++row) {
    std::istringstream entries(next());
    for (int i = 0; i < 16; ++i) {
      std::string entry;
      unsigned r, g, b;
      // A DAC component has six bits, so anything over 63 is refused.
      if (!(entries >> entry) || entry.size() != 6 ||
          std::sscanf(entry.c_str(), "%2X%2X%2X", &r, &g, &b) != 3 || r > 63 || g > 63 || b > 63)
        return fail("dac entry");
      s.dac[row * 16 + i] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                             static_cast<std::uint8_t>(b)};
    }
  }
  if (at != lines.size()) return fail("trailing lines");
  return s;
}

std::vector<Snapshot> ReadSnapshots(const std::string& dir) {
  std::vector<Snapshot> all;
  for (int number = 1;; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "/%04d.txt", number);
    const std::string path = dir + name;
    // The first number without a file ends the list, so files after a gap are not read.
    if (!std::ifstream(path)) break;
    std::string error;
    auto snapshot = ReadSnapshot(path, error);
    EXPECT_TRUE(snapshot) << error;
    // A file that does not parse ends the list too; the snapshots before it are still returned.
    if (!snapshot) break;
    EXPECT_EQ(snapshot->number, number);
    all.push_back(std::move(*snapshot));
  }
  return all;
}
