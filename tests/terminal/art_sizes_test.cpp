// Art mode in the terminal one has: a default 80 x 24 terminal is enough,
// the list's 25th row unseen and a piece viewed 24 rows at a time, and a
// wider one shows the screen centred; the run without paths still asks
// for 80 x 25. In tmux panes of those sizes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/program_run.h"
#include "tests/terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;

constexpr char Prompt[] = "PReSS a KeY To KoNTiNuE";

bool Shows(const std::vector<std::string>& screen, const std::string& text) {
  for (const std::string& row : screen)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

// A pack of one piece of 30 numbered lines.
void WritePack(const TempDir& dir) {
  fs::create_directory(fs::path(dir.Path()) / "pack");
  std::string art;
  for (int i = 1; i <= 30; ++i) art += "LINE " + std::to_string(i) + "\r\n";
  WriteFileBytes((fs::path(dir.Path()) / "pack" / "TALL.ANS").string(), art);
}

TEST(ArtSizes, EightyByTwentyFourShowsTheListAndAPiece24RowsAtATime) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  WritePack(dir);
  TmuxSession tmux(dir.Path(),
                   "env KRV_FRONTEND=terminal '" PACKVIEW
                   "' pack; echo \"exit $?\"; exec sleep 3600",
                   80, 24);
  std::vector<std::string> screen;
  ASSERT_TRUE(
      tmux.WaitFor([](const std::vector<std::string>& s) { return Shows(s, "TALL.ANS"); }, &screen))
      << JoinRows(screen);
  EXPECT_FALSE(Shows(screen, "needs a terminal")) << JoinRows(screen);
  EXPECT_EQ(screen.size(), 24u);
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(
      tmux.WaitFor([](const std::vector<std::string>& s) { return Shows(s, Prompt); }, &screen))
      << JoinRows(screen);
  // The prompt on the 24th row, the 23 rows above it the piece's last.
  EXPECT_EQ(screen[23], Prompt) << JoinRows(screen);
  EXPECT_EQ(screen[22], "LINE 30") << JoinRows(screen);
  EXPECT_EQ(screen[0], "LINE 8") << JoinRows(screen);
  tmux.SendKeys({"Home"});
  ASSERT_TRUE(
      tmux.WaitFor([](const std::vector<std::string>& s) { return !s.empty() && s[0] == "LINE 1"; },
                   &screen))
      << JoinRows(screen);
  EXPECT_EQ(screen[23], "LINE 24") << "24 rows of the piece: " << JoinRows(screen);
  tmux.SendKeys({"Escape"});
  tmux.SendKeys({"Escape"});
  EXPECT_TRUE(tmux.WaitForText("exit 0"));
}

TEST(ArtSizes, AWiderTerminalShowsTheScreenCentred) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  WritePack(dir);
  TmuxSession tmux(dir.Path(),
                   "env KRV_FRONTEND=terminal '" PACKVIEW
                   "' pack; echo \"exit $?\"; exec sleep 3600",
                   120, 40);
  std::vector<std::string> screen;
  ASSERT_TRUE(
      tmux.WaitFor([](const std::vector<std::string>& s) { return Shows(s, "TALL.ANS"); }, &screen))
      << JoinRows(screen);
  // The title screen's row 8 from the screen's first column, the terminal's
  // 21st.
  EXPECT_EQ(screen[7].rfind(std::string(20, ' ') + ".", 0), 0u) << JoinRows(screen);
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(
      tmux.WaitFor([](const std::vector<std::string>& s) { return Shows(s, Prompt); }, &screen))
      << JoinRows(screen);
  EXPECT_EQ(screen[0], std::string(20, ' ') + "LINE 7") << JoinRows(screen);
  tmux.SendKeys({"Escape"});
  tmux.SendKeys({"Escape"});
  EXPECT_TRUE(tmux.WaitForText("exit 0"));
}

// The run without paths keeps its notice below 80 x 25.
TEST(ArtSizes, WithoutPathsEightyByTwentyFourIsStillTooSmall) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  TmuxSession tmux(dir.Path(),
                   "env KRV_FRONTEND=terminal '" PACKVIEW "'; echo \"exit $?\"; exec sleep 3600",
                   80, 24);
  EXPECT_TRUE(tmux.WaitForText("needs a terminal of 80 x 25"));
  tmux.SendKeys({"C-c"});
  EXPECT_TRUE(tmux.WaitForText("exit"));
}

}  // namespace
