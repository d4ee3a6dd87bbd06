// The viewer in a real terminal: a tmux pane of 80 x 25 runs packview on the
// terminal front-end in a directory of three art files. Each step shows what
// the headless front-end shows for the same keys: the title screen and the
// picker, the next entry, the chosen file played with the prompt, the title
// screen again; Esc then gives the terminal back as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "tests/support/program_run.h"
#include "tests/support/snapshot_reader.h"
#include "tests/terminal/tmux_session.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

const std::string Packview = PACKVIEW;

void WriteFiles(const std::string& drive) {
  const struct {
    const char* name;
    const char* art;
    const char* title;
  } files[] = {
      {"ALPHA.KRV", "\x1B[0;1;32mAlpha\x1B[0m art\r\n", "First Of Three"},
      {"BRAVO.KRV", "\x1B[2J\x1B[5;10H\x1B[1;5;33m\xDB\xDB Bravo \xB0\xB1\xB2\x1B[0;36m\r\n", "Second Of Three"},
      {"CHARLIE.KRV", "\x1B[0mCharlie art\r\n", "Third Of Three"},
  };
  for (const auto& f : files)
    std::ofstream(drive + "/" + f.name, std::ios::binary)
        << KrvFileBytes({SauceFields{f.title, "Nightjar", "Korvane", "19960412", 1, 1, {}}, f.art});
}

TEST(PackviewTerminal, PickPlayAndLeaveShowWhatTheHeadlessRunShowsAndPutTheTerminalBack) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const struct {
    const char* token;
    const char* tmuxKey;
  } steps[] = {{"Down", "Down"}, {"Enter", "Enter"}, {"Space", "Space"}, {"Esc", "Escape"}};

  TempDir headless;
  WriteFiles(headless.Path());
  std::string script;
  for (const auto& step : steps) script += std::string(step.token) + " ";
  ASSERT_EQ(RunProgram(Packview, {"KRV_FRONTEND=headless", "KRV_KEYS=" + script,
                                  "KRV_SNAPSHOTS=" + headless.Path() + "/snaps"},
                       nullptr, headless.Path()),
            0);
  const std::vector<Snapshot> snapshots = ReadSnapshots(headless.Path() + "/snaps");
  ASSERT_EQ(snapshots.size(), std::size(steps) + 1);

  TempDir drive, settings;
  WriteFiles(drive.Path());
  const std::string before = settings.Path() + "/before", after = settings.Path() + "/after";
  TmuxSession tmux(drive.Path(), "stty -a > " + before + "; env KRV_FRONTEND=terminal COLORTERM=truecolor '" +
                                     Packview + "'; echo \"exit $?\"; stty -a > " + after + "; exec sleep 3600");
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const std::vector<std::string> expected = snapshots[i].TrimmedText();
    ASSERT_TRUE(tmux.WaitFor([&](const std::vector<std::string>& screen) { return screen == expected; }, &shown))
        << "before " << steps[i].token << "\nterminal:\n" << JoinRows(shown) << "headless:\n" << JoinRows(expected);
    if (i == 0) {
      EXPECT_EQ(tmux.Format("#{alternate_on}"), "1") << "on the alternate screen";
    }
    tmux.SendKeys({steps[i].tmuxKey});
  }

  ASSERT_TRUE(tmux.WaitForText("exit 0")) << JoinRows(tmux.Screen());
  EXPECT_TRUE(tmux.WaitFor([&](const std::vector<std::string>&) { return !ReadFileBytes(after).empty(); }));
  EXPECT_EQ(ReadFileBytes(after), ReadFileBytes(before));
  EXPECT_EQ(tmux.Format("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 0 1");
  const std::string normal = JoinRows(tmux.Screen());
  EXPECT_EQ(normal.find("[FileName]"), std::string::npos) << "the user's own screen is back:\n" << normal;
}

