// The viewer in a real terminal: a tmux pane of 80 x 25 runs packview on the
// terminal front-end in a directory of three art files. Each step shows what
// the headless front-end shows for the same keys: the title screen and the
// picker, the next entry, the chosen file played with the prompt, the title
// screen again; Esc then gives the terminal back as it was.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <thread>

#include "tests/support/command_run.h"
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
      {"BRAVO.KRV", "\x1B[2J\x1B[5;10H\x1B[1;5;33m\xDB\xDB Bravo \xB0\xB1\xB2\x1B[0;36m\r\n",
       "Second Of Three"},
      {"CHARLIE.KRV", "\x1B[0mCharlie art\r\n", "Third Of Three"},
  };
  for (const auto& f : files)
    std::ofstream(drive + "/" + f.name, std::ios::binary)
        << KrvFileBytes({SauceFields{f.title, "Nightjar", "Korvane", "19960412", 1, 1, {}}, f.art});
}

struct Step {
  const char* token;    // for the key script
  const char* tmuxKey;  // as tmux names it
};

// A pane running the viewer in a directory of makeFiles' files, with the
// terminal's settings taken before the run and after it.
struct ViewerPane {
  TempDir drive, settings;
  std::string before = settings.Path() + "/before", after = settings.Path() + "/after";
  std::unique_ptr<TmuxSession> tmux;

  explicit ViewerPane(const std::function<void(const std::string&)>& makeFiles) {
    makeFiles(drive.Path());
    tmux = std::make_unique<TmuxSession>(drive.Path(),
                                         "stty -a > " + before +
                                             "; env KRV_FRONTEND=terminal COLORTERM=truecolor '" +
                                             Packview + "'; echo \"exit $?\"; stty -a > " + after +
                                             "; exec sleep 3600");
  }

  // The settings after the run are those before it.
  void ExpectSettingsBack() {
    EXPECT_TRUE(tmux->WaitFor(
        [&](const std::vector<std::string>&) { return !ReadFileBytes(after).empty(); }));
    EXPECT_EQ(ReadFileBytes(after), ReadFileBytes(before));
  }
};

// The steps headless in a directory of makeFiles' files: a snapshot before
// each step and the last one, the run ending with exitCode.
std::vector<Snapshot> HeadlessSteps(const std::function<void(const std::string&)>& makeFiles,
                                    std::span<const Step> steps, int exitCode) {
  TempDir headless;
  makeFiles(headless.Path());
  std::string script;
  for (const Step& step : steps) script += std::string(step.token) + " ";
  EXPECT_EQ(RunProgram(Packview,
                       {"KRV_FRONTEND=headless", "KRV_KEYS=" + script,
                        "KRV_SNAPSHOTS=" + headless.Path() + "/snaps"},
                       nullptr, headless.Path()),
            exitCode);
  std::vector<Snapshot> snapshots = ReadSnapshots(headless.Path() + "/snaps");
  EXPECT_EQ(snapshots.size(), steps.size() + 1);
  return snapshots;
}

// Before each step the pane shows what the headless run showed, on the
// alternate screen; when the run goes on after the last step, so does the
// screen that step leaves.
void ExpectStepsAsHeadless(TmuxSession& tmux, std::span<const Step> steps,
                           const std::vector<Snapshot>& snapshots, bool runGoesOn) {
  ASSERT_EQ(snapshots.size(), steps.size() + 1);
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < steps.size() + runGoesOn; ++i) {
    const std::vector<std::string> expected = snapshots[i].TrimmedText();
    const std::string when =
        i < steps.size() ? std::string("before ") + steps[i].token : "after the last key";
    ASSERT_TRUE(
        tmux.WaitFor([&](const std::vector<std::string>& screen) { return screen == expected; },
                     &shown))
        << when << "\nterminal:\n"
        << JoinRows(shown) << "headless:\n"
        << JoinRows(expected);
    if (i == steps.size()) break;
    EXPECT_EQ(tmux.Format("#{alternate_on}"), "1") << "on the alternate screen " << when;
    tmux.SendKeys({steps[i].tmuxKey});
  }
}

