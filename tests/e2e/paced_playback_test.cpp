// Playback on a modem line end to end: with KRV_BAUD set, the art of a file
// takes its ten-bit byte times of virtual time, to the tick, and leaves the
// screen that playback at full speed leaves; a setting that is no speed is
// refused before the run starts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/pc/virtual_pc.h"
#include "tests/support/program_run.h"
#include "tests/support/snapshot_reader.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

const std::string Packview = PACKVIEW;
const std::string Probe = PLAY_PROBE;

// A title screen: a fade-out of 128 retraces and a fade-in of 64.
constexpr std::uint64_t TitleTicks = 192 * TicksPerRetrace;

// Art drawn as art is: colours, cursor positions and moves, blocks and
// text, cut at exactly `size` bytes, so that sequences are split wherever
// a frame's bytes end.
std::string Drawing(std::size_t size) {
  std::string art = "\x1B[2J";
  for (unsigned i = 0; art.size() < size; ++i) {
    art += "\x1B[" + std::to_string(1 + i % 23) + ";" + std::to_string(1 + i * 7 % 60) + "H";
    art += "\x1B[" + std::to_string(i % 2) + ";3" + std::to_string(1 + i % 7) + ";4" +
           std::to_string(i % 8) + "m";
    art += "\xDB\xB2\xB1\xB0 Korvane \xB0\xB1\xB2\xDB\x1B[2C" + std::to_string(i) + "\x1B[0m\r\n";
  }
  art.resize(size);
  return art;
}

std::string KrvFile(const std::string& art) {
  return KrvFileBytes(
      {SauceFields{"On The Line", "Nightjar", "Korvane", "19960412", 1, 1, {80, 25, 0, 0}}, art});
}

struct Played {
  int exitCode = -1;
  std::string errors;
  std::vector<Snapshot> s;
};

// Runs command (a binary and its arguments) in drive, with KRV_BAUD set to
// baud unless it is null.
Played RunIn(const TempDir& drive, const std::vector<std::string>& command, const std::string& keys,
             const char* baud) {
  TempDir snaps;
  std::vector<std::string> env = {"KRV_FRONTEND=headless", "KRV_KEYS=" + keys,
                                  "KRV_SNAPSHOTS=" + snaps.Path()};
  if (baud) env.push_back(std::string("KRV_BAUD=") + baud);
  // A program run takes no arguments: a script gives them.
  TempDir scriptDir;
  const std::string script = scriptDir.Path() + "/run";
  std::string line = "exec";
  for (const std::string& word : command) line += " '" + word + "'";
  std::ofstream(script) << "#!/bin/sh\n" << line << "\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  Played run;
  run.exitCode = RunProgram(script, env, &run.errors, drive.Path());
  run.s = ReadSnapshots(snaps.Path());
  return run;
}

void ExpectSameScreen(const Snapshot& paced, const Snapshot& unpaced) {
  EXPECT_EQ(paced.chars, unpaced.chars);
  EXPECT_EQ(paced.attrs, unpaced.attrs);
  EXPECT_EQ(std::vector<int>(paced.cursor, paced.cursor + 4),
            std::vector<int>(unpaced.cursor, unpaced.cursor + 4));
  EXPECT_EQ(paced.attribute, unpaced.attribute);
  EXPECT_EQ(paced.dac, unpaced.dac);
}

TEST(PacedPlayback, NineThousandSixHundredBytesAt9600BaudAddTenSecondsToTheWalk) {
  TempDir drive;
  std::ofstream(drive.Path() + "/LINE.KRV", std::ios::binary) << KrvFile(Drawing(9600));
  const Played unpaced = RunIn(drive, {Packview}, "Enter Space Esc", nullptr);
  const Played paced = RunIn(drive, {Packview}, "Enter Space Esc", "9600");
  ASSERT_EQ(unpaced.exitCode, 0) << unpaced.errors;
  ASSERT_EQ(paced.exitCode, 0) << paced.errors;
  EXPECT_EQ(paced.errors, "");
  ASSERT_EQ(unpaced.s.size(), 4u);
  ASSERT_EQ(paced.s.size(), 4u);

  EXPECT_EQ(paced.s[0].timeMs, TitleTicks / TicksPerMs) << "the title screen is not on the line";
  EXPECT_EQ(unpaced.s[1].timeMs, unpaced.s[0].timeMs) << "playback at full speed takes no time";
  EXPECT_EQ(paced.s[1].timeMs, unpaced.s[1].timeMs + 10000)
      << "9600 bytes of ten bits at 9600 baud";
  ExpectSameScreen(paced.s[1], unpaced.s[1]);
  for (std::size_t i = 2; i < 4; ++i) {
    SCOPED_TRACE("snapshot " + std::to_string(i + 1));
    EXPECT_EQ(paced.s[i].timeMs, unpaced.s[i].timeMs + 10000) << "the rest of the walk as it was";
    ExpectSameScreen(paced.s[i], unpaced.s[i]);
  }
}

// n bytes of art at N baud take n * 10 * 70000 / N ticks, rounded up; the
// probe starts playing at tick 0, and a snapshot shows whole milliseconds.
TEST(PacedPlayback, EachSpeedTakesTheExactTimeOfItsBytesAndDrawsWhatFullSpeedDraws) {
  const struct {
    const char* baud;
    std::size_t bytes;
    std::uint64_t ms;
  } cases[] = {
      {"300", 1, 33},           // 2334 ticks
      {"300", 1000, 33333},     // 2333334
      {"2400", 1001, 4170},     // 291959
      {"9600", 137, 142},       // 9990
      {"9600", 9600, 10000},    // 700000
      {"115200", 1000, 86},     // 6077
      {"115200", 65687, 5702},  // 399140: a tick less shows 5701; two blocks
      {"", 9600, 0},            // empty: no line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.baud) + " baud, " + std::to_string(c.bytes) + " bytes");
    TempDir drive;
    std::ofstream(drive.Path() + "/LINE.KRV", std::ios::binary) << KrvFile(Drawing(c.bytes));
    const Played paced = RunIn(drive, {Probe, "LINE.KRV"}, "", c.baud);
    const Played unpaced = RunIn(drive, {Probe, "LINE.KRV"}, "", nullptr);
    ASSERT_EQ(paced.exitCode, 0) << paced.errors;
    ASSERT_EQ(paced.s.size(), 1u);
    ASSERT_EQ(unpaced.s.size(), 1u);
    EXPECT_EQ(paced.s[0].timeMs, c.ms);
    EXPECT_EQ(unpaced.s[0].timeMs, 0u);
    ExpectSameScreen(paced.s[0], unpaced.s[0]);
  }
}

TEST(PacedPlayback, ASettingThatIsNoSpeedEndsTheViewerWithCode1BeforeItStarts) {
  const char* const settings[] = {"fast", "299", "115201", "0", "9600bps", "-9600", "1e5"};
  TempDir drive;
  std::ofstream(drive.Path() + "/LINE.KRV", std::ios::binary) << KrvFile(Drawing(200));
  for (const char* setting : settings) {
    SCOPED_TRACE(setting);
    const Played run = RunIn(drive, {Packview}, "Enter Space Esc", setting);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, std::string("packview: KRV_BAUD is \"") + setting +
                              "\": a speed from 300 to 115200\n");
    EXPECT_TRUE(run.s.empty()) << "no snapshot: the run never started";
  }
}

}  // namespace