// Noise, escapes and names with control bytes in them: whatever a file or
// a name holds reaches the terminal only as glyphs, so the pane shows what
// the headless run shows; a file gone before it plays ends the run with its
// report, and the terminal is put back as it was.
TEST(PackviewTerminal, BadFilesAndNamesShowAsTheyDoHeadlessAndARunTimeErrorPutsTheTerminalBack) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const auto writeFiles = [](const std::string& drive) {
    std::mt19937 random(9);
    std::string noise(4096, '\0');
    for (char& byte : noise) byte = static_cast<char>(random());
    const auto write = [&](const std::string& name, const std::string& art) {
      std::ofstream(drive + "/" + name, std::ios::binary)
          << KrvFileBytes({SauceFields{"Bad \x1B[2J\x07 title", "\x9B" "6n", "Korvane", "19960412", 1, 1, {}}, art});
    };
    write("A.KRV", noise);
    write("B\x1B]0;title\x07\x1B[?1049l.KRV", "\x1B[?25l\x1B[?1000h\x1B]52;c;eA==\x07\x1B" "c\x18\x1B[6n");
    write("ZAP.KRV", "never played\r\n");
  };
  const struct {
    const char* token;
    const char* tmuxKey;
  } steps[] = {{"Enter", "Enter"}, {"Space", "Space"}, {"Down", "Down"}, {"Enter", "Enter"}, {"Space", "Space"}};

  TempDir headless;
  writeFiles(headless.Path());
  std::string script;
  for (const auto& step : steps) script += std::string(step.token) + " ";
  ASSERT_EQ(RunProgram(Packview, {"KRV_FRONTEND=headless", "KRV_KEYS=" + script,
                                  "KRV_SNAPSHOTS=" + headless.Path() + "/snaps"},
                       nullptr, headless.Path()),
            124);
  const std::vector<Snapshot> snapshots = ReadSnapshots(headless.Path() + "/snaps");
  ASSERT_EQ(snapshots.size(), std::size(steps) + 1);

  TempDir drive, settings;
  writeFiles(drive.Path());
  const std::string before = settings.Path() + "/before", after = settings.Path() + "/after";
  TmuxSession tmux(drive.Path(), "stty -a > " + before + "; env KRV_FRONTEND=terminal COLORTERM=truecolor '" +
                                     Packview + "'; echo \"exit $?\"; stty -a > " + after + "; exec sleep 3600");
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const std::vector<std::string> expected = snapshots[i].TrimmedText();
    ASSERT_TRUE(tmux.WaitFor([&](const std::vector<std::string>& screen) { return screen == expected; }, &shown))
        << "before " << steps[i].token << "\nterminal:\n" << JoinRows(shown) << "headless:\n" << JoinRows(expected);
    EXPECT_EQ(tmux.Format("#{alternate_on}"), "1") << "before " << steps[i].token;
    tmux.SendKeys({steps[i].tmuxKey});
  }
  const std::vector<std::string> expected = snapshots.back().TrimmedText();
  ASSERT_TRUE(tmux.WaitFor([&](const std::vector<std::string>& screen) { return screen == expected; }, &shown))
      << "terminal:\n" << JoinRows(shown) << "headless:\n" << JoinRows(expected);

  std::filesystem::remove(drive.Path() + "/ZAP.KRV");
  tmux.SendKeys({"End", "Enter"});
  ASSERT_TRUE(tmux.WaitForText("exit 2")) << JoinRows(tmux.Screen());
  EXPECT_TRUE(tmux.WaitForText("Runtime error 002 at ")) << JoinRows(tmux.Screen());
  EXPECT_TRUE(tmux.WaitFor([&](const std::vector<std::string>&) { return !ReadFileBytes(after).empty(); }));
  EXPECT_EQ(ReadFileBytes(after), ReadFileBytes(before));
  EXPECT_EQ(tmux.Format("#{alternate_on} #{mouse_any_flag} #{cursor_flag} #{pane_title}"), "0 0 1 " +
                tmux.Format("#{host_short}"))
      << "modes back, and no title set by a file";
}

}  // namespace