TEST(PackviewTerminal, PickPlayAndLeaveShowWhatTheHeadlessRunShowsAndPutTheTerminalBack) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const Step steps[] = {{"Down", "Down"},
                        {"Enter", "Enter"},
                        {"Space", "Space"},
                        {"Esc", "Escape"}};
  const std::vector<Snapshot> snapshots = HeadlessSteps(WriteFiles, steps, 0);

  ViewerPane pane(WriteFiles);
  ExpectStepsAsHeadless(*pane.tmux, steps, snapshots, false);
  ASSERT_TRUE(pane.tmux->WaitForText("exit 0")) << JoinRows(pane.tmux->Screen());
  pane.ExpectSettingsBack();
  EXPECT_EQ(pane.tmux->Format("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 0 1");
  const std::string normal = JoinRows(pane.tmux->Screen());
  EXPECT_EQ(normal.find("[FileName]"), std::string::npos) << "the user's own screen is back:\n"
                                                          << normal;
}

// A terminal of 80 x 24 (as many start, or 80 x 25 with tmux's status
// line): the viewer waits behind its notice, the keys typed there play
// nothing unseen, and once the terminal is large enough the viewer carries
// on to the list as if no key had been typed.
TEST(PackviewTerminal, KeysTypedWhileTheTerminalIsTooSmallPlayNothingUnseen) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const std::vector<Snapshot> snapshots = HeadlessSteps(WriteFiles, {}, 124);
  ASSERT_EQ(snapshots.size(), 1u);

  TempDir drive;
  WriteFiles(drive.Path());
  TmuxSession tmux(drive.Path(),
                   "env KRV_FRONTEND=terminal '" + Packview +
                       "'; echo \"exit $?\"; exec sleep 3600",
                   80, 24);
  ASSERT_TRUE(tmux.WaitForText("this one is 80 x 24.")) << JoinRows(tmux.Screen());
  tmux.SendKeys({"Down", "Down", "Enter"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  tmux.Resize(80, 25);
  const std::vector<std::string> expected = snapshots[0].TrimmedText();
  std::vector<std::string> shown;
  EXPECT_TRUE(
      tmux.WaitFor([&](const std::vector<std::string>& screen) { return screen == expected; },
                   &shown))
      << "terminal:\n"
      << JoinRows(shown) << "headless:\n"
      << JoinRows(expected);
  tmux.SendKeys({"Escape"});
  EXPECT_TRUE(tmux.WaitForText("exit 0")) << JoinRows(tmux.Screen());
}

// Noise, escapes and names with control bytes in them: whatever a file or
// a name holds reaches the terminal only as glyphs, so the pane shows what
// the headless run shows; a file gone before it plays ends the run with its
// report, and the terminal is put back as it was.
void WriteBadFiles(const std::string& drive) {
  std::mt19937 random(9);
  std::string noise(4096, '\0');
  for (char& byte : noise) byte = static_cast<char>(random());
  const auto write = [&](const std::string& name, const std::string& art) {
    std::ofstream(drive + "/" + name, std::ios::binary)
        << KrvFileBytes({SauceFields{"Bad \x1B[2J\x07 title",
                                     "\x9B"
                                     "6n",
                                     "Korvane",
                                     "19960412",
                                     1,
                                     1,
                                     {}},
                         art});
  };
  write("A.KRV", noise);
  write("B\x1B]0;title\x07\x1B[?1049l.KRV",
        "\x1B[?25l\x1B[?1000h\x1B]52;c;eA==\x07\x1B"
        "c\x18\x1B[6n");
  write("ZAP.KRV", "never played\r\n");
}

TEST(PackviewTerminal, BadFilesAndNamesShowAsTheyDoHeadlessAndARunTimeErrorPutsTheTerminalBack) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const Step steps[] = {{"Enter", "Enter"},
                        {"Space", "Space"},
                        {"Down", "Down"},
                        {"Enter", "Enter"},
                        {"Space", "Space"}};
  const std::vector<Snapshot> snapshots = HeadlessSteps(WriteBadFiles, steps, 124);

  ViewerPane pane(WriteBadFiles);
  ExpectStepsAsHeadless(*pane.tmux, steps, snapshots, true);
  std::filesystem::remove(pane.drive.Path() + "/ZAP.KRV");
  pane.tmux->SendKeys({"End", "Enter"});
  ASSERT_TRUE(pane.tmux->WaitForText("exit 2")) << JoinRows(pane.tmux->Screen());
  EXPECT_TRUE(pane.tmux->WaitForText("Runtime error 002 at ")) << JoinRows(pane.tmux->Screen());
  pane.ExpectSettingsBack();
  EXPECT_EQ(pane.tmux->Format("#{alternate_on} #{mouse_any_flag} #{cursor_flag} #{pane_title}"),
            "0 0 1 " + pane.tmux->Format("#{host_short}"))
      << "modes back, and no title set by a file";
}

}  // namespace

