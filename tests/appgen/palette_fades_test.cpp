// The palette fades step by step: what each of the 75 steps writes, how long
// they take, and the cursor shape either side.

#include <gtest/gtest.h>

#include "appgen/cursor.h"
#include "appgen/palette_fades.h"
#include "tests/support/recording_front_end.h"

namespace {

constexpr std::uint64_t StepTicks = 10 * TicksPerMs;

class PaletteFadesTest : public RecordingTest {
 protected:
  void SetUp() override {
    RecordingTest::SetUp();
    StartFades();
    // Every intensity from 0 to 63 in every component, in all 256 entries.
    for (int entry = 0; entry < 256; ++entry)
      for (int k = 0; k < 3; ++k)
        Pc.dac[entry][k] = static_cast<std::uint8_t>((entry * 3 + k) % 64);
    Pc.dac[7][0] = Pc.dac[7][1] = Pc.dac[7][2] = 0;
  }

  static std::uint8_t Start(int entry, int k) {
    return static_cast<std::uint8_t>((entry * 3 + k) % 64) * (entry != 7);
  }

  // The frames of one fade: 75, one every 10 ms from `from`.
  void ExpectSteps(std::size_t first, std::uint64_t from) {
    ASSERT_EQ(Frames().size(), first + 75);
    for (std::size_t i = 0; i < 75; ++i)
      ASSERT_EQ(Frames()[first + i].tick, from + (i + 1) * StepTicks);
  }
};

TEST_F(PaletteFadesTest, BuffersAreZeroUntilTheSaveThenBothHoldTheStartPalette) {
  EXPECT_EQ(SavedPalette, (std::array<std::uint8_t, 768>{}));
  EXPECT_EQ(WorkingPalette, (std::array<std::uint8_t, 768>{}));
  SavePalette();
  for (int entry = 0; entry < 256; ++entry)
    for (int k = 0; k < 3; ++k) ASSERT_EQ(SavedPalette[entry * 3 + k], Start(entry, k)) << entry;
  EXPECT_EQ(WorkingPalette, SavedPalette);
  EXPECT_TRUE(Frames().empty()) << "saving takes no time";
}

TEST_F(PaletteFadesTest, EachStepMovesEveryComponentOneUnitAndWritesAll256Entries) {
  SavePalette();
  // Entry 7 stays black in WorkingPalette; a value put into the DAC behind
  // the fade's back shows whether each step writes it again.
  frontEnd_.afterPause = [] {
    Pc.dac[7][1] = 33;
    Pc.dac[255][2] = 1;
  };

  FadeToBlack();
  ExpectSteps(0, 0);
  for (int step = 1; step <= 75; ++step) {
    const Frame& frame = Frames()[step - 1];
    for (int entry = 0; entry < 256; ++entry)
      for (int k = 0; k < 3; ++k)
        ASSERT_EQ(frame.Component(entry, k), std::max(0, Start(entry, k) - step))
            << "step " << step << " entry " << entry << " component " << k;
  }
  EXPECT_EQ(WorkingPalette, (std::array<std::uint8_t, 768>{}));

  FadeToSaved();
  ExpectSteps(75, 750 * TicksPerMs);
  for (int step = 1; step <= 75; ++step) {
    const Frame& frame = Frames()[75 + step - 1];
    for (int entry = 0; entry < 256; ++entry)
      for (int k = 0; k < 3; ++k)
        ASSERT_EQ(frame.Component(entry, k), std::min<int>(Start(entry, k), step))
            << "step " << step << " entry " << entry << " component " << k;
  }
  EXPECT_EQ(WorkingPalette, SavedPalette);
}

TEST_F(PaletteFadesTest, AComponentOf63ComesBackInExactly63Steps) {
  SavePalette();
  ASSERT_EQ(SavedPalette[63], 63);  // entry 21, red
  FadeToBlack();
  FadeToSaved();
  EXPECT_EQ(Frames()[75 + 61].Component(21, 0), 62);
  for (int step = 63; step <= 75; ++step)
    EXPECT_EQ(Frames()[75 + step - 1].Component(21, 0), 63) << step;
}

TEST_F(PaletteFadesTest, AFadeToTheSavedPaletteFromThereStillTakesAll75Steps) {
  SavePalette();
  FadeToSaved();
  ExpectSteps(0, 0);
  for (const Frame& frame : Frames())
    for (int i = 0; i < 768; ++i) ASSERT_EQ(frame.dac[i], SavedPalette[i]);
}

TEST_F(PaletteFadesTest, TheCursorIsHiddenAndShownAsScanLines6To7) {
  Pc.cursorStart = 0;
  Pc.cursorEnd = 13;
  HideCursor();
  EXPECT_EQ(Pc.cursorStart, 0x20);
  EXPECT_EQ(Pc.cursorEnd, 0);
  ShowCursor();
  EXPECT_EQ(Pc.cursorStart, 6);
  EXPECT_EQ(Pc.cursorEnd, 7);
}

}  // namespace
