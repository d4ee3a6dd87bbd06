// Art mode in a real terminal: a tmux pane runs the viewer on a zip the test
// makes, on the terminal front-end. The pack's list, a piece played from the
// archive with its foreign sequences consumed, the list again, and Esc
// giving the terminal back with exit code 0.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/archive_writer.h"
#include "tests/support/program_run.h"
#include "tests/terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;

bool Shows(const std::vector<std::string>& screen, const std::string& text) {
  for (const std::string& row : screen)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

TEST(ArtModeTerminal, AZipIsBrowsedAndPlayedInThePane) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  WriteFileBytes((fs::path(dir.Path()) / "some-pack.zip").string(),
                 ArchiveBytes({{"FILE_ID.DIZ", "the pack's description"},
                               {"PIECE.ANS", "\x1b[?7h\x1b[1;32mA green piece\x1b[0;255;0;0t"},
                               {"LOGO.PNG", "not art"}}));
  TmuxSession tmux(dir.Path(), "env KRV_FRONTEND=terminal '" PACKVIEW
                               "' some-pack.zip; echo \"exit $?\"; exec sleep 3600");
  std::vector<std::string> screen;
  ASSERT_TRUE(tmux.WaitFor([](const std::vector<std::string>& s) { return Shows(s, "PIECE.ANS"); },
                           &screen))
      << JoinRows(screen);
  EXPECT_TRUE(Shows(screen, "FILE_ID.DIZ"));
  EXPECT_TRUE(Shows(screen, "LOGO.PNG")) << "every file is listed";
  tmux.SendKeys({"Down", "Down", "Enter"});
  ASSERT_TRUE(tmux.WaitFor(
      [](const std::vector<std::string>& s) { return Shows(s, "PReSS a KeY To KoNTiNuE"); },
      &screen))
      << JoinRows(screen);
  EXPECT_TRUE(Shows(screen, "A green piece")) << JoinRows(screen);
  EXPECT_FALSE(Shows(screen, "[?7h")) << JoinRows(screen);
  EXPECT_FALSE(Shows(screen, "255;0;0t")) << JoinRows(screen);
  tmux.SendKeys({"Space"});
  ASSERT_TRUE(tmux.WaitFor([](const std::vector<std::string>& s) { return Shows(s, "PIECE.ANS"); },
                           &screen))
      << JoinRows(screen);
  tmux.SendKeys({"Escape"});
  EXPECT_TRUE(tmux.WaitForText("exit 0"));
}

}  // namespace
