// The viewer's fades step by step on a front-end that keeps the DAC at every
// retrace wait. After each kept frame entries 0-63 are overwritten with a
// marker behind the fade's back, so each frame shows exactly what was
// written since the wait before it: all 64 entries once per step, after the
// step's last wait, or nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "packview/effects/palette_fades.h"
#include "tests/support/recording_front_end.h"

namespace {

constexpr std::uint8_t Marker[3] = {0x3F, 0x00, 0x2A};

// Every intensity 0-63 in every component of entries 0-63; entries 64-255
// hold values that no fade may touch.
std::uint8_t Start(int entry, int k) { return static_cast<std::uint8_t>((entry * 3 + k) % 64); }
std::uint8_t Beyond(int entry, int k) { return static_cast<std::uint8_t>((entry + k) % 63 + 1); }

class PaletteFadesTest : public RecordingTest {
 protected:
  void SetUp() override {
    RecordingTest::SetUp();
    StartPaletteFades();
    for (int entry = 0; entry < 256; ++entry)
      for (int k = 0; k < 3; ++k)
        Pc.dac[entry][k] = entry < FadedEntries ? Start(entry, k) : Beyond(entry, k);
  }

  void MarkAfterEachFrame() {
    frontEnd_.afterPause = [] {
      for (int entry = 0; entry < FadedEntries; ++entry) std::copy_n(Marker, 3, Pc.dac[entry]);
    };
  }

  // The frames of a fade of `steps` x `waits` retraces from frame `first`:
  // one a retrace, and at each step's first wait the entries that the
  // previous step wrote, as shown(entry, k, previous step); the marker at
  // every other wait. The first frame shows what came before the fade.
  // Entries 64-255 never change.
  template <typename Shown>
  void ExpectSteps(std::size_t first, int waits, Shown shown) {
    ASSERT_EQ(Frames().size(), first + 64u * waits);
    for (std::size_t i = 0; i < 64u * waits; ++i) {
      const Frame& frame = Frames()[first + i];
      ASSERT_EQ(frame.tick, (first + i + 1) * TicksPerRetrace) << "one frame a retrace";
      const int step = static_cast<int>(i) / waits;
      const bool written = i % waits == 0 && step > 0;
      for (int entry = 0; entry < 256; ++entry)
        for (int k = 0; k < 3; ++k) {
          const std::uint8_t expected = entry >= FadedEntries ? Beyond(entry, k)
                                        : written             ? shown(entry, k, step - 1)
                                                              : Marker[k];
          if (i == 0 && entry < FadedEntries) continue;  // what came before the fade
          ASSERT_EQ(frame.Component(entry, k), expected)
              << "frame " << i << " (step " << step << ") entry " << entry << " component " << k;
        }
    }
  }

  static void ExpectDac(std::uint8_t (*value)(int, int)) {
    for (int entry = 0; entry < 256; ++entry)
      for (int k = 0; k < 3; ++k)
        ASSERT_EQ(Pc.dac[entry][k], entry < FadedEntries ? value(entry, k) : Beyond(entry, k))
            << "entry " << entry << " component " << k;
  }
};

TEST_F(PaletteFadesTest, TheViewersFadeOutTakes128RetracesAndTheFadeIn64) {
  MarkAfterEachFrame();
  PaletteFadeOut(1, ViewerPalette);
  // Step s writes each value less s, not below 0: the first step the colours
  // as read, the last black.
  ExpectSteps(0, 2, [](int entry, int k, int step) { return std::max(0, Start(entry, k) - step); });
  ExpectDac([](int, int) -> std::uint8_t { return 0; });
  for (int entry = 0; entry < FadedEntries; ++entry) {
    EXPECT_EQ(ViewerPalette[entry].red, Start(entry, 0));
    EXPECT_EQ(ViewerPalette[entry].green, Start(entry, 1));
    EXPECT_EQ(ViewerPalette[entry].blue, Start(entry, 2));
  }

  const FadePalette kept = ViewerPalette;
  PaletteFadeIn(1, ViewerPalette);
  // Step s writes s, not above the colour: the first step black, the last
  // the colours exactly.
  ExpectSteps(128, 1,
              [](int entry, int k, int step) { return std::min<int>(Start(entry, k), step); });
  ExpectDac(Start);
  EXPECT_EQ(std::memcmp(kept.data(), ViewerPalette.data(), sizeof kept), 0)
      << "the fade-in only reads it";
}

TEST_F(PaletteFadesTest, TheWaitsSetThePaceOfEachFadeItsOwnWay) {
  struct Pace {
    std::uint8_t waits;
    std::size_t outFrames, inFrames;
  };
  for (const Pace pace : {Pace{0, 64, 0}, Pace{2, 192, 128}, Pace{5, 384, 320}}) {
    SCOPED_TRACE("waits " + std::to_string(pace.waits));
    SetUp();
    Frames().clear();
    PaletteFadeOut(pace.waits, ViewerPalette);
    EXPECT_EQ(Frames().size(), pace.outFrames);
    ExpectDac([](int, int) -> std::uint8_t { return 0; });
    PaletteFadeIn(pace.waits, ViewerPalette);
    EXPECT_EQ(Frames().size(), pace.outFrames + pace.inFrames);
    ExpectDac(Start);
  }
}

TEST_F(PaletteFadesTest, AFadeInBeforeAnyFadeOutKeepsTheColoursBlack) {
  MarkAfterEachFrame();
  PaletteFadeIn(1, ViewerPalette);
  ExpectSteps(0, 1, [](int, int, int) { return std::uint8_t{0}; });
  ExpectDac([](int, int) -> std::uint8_t { return 0; });
}

TEST_F(PaletteFadesTest, EachFadeOutReadsThePaletteAsItIsThen) {
  PaletteFadeOut(1, ViewerPalette);
  PaletteFadeIn(1, ViewerPalette);
  WritePaletteEntry(3, 1, 2, 3);
  PaletteFadeOut(1, ViewerPalette);
  EXPECT_EQ(ViewerPalette[3].red, 1);
  EXPECT_EQ(ViewerPalette[3].green, 2);
  EXPECT_EQ(ViewerPalette[3].blue, 3);
  EXPECT_EQ(ViewerPalette[4].red, Start(4, 0));
}

}  // namespace
