// Playback end to end: the probe plays a file on drive C: under the headless
// front-end, and a file it cannot play ends the run with the run-time error
// report on the screen and on standard error.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "tests/support/program_run.h"
#include "tests/support/snapshot_reader.h"

namespace {

const std::string Probe = PLAY_PROBE;
const std::string Setpriv = "/usr/bin/setpriv";
constexpr int Nobody = 65534;

enum class Entry { None, File, Directory };

struct PlayCase {
  const char* what;
  Entry entry;
  mode_t mode;        // of ART.KRV
  bool unprivileged;  // run as a user who does not own the file
  const char* name;   // what the probe is asked to play
  int exitCode;
};

// Printable bytes that tell every offset from its neighbours; 200 of them
// play the 65 at offsets 6 to 70.
std::string Art() {
  std::string bytes;
  for (int i = 0; i < 200; ++i) bytes += static_cast<char>('!' + i % 94);
  return bytes;
}

struct Played {
  int exitCode;
  std::string errors;
  std::vector<Snapshot> snapshots;
};

// Runs the probe in dir through a script, so that it gets its argument and,
// when the test runs as root, an unprivileged user for whom modes count.
Played Play(const TempDir& dir, const PlayCase& c) {
  const std::string snaps = dir.Path() + "/snaps";
  std::filesystem::create_directory(snaps);
  std::filesystem::permissions(snaps, std::filesystem::perms::all);
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::group_exec |
                                               std::filesystem::perms::others_read |
                                               std::filesystem::perms::others_exec);
  TempDir scriptDir;
  const std::string script = scriptDir.Path() + "/run";
  std::string command = Probe + " '" + c.name + "'";
  if (c.unprivileged && ::geteuid() == 0)
    command = Setpriv + " --reuid=" + std::to_string(Nobody) +
              " --regid=" + std::to_string(Nobody) + " --clear-groups " + command;
  std::ofstream(script) << "#!/bin/sh\nexec " << command << "\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  Played played;
  played.exitCode = RunProgram(script, {"KRV_FRONTEND=headless", "KRV_SNAPSHOTS=" + snaps},
                               &played.errors, dir.Path());
  played.snapshots = ReadSnapshots(snaps);
  return played;
}

TEST(Playback, FilesThatCannotBePlayedEndWithTheReport) {
  const PlayCase cases[] = {
      {"a missing file", Entry::None, 0644, false, "ART.KRV", 2},
      {"a missing directory", Entry::None, 0644, false, "C:\\GONE\\ART.KRV", 3},
      {"a directory", Entry::Directory, 0755, false, "ART.KRV", 5},
      {"an unreadable file", Entry::File, 0200, true, "ART.KRV", 5},
      {"a read-only file", Entry::File, 0444, true, "C:\\ART.KRV", 0},
  };
  if (::geteuid() == 0 && ::access(Setpriv.c_str(), X_OK) != 0)
    GTEST_SKIP() << "running as root without " << Setpriv << ": file modes cannot be tested";
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string art = dir.Path() + "/ART.KRV";
    if (c.entry == Entry::File) std::ofstream(art, std::ios::binary) << Art();
    if (c.entry == Entry::Directory) std::filesystem::create_directory(art);
    if (c.entry != Entry::None) {
      ASSERT_EQ(::chmod(art.c_str(), c.mode), 0);
    }

    const Played played = Play(dir, c);
    ASSERT_EQ(played.exitCode, c.exitCode) << played.errors;
    ASSERT_FALSE(played.snapshots.empty());
    const Snapshot& last = played.snapshots.back();
    EXPECT_EQ(last.reason, "exit");
    EXPECT_EQ(last.exitCode, c.exitCode);

    if (c.exitCode == 0) {
      EXPECT_EQ(played.errors, "");
      EXPECT_EQ(last.Row(25), Art().substr(6, 65));
      for (int row = 1; row < 25; ++row) EXPECT_EQ(last.Row(row), "") << "row " << row;
      continue;
    }
    // The report stands on a line of its own, below the scrolled-away screen.
    char code[4];
    std::snprintf(code, sizeof code, "%03d", c.exitCode);
    const std::regex report(std::string("Runtime error ") + code +
                            " at [0-9A-F]{4}:[0-9A-F]{4}\\.");
    EXPECT_TRUE(std::regex_match(last.Row(24), report)) << last.Row(24);
    EXPECT_EQ(last.cursor[0], 1);
    EXPECT_EQ(last.cursor[1], 25);
    for (int row = 1; row < 24; ++row) EXPECT_EQ(last.Row(row), "") << "row " << row;
    EXPECT_EQ(last.Row(25), "");
    // Standard error names the program, and the file and why it failed.
    EXPECT_TRUE(played.errors.starts_with("play_probe: " + last.Row(24) + " (") &&
                played.errors.ends_with(")\n") &&
                played.errors.find("ART.KRV: ") != std::string::npos)
        << played.errors;
  }
}

}  // namespace
