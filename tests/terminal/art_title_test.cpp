// The terminal's title in art mode: the piece's name, and on a paced
// playback its speed and "paused", as tmux shows it for its pane; on a
// pseudo-terminal of the test's own, the bytes that save the terminal's
// title first and put it back last, and none of them in the run without
// paths.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/program_run.h"
#include "tests/terminal/pty_terminal.h"
#include "tests/terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;

constexpr char SaveTitle[] = "\x1b[22;2t";
constexpr char RestoreTitle[] = "\x1b[23;2t";
constexpr char SetTitle[] = "\x1b]2;";

// A piece that takes minutes at 300 baud.
void WriteLongPiece(const fs::path& path) {
  std::string art = "\x1b[1;32m";
  for (int i = 0; i < 200; ++i) art += "a line of green text\r\n";
  WriteFileBytes(path.string(), art);
}

TEST(ArtTitle, ThePaneTitleNamesThePieceItsSpeedAndThePause) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  fs::create_directory(fs::path(dir.Path()) / "pack");
  WriteLongPiece(fs::path(dir.Path()) / "pack" / "a long piece name.ans");
  TmuxSession tmux(dir.Path(), "env KRV_FRONTEND=terminal '" PACKVIEW
                               "' --baud 300 pack; echo \"exit $?\"; exec sleep 3600");
  auto titled = [&](const std::string& title) {
    for (int i = 0; i < 200; ++i) {
      if (tmux.Format("#{pane_title}") == title) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  };
  const struct {
    const char* key;
    const char* title;
  } steps[] = {
      {nullptr, "packview"},
      {"Enter", "a long piece name.ans - 300 baud - packview"},
      {"Space", "a long piece name.ans - 300 baud, paused - packview"},
      {"Space", "a long piece name.ans - 300 baud - packview"},
      {"+", "a long piece name.ans - 1200 baud - packview"},
      {"Escape", "a long piece name.ans - packview"},  // the rest at once: the prompt
      {"Space", "packview"},                           // the list again
  };
  for (const auto& step : steps) {
    if (step.key) tmux.SendKeys({step.key});
    EXPECT_TRUE(titled(step.title))
        << "after " << (step.key ? step.key : "the start") << ": " << tmux.Format("#{pane_title}");
  }
  tmux.SendKeys({"Escape"});
  EXPECT_TRUE(tmux.WaitForText("exit 0"));
}

// A script that runs the viewer on the arguments given.
std::string Launcher(const TempDir& dir, const std::string& arguments) {
  const fs::path script = fs::path(dir.Path()) / "run";
  WriteFileBytes(script.string(), "#!/bin/sh\nexec '" PACKVIEW "' " + arguments + "\n");
  fs::permissions(script, fs::perms::owner_all);
  return script.string();
}

TEST(ArtTitle, TheTerminalsTitleIsSavedFirstAndPutBackOnTheWayOut) {
  TempDir dir;
  fs::create_directory(fs::path(dir.Path()) / "pack");
  WriteFileBytes((fs::path(dir.Path()) / "pack" / "PIECE.ANS").string(), "piece\r\n");
  const std::string pack = (fs::path(dir.Path()) / "pack").string();
  PtyTerminal terminal(Launcher(dir, "'" + pack + "'"),
                       {"KRV_FRONTEND=terminal", "TERM=xterm-256color"}, 80, 25);
  ASSERT_TRUE(terminal.WaitForOutput("PIECE.ANS"));
  terminal.Send("\r");
  ASSERT_TRUE(terminal.WaitForOutput("PIECE.ANS - packview"));
  terminal.Send(" ");
  terminal.Send("\x1b");
  EXPECT_EQ(terminal.Wait(), 0);
  const std::string& out = terminal.Output();
  const std::size_t saved = out.find(SaveTitle);
  ASSERT_NE(saved, std::string::npos);
  EXPECT_EQ(out.find(SaveTitle, saved + 1), std::string::npos) << "saved once";
  EXPECT_LT(saved, out.find(SetTitle)) << "saved before the first title";
  const std::size_t restored = out.rfind(RestoreTitle);
  ASSERT_NE(restored, std::string::npos);
  EXPECT_GT(restored, out.rfind(SetTitle)) << "put back after the last title";
  EXPECT_NE(out.find("\x1b]2;PIECE.ANS - packview\x1b\\"), std::string::npos);
}

// Terminals with neither tsl nor a name known for titles get none; nor
// does the run without paths anywhere.
TEST(ArtTitle, NoTitleWhereTheTerminalHasNoneOrWithoutPaths) {
  TempDir dir;
  fs::create_directory(fs::path(dir.Path()) / "pack");
  WriteFileBytes((fs::path(dir.Path()) / "pack" / "PIECE.ANS").string(), "piece\r\n");
  const struct {
    std::string arguments, term;
  } cases[] = {
      {"'" + (fs::path(dir.Path()) / "pack").string() + "'", "TERM=vt220"},
      {"", "TERM=xterm-256color"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term + " " + c.arguments);
    PtyTerminal terminal(Launcher(dir, c.arguments), {"KRV_FRONTEND=terminal", c.term}, 80, 25);
    ASSERT_TRUE(terminal.WaitForOutput("Title"));
    terminal.Send("\x1b");
    terminal.Wait();
    EXPECT_EQ(terminal.Output().find(SaveTitle), std::string::npos);
    EXPECT_EQ(terminal.Output().find(SetTitle), std::string::npos);
    EXPECT_EQ(terminal.Output().find(RestoreTitle), std::string::npos);
  }
}

}  // namespace
