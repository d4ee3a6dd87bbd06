// The viewer on a slow modem line in a real terminal: the art builds up in
// the pane as it comes in, and Ctrl-C ends the run while the line is still
// bringing it, long before the file's time is up.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/program_run.h"
#include "tests/terminal/tmux_session.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

const std::string Packview = PACKVIEW;

TEST(PacedTerminal, ArtBuildsUpAsItComesInAndCtrlCEndsTheRunMidway) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  // A row of text, 2.7 s at 300 baud, then over a minute of colour changes,
  // none of which reaches the console's output.
  const std::string text =
      "Slowly over the line, a byte at a time, as the modem brings it in. Korvane 1996.";
  std::string art = "\x1B[2J\x1B[1;1H" + text;
  for (int i = 0; i < 500; ++i) art += "\x1B[0m";
  art += "END";
  TempDir drive;
  std::ofstream(drive.Path() + "/SLOW.KRV", std::ios::binary)
      << KrvFileBytes({SauceFields{"Slow", "Nightjar", "Korvane", "19960412", 1, 1, {}}, art});
  TmuxSession tmux(drive.Path(), "env KRV_FRONTEND=terminal KRV_BAUD=300 '" + Packview +
                                     "'; echo \"exit $?\"; exec sleep 3600");
  ASSERT_TRUE(tmux.WaitForText("SLOW.KRV")) << JoinRows(tmux.Screen());
  tmux.SendKeys({"Enter"});

  const auto shown = [](const std::vector<std::string>& screen) {
    return screen.empty() || !screen[0].starts_with("Slowly") ? std::string() : screen[0];
  };
  std::vector<std::string> screen;
  ASSERT_TRUE(
      tmux.WaitFor([&](const std::vector<std::string>& s) { return !shown(s).empty(); }, &screen))
      << JoinRows(screen);
  EXPECT_LT(shown(screen).size(), text.size()) << "a part of the row";
  EXPECT_TRUE(text.starts_with(shown(screen))) << "in order";
  ASSERT_TRUE(
      tmux.WaitFor([&](const std::vector<std::string>& s) { return shown(s) == text; }, &screen))
      << JoinRows(screen);

  tmux.SendKeys({"C-c"});
  ASSERT_TRUE(tmux.WaitForText("exit 255")) << "while the colour changes come in\n"
                                            << JoinRows(tmux.Screen());
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0") << "the terminal put back";
}

}  // namespace
