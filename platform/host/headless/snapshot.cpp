/*
 * Writes the state of the virtual PC as one text: labelled values first, then the screen as
 * glyphs, as character bytes and as attribute bytes, and last the 256 DAC colours. Only the
 * number, reason, time and exit code come from the caller. The rest is read from the PC's globals
 * during the call, so the text describes the moment of the call.
 */
#include "platform/host/headless/snapshot.h"

#include <cstdio>

#include "platform/pc/cp437.h"
#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"

namespace {

// A cell is two bytes, character then attribute, so byteOffset is 0 or 1: the attribute of cell 5
// is byte 5 * 2 + 1 = 11.
void AppendHexRows(std::string& out, int byteOffset) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  for (int row = 0; row < Pc.textRows; ++row) {
    for (int column = 0; column < TextColumns; ++column) {
      const std::uint8_t b = ScreenCells[(row * TextColumns + column) * 2 + byteOffset];
      // High digit first: 0x1F is written as "1F".
      out.push_back(Hex[b >> 4]);
      out.push_back(Hex[b & 15]);
    }
    out.push_back('\n');
  }
}

}  // namespace

std::string FormatSnapshot(const SnapshotHeader& header) {
  std::string out;
  out.reserve(16384);
  char line[128];
  const auto add = [&](const char* format, auto... values) {
    std::snprintf(line, sizeof line, format, values...);
    out += line;
  };
  add("snapshot %d\n", header.number);
  // The reason is appended, not formatted, because a string_view need not end in a null and
  // snprintf would cut a long text to fit the buffer.
  out += "reason ";
  out += header.reason;
  out += '\n';
  add("time_ms %llu\n", static_cast<unsigned long long>(header.timeMs));
  if (header.exitCode) add("exit_code %d\n", *header.exitCode);
  // The cursor is kept from 0 and written from 1, so the top left corner reads "1 1"; its start
  // and end go out unchanged.
  add("cursor %d %d %d %d\n", Pc.cursorColumn + 1, Pc.cursorRow + 1, Pc.cursorStart, Pc.cursorEnd);
  const ConsoleWindow window = CurrentWindow();
  add("window %d %d %d %d\n", window.left, window.top, window.right, window.bottom);
  add("attribute %02X\n", CurrentAttribute());
  add("tones %u\n", Pc.toneCalls);
  add("beeps %u\n", Pc.beeps);
  out += "text\n";
  for (int row = 0; row < Pc.textRows; ++row) {
    for (int column = 0; column < TextColumns; ++column)
      out += Cp437Glyph(ScreenCells[(row * TextColumns + column) * 2]);
    out += '\n';
  }
  out += "chars\n";
  AppendHexRows(out, 0);
  out += "attrs\n";
  AppendHexRows(out, 1);
  out += "dac\n";
  for (int row = 0; row < 16; ++row) {
    for (int i = 0; i < 16; ++i) {
      // Sixteen colours to a line: row 2, i 3 is DAC entry 35.
      const std::uint8_t* rgb = Pc.dac[row * 16 + i];
      add(i == 15 ? "%02X%02X%02X\n" : "%02X%02X%02X ", rgb[0], rgb[1], rgb[2]);
    }
  }
  return out;
}
