#include "packview/effects/palette_fades.h"

#include "platform/pc/text_console.h"

FadePalette ViewerPalette;

namespace {

bool KeysEndFades = false;

constexpr int FadeSteps = 64;

void WriteEntries(const FadePalette& working) {
  for (int entry = 0; entry < FadedEntries; ++entry)
    WritePaletteEntry(static_cast<std::uint8_t>(entry), working[entry].red, working[entry].green,
                      working[entry].blue);
}

void StepDown(std::uint8_t& value) {
  if (value > 0) --value;
}

void StepUp(std::uint8_t& value, std::uint8_t target) {
  if (value < target) ++value;
}

// Once asked, a key typed during a fade ends it at once, on the colours
// its last step shows; the key stays for its reader (docs/quirks.md).
bool CutShort() {
  KeyStroke key;
  return KeysEndFades && PeekKey(key);
}

void Darken(FadePalette& working) {
  for (PaletteEntry& e : working) {
    StepDown(e.red);
    StepDown(e.green);
    StepDown(e.blue);
  }
}

void Brighten(FadePalette& working, const FadePalette& palette) {
  for (int entry = 0; entry < FadedEntries; ++entry) {
    StepUp(working[entry].red, palette[entry].red);
    StepUp(working[entry].green, palette[entry].green);
    StepUp(working[entry].blue, palette[entry].blue);
  }
}

}  // namespace

void StartPaletteFades() {
  ViewerPalette.fill({0, 0, 0});
  KeysEndFades = false;
}

void EndFadesOnKeys() { KeysEndFades = true; }

// The fade-out waits one retrace more per step than the fade-in, so with
// the same waits it takes twice as long (docs/quirks.md).
void PaletteFadeOut(std::uint8_t waits, FadePalette& palette) {
  for (int entry = 0; entry < FadedEntries; ++entry)
    palette[entry] = ReadPaletteEntry(static_cast<std::uint8_t>(entry));
  FadePalette working = palette;
  for (int step = 0; step < FadeSteps; ++step) {
    if (CutShort()) {
      for (; step < FadeSteps - 1; ++step) Darken(working);
      return WriteEntries(working);
    }
    for (int i = 0; i <= waits; ++i) WaitVerticalRetrace();
    WriteEntries(working);
    Darken(working);
  }
}

void PaletteFadeIn(std::uint8_t waits, const FadePalette& palette) {
  FadePalette working{};
  for (int step = 0; step < FadeSteps; ++step) {
    if (CutShort()) {
      for (; step < FadeSteps - 1; ++step) Brighten(working, palette);
      return WriteEntries(working);
    }
    for (int i = 0; i < waits; ++i) WaitVerticalRetrace();
    WriteEntries(working);
    Brighten(working, palette);
  }
}
