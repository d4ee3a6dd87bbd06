// The crunched screen decoder on a screen filled with a marker: each code of
// the stream, runs across row ends and off the screen's end, and a count
// that ends the stream anywhere, inside a run code included. Each source is
// exactly as long as its count, so that a byte read beyond it shows under
// the sanitizers.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "packview/effects/crunched_screen.h"
#include "platform/pc/virtual_pc.h"

namespace {

constexpr std::uint8_t MarkChar = 0x01, MarkAttr = 0x5A;

// n cells from cell (0 is the top-left, 80 the start of row 2).
struct Cells {
  int first, n;
  std::uint8_t ch, attr;
};

struct Case {
  const char* what;
  std::vector<std::uint8_t> source;
  std::vector<Cells> written;  // everything else keeps the marker
  int destination = 0;
  int count = -1;  // the whole source
};

void FillMarker() {
  for (int cell = 0; cell < TextColumns * TextRows; ++cell) {
    ScreenCells[cell * 2] = MarkChar;
    ScreenCells[cell * 2 + 1] = MarkAttr;
  }
}

void ExpectScreen(const std::vector<Cells>& written) {
  std::vector<std::uint8_t> expected(ScreenBytes);
  for (int cell = 0; cell < TextColumns * TextRows; ++cell) {
    expected[cell * 2] = MarkChar;
    expected[cell * 2 + 1] = MarkAttr;
  }
  for (const Cells& c : written)
    for (int i = c.first; i < c.first + c.n; ++i) {
      expected[i * 2] = c.ch;
      expected[i * 2 + 1] = c.attr;
    }
  for (int cell = 0; cell < TextColumns * TextRows; ++cell) {
    ASSERT_EQ(ScreenCells[cell * 2], expected[cell * 2])
        << "column " << cell % 80 + 1 << " row " << cell / 80 + 1;
    ASSERT_EQ(ScreenCells[cell * 2 + 1], expected[cell * 2 + 1])
        << "attribute, column " << cell % 80 + 1 << " row " << cell / 80 + 1;
  }
}

void Decode(const std::vector<std::uint8_t>& source, int destination, int count) {
  // A copy of exactly count bytes: nothing after it is the decoder's to read.
  const std::size_t n = count < 0 ? source.size() : static_cast<std::size_t>(count);
  std::vector<std::uint8_t> exact(source.begin(), source.begin() + n);
  DecodeCrunchedScreen(exact.data(), ScreenCells + destination * 2, static_cast<std::uint16_t>(n));
}

TEST(CrunchedScreen, EachCodeWritesItsCellsAndNoOthers) {
  const Case cases[] = {
      {"count 0 writes nothing", {'A'}, {}, 0, 0},
      {"a character, in attribute 0", {'A'}, {{0, 1, 'A', 0x00}}},
      {"each character moves one cell on",
       {'A', 0xFF, ' '},
       {{0, 1, 'A', 0}, {1, 1, 0xFF, 0}, {2, 1, ' ', 0}}},
      {"foreground and background codes keep each other's half",
       {0x0E, 0x11, 'A', 0x03, 'B', 0x17, 'C', 0x10, 0x00, 'D'},
       {{0, 1, 'A', 0x1E}, {1, 1, 'B', 0x13}, {2, 1, 'C', 0x73}, {3, 1, 'D', 0x00}}},
      {"blink flips bit 7, twice leaves it, and colour codes keep it",
       {0x1B, 'A', 0x0F, 0x12, 'B', 0x1B, 'C', 0x1B, 0x1B, 'D'},
       {{0, 1, 'A', 0x80}, {1, 1, 'B', 0xAF}, {2, 1, 'C', 0x2F}, {3, 1, 'D', 0x2F}}},
      {"0x1C to 0x1F do nothing", {0x1C, 0x1D, 0x07, 0x1E, 0x1F, 'A'}, {{0, 1, 'A', 0x07}}},
      {"0x19 0xFF is 256 blanks, across row ends",
       {0x07, 0x19, 0xFF, 'X'},
       {{0, 256, ' ', 0x07}, {256, 1, 'X', 0x07}}},
      {"0x19 0x00 is one blank", {0x19, 0x00, 'X'}, {{0, 1, ' ', 0}, {1, 1, 'X', 0}}},
      {"0x1A 0x02 0x07 is three cells of byte 7", {0x0C, 0x1A, 0x02, 0x07}, {{0, 3, 0x07, 0x0C}}},
      {"a run's character may be a code's byte",
       {0x1A, 0x00, 0x18, 'X'},
       {{0, 1, 0x18, 0}, {1, 1, 'X', 0}}},
      {"the next row starts below the row start, however far the writing went",
       {0x1A, 99, 'a', 0x18, 'B', 0x18, 0x18, 'C'},
       {{0, 100, 'a', 0}, {80, 1, 'B', 0}, {240, 1, 'C', 0}}},
      {"the next-row code keeps the attribute",
       {0x0A, 'A', 0x18, 'B'},
       {{0, 1, 'A', 0x0A}, {80, 1, 'B', 0x0A}}},
      {"rows start at the destination's column",
       {'A', 0x18, 'B', 'C'},
       {{410, 1, 'A', 0}, {490, 2, 'B', 0}, {491, 1, 'C', 0}},
       410},
      {"the count ends the stream", {'A', 'B', 'C'}, {{0, 1, 'A', 0}, {1, 1, 'B', 0}}, 0, 2},
      {"codes count towards it like characters",
       {0x1C, 0x0F, 0x18, 'A', 'B'},
       {{80, 1, 'A', 0x0F}},
       0,
       4},
      {"a blank run cut short by the count writes nothing",
       {'A', 0x19, 0x05},
       {{0, 1, 'A', 0}},
       0,
       2},
      {"a character run without its character writes nothing",
       {'A', 0x1A, 0x05, 'Z'},
       {{0, 1, 'A', 0}},
       0,
       3},
      {"a character run without its length writes nothing",
       {'A', 0x1A, 0x05, 'Z'},
       {{0, 1, 'A', 0}},
       0,
       2},
      {"a run stops at the screen's last cell", {0x19, 0xFF, 'X'}, {{1920, 80, ' ', 0}}, 1920},
      {"characters stop there too", {'A', 'B', 0x19, 0x03, 'C'}, {{1999, 1, 'A', 0}}, 1999},
      {"a next row below the screen writes nothing",
       {'A', 0x18, 'B', 0x1A, 0xFF, 'C'},
       {{1970, 1, 'A', 0}},
       1970},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillMarker();
    Decode(c.source, c.destination, c.count);
    ExpectScreen(c.written);
  }
}

TEST(CrunchedScreen, EveryCallStartsInAttributeZero) {
  FillMarker();
  Decode({0x1B, 0x0F, 0x14, 'A'}, 0, -1);
  Decode({'B'}, 1, -1);
  ExpectScreen({{0, 1, 'A', 0xCF}, {1, 1, 'B', 0x00}});
}

TEST(CrunchedScreen, TheLongestStreamStaysWithinItsBytesAndTheScreen) {
  // 65535 bytes of runs of 256 blanks from the top: 8 million cells asked
  // for, 2000 written.
  std::vector<std::uint8_t> source;
  while (source.size() + 2 <= 65535) source.insert(source.end(), {0x19, 0xFF});
  source.push_back('Z');
  FillMarker();
  Decode(source, 0, -1);
  ExpectScreen({{0, 2000, ' ', 0}});
}

}  // namespace
