#include "platform/pc/virtual_pc.h"

#include <cstring>

#include "platform/seam/front_end.h"

std::uint8_t ScreenCells[TextColumns * MostTextRows * 2];
MachineState Pc;

namespace {

MachineSettings Settings;

// A vertical retrace keeps the status bit set for this long of each frame.
constexpr std::uint64_t RetraceTicks = 44;

// Entries 0-63 as the video BIOS loads them for colour text: the EGA colours
// rgbRGB, the low three bits at two thirds and the high three at one third
// of full intensity. The rest of the DAC starts black (docs/quirks.md).
void LoadTextPalette() {
  std::memset(Pc.dac, 0, sizeof Pc.dac);
  for (int i = 0; i < 64; ++i) {
    const auto level = [i](int high, int low) {
      return static_cast<std::uint8_t>(((i >> high) & 1) * 42 + ((i >> low) & 1) * 21);
    };
    Pc.dac[i][0] = level(2, 5);
    Pc.dac[i][1] = level(1, 4);
    Pc.dac[i][2] = level(0, 3);
  }
}

}  // namespace

void StartMachine(const MachineSettings& settings) {
  Settings = settings;
  for (std::size_t i = 0; i < sizeof ScreenCells; i += 2) {
    ScreenCells[i] = 0x20;
    ScreenCells[i + 1] = 0x07;
  }
  Pc = MachineState{};
  LoadTextPalette();
  Pc.videoMode = 3;
  Pc.textRows = TextRows;
  Pc.attributeBlink = !settings.iceColours;
  Pc.glyphLines = MostGlyphLines;
  Pc.dotsPerCharacter = 9;
  Pc.scanLines = 400;
  Pc.cursorStart = 6;
  Pc.cursorEnd = 7;
  Pc.mousePresent = true;
  Pc.mouseColumn = TextColumns / 2 - 1;
  Pc.mouseRow = TextRows / 2;
}

const MachineSettings& PowerOnSettings() { return Settings; }

void PortOut(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case 0x3C7:
      Pc.dacReadIndex = value;
      Pc.dacReadComponent = 0;
      break;
    case 0x3C8:
      Pc.dacWriteIndex = value;
      Pc.dacWriteComponent = 0;
      break;
    case 0x3C9:
      Pc.dacWriteLatch[Pc.dacWriteComponent++] = value & 0x3F;
      if (Pc.dacWriteComponent == 3) {
        std::memcpy(Pc.dac[Pc.dacWriteIndex], Pc.dacWriteLatch, 3);
        Pc.dacWriteComponent = 0;
        ++Pc.dacWriteIndex;  // wraps at 256 as the DAC's own counter does
      }
      break;
    default:
      break;
  }
}

std::uint8_t PortIn(std::uint16_t port) {
  switch (port) {
    case 0x3C9: {
      const std::uint8_t value = Pc.dac[Pc.dacReadIndex][Pc.dacReadComponent++];
      if (Pc.dacReadComponent == 3) {
        Pc.dacReadComponent = 0;
        ++Pc.dacReadIndex;
      }
      return value;
    }
    case 0x3DA:
      return Host().Now() % TicksPerRetrace < RetraceTicks ? 0x08 : 0x00;
    default:
      return 0xFF;
  }
}

std::uint8_t DacIndexOfColour(int colour) {
  static constexpr std::uint8_t map[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  return map[colour & 15];
}

bool CursorOnScreen() {
  return !(Pc.cursorStart & 0x20) && Pc.cursorColumn >= 0 && Pc.cursorColumn < TextColumns &&
         Pc.cursorRow >= 0 && Pc.cursorRow < Pc.textRows;
}
