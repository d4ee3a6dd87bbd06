#include "appgen/palette_fades.h"

#include "platform/pc/display_hardware.h"
#include "platform/pc/text_console.h"

std::array<std::uint8_t, 768> SavedPalette;
std::array<std::uint8_t, 768> WorkingPalette;

namespace {

constexpr int FadeSteps = 75;
constexpr unsigned FadeStepMs = 10;

void WriteWorkingEntry(int entry) {
  WritePaletteEntry(static_cast<std::uint8_t>(entry), WorkingPalette[entry * 3],
                    WorkingPalette[entry * 3 + 1], WorkingPalette[entry * 3 + 2]);
}

// One unit per step and component, not proportional: dim components reach
// their end first, so a colour's hue drifts on the way. All 75 steps run and
// write every entry, however soon the end is reached (docs/quirks.md).
void Fade(bool towardsSaved) {
  for (int step = 0; step < FadeSteps; ++step) {
    for (int entry = 0; entry < 256; ++entry) {
      for (int i = entry * 3; i < entry * 3 + 3; ++i) {
        if (towardsSaved && WorkingPalette[i] < SavedPalette[i]) ++WorkingPalette[i];
        if (!towardsSaved && WorkingPalette[i] > 0) --WorkingPalette[i];
      }
      WriteWorkingEntry(entry);
    }
    PauseMs(FadeStepMs);
  }
}

}  // namespace

void StartFades() {
  SavedPalette.fill(0);
  WorkingPalette.fill(0);
}

void SavePalette() {
  for (int entry = 0; entry < 256; ++entry) {
    const PaletteEntry found = ReadPaletteEntry(static_cast<std::uint8_t>(entry));
    SavedPalette[entry * 3] = found.red;
    SavedPalette[entry * 3 + 1] = found.green;
    SavedPalette[entry * 3 + 2] = found.blue;
  }
  WorkingPalette = SavedPalette;
}

void FadeToBlack() { Fade(false); }

void FadeToSaved() { Fade(true); }