namespace {

// The piece `name` (its `bytes`) played headless with `keys` (Enter, then
// three wheel tokens) and in tmux with the terminal's wheel `reports` in
// their place: each step shows in the terminal as it does headless. The
// headless snapshots, for what a step must show.
std::vector<Snapshot> ExpectWheelAsHeadless(const std::string& name, const std::string& bytes,
                                            const std::string& keys,
                                            const std::array<const char*, 3>& reports) {
  TempDir headless, snaps;
  std::ofstream(headless.Path() + "/" + name, std::ios::binary) << bytes;
  EXPECT_EQ(RunCommand(Packview, {headless.Path()},
                       {"KRV_FRONTEND=headless", "KRV_KEYS=" + keys,
                        "KRV_SNAPSHOTS=" + snaps.Path()})
                .code,
            124);
  const std::vector<Snapshot> s = ReadSnapshots(snaps.Path());
  if (s.size() != 5u) {
    ADD_FAILURE() << s.size() << " snapshots";
    return s;
  }

  TempDir drive;
  std::ofstream(drive.Path() + "/" + name, std::ios::binary) << bytes;
  TmuxSession tmux(drive.Path(), "env KRV_FRONTEND=terminal '" + Packview +
                                     "' .; echo \"exit $?\"; exec sleep 3600");
  for (std::size_t i = 0; i < 4; ++i) {
    if (i == 0) {
      if (!tmux.WaitForText(name)) {
        ADD_FAILURE() << JoinRows(tmux.Screen());
        return s;
      }
      tmux.SendKeys({"Enter"});
    } else {
      tmux.SendBytes(reports[i - 1]);
    }
    const std::vector<std::string> expected = s[i + 1].TrimmedText();
    std::vector<std::string> shown;
    if (!tmux.WaitFor([&](const std::vector<std::string>& screen) { return screen == expected; },
                      &shown)) {
      ADD_FAILURE() << "step " << i << "\nterminal:\n"
                    << JoinRows(shown) << "headless:\n"
                    << JoinRows(expected);
      return s;
    }
  }
  tmux.SendKeys({"Escape"});
  tmux.SendKeys({"Escape"});
  EXPECT_TRUE(tmux.WaitForText("exit 0")) << JoinRows(tmux.Screen());
  return s;
}

// Art mode on a directory holding a piece of 60 numbered lines: at the
// prompt the terminal's mouse wheel, as it reports it, scrolls the view as
// the key script's wheel tokens do headless, three rows a notch.
TEST(PackviewTerminal, TheMouseWheelScrollsThePromptsViewAsItDoesHeadless) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  std::string art;
  for (int i = 1; i <= 60; ++i) art += "LINE " + std::to_string(i) + "\r\n";
  const std::vector<Snapshot> s =
      ExpectWheelAsHeadless("TALL.ANS", art, "Enter mouse:wheelup mouse:wheelup mouse:wheeldown",
                            {"\x1b[<64;10;10M", "\x1b[<64;20;5M", "\x1b[<65;20;5M"});
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[3].Row(1), "LINE 31") << "two notches up: six rows";
}

// The horizontal wheel (buttons 66 and 67) moves the view across a piece
// 160 columns wide, eight columns a notch, as its tokens do headless.
TEST(PackviewTerminal, TheHorizontalWheelMovesAcrossAWidePieceAsItDoesHeadless) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  std::string art;
  for (int line = 1; line <= 30; ++line) {
    for (int column = 0; column < 150; ++column)
      art +=
          column % 10 ? static_cast<char>('0' + line % 10) : static_cast<char>('A' + column / 10);
    art += "\r\n";
  }
  std::string record(128, '\0');
  record.replace(0, 7, "SAUCE00");
  record[94] = 1;
  record[95] = 1;
  record[96] = static_cast<char>(160);
  const std::vector<Snapshot> s =
      ExpectWheelAsHeadless("WIDE.ANS", art + '\x1a' + record,
                            "Enter mouse:wheelright mouse:wheelright mouse:wheelleft",
                            {"\x1b[<67;10;10M", "\x1b[<67;20;5M", "\x1b[<66;20;5M"});
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[3].Row(1).substr(0, 5), "7777C") << "two notches right: from column 17";
}

}  // namespace
