// A terminal smaller than the screen: the program asks it to grow and, when
// it does not, shows a notice fitted to its width; the machine stands still
// meanwhile (no key reaches it, no pause runs on) and carries on where it
// stood once the terminal is large enough. A size asked for is asked back
// at the end.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/snapshot_reader.h"
#include "tests/terminal/pty_terminal.h"
#include "tests/terminal/tmux_session.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

const std::string Probe = CONSOLE_PROBE;

class SmallTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }
  TempDir dir_;
};

bool ShowsExit(const std::vector<std::string>& rows) {
  for (const std::string& row : rows)
    if (row.starts_with("exit ")) return true;
  return false;
}

TEST_F(SmallTerminal, TheNoticeIsFittedToANarrowTerminal) {
  TmuxSession tmux(dir_.Path(), PaneScript(Probe), 30, 12);
  ASSERT_TRUE(tmux.WaitForText("quit."));
  std::string text;
  for (std::string row : tmux.Screen()) {
    row.erase(0, row.find_first_not_of(' '));
    if (!row.empty()) text += (text.empty() ? "" : " ") + row;
  }
  EXPECT_EQ(text,
            "console_probe needs a terminal of 80 x 25, this one is 30 x 12. "
            "Make it larger, or press Ctrl-C to quit.");
}

TEST_F(SmallTerminal, APauseDoesNotRunOnWhileTheTerminalIsTooSmall) {
  // "z" pauses for two seconds and then ends the run with code 7.
  TmuxSession tmux(dir_.Path(), PaneScript(Probe));
  ASSERT_TRUE(tmux.WaitForText("probe ready"));
  tmux.Type("z");
  tmux.Resize(80, 24);
  ASSERT_TRUE(tmux.WaitForText("this one is 80 x 24."));
  std::this_thread::sleep_for(std::chrono::seconds(3));
  std::vector<std::string> screen = tmux.Screen();
  EXPECT_FALSE(ShowsExit(screen)) << JoinRows(screen);
  EXPECT_TRUE(tmux.WaitForText("this one is 80 x 24.", std::chrono::milliseconds(0)));
  tmux.Resize(80, 25);
  EXPECT_TRUE(
      tmux.WaitFor([](const std::vector<std::string>& rows) { return ShowsRow(rows, "exit 7"); },
                   &screen))
      << JoinRows(screen);
}

TEST_F(SmallTerminal, CtrlCQuitsWhileTheNoticeShows) {
  TmuxSession tmux(dir_.Path(), PaneScript(Probe), 60, 20);
  ASSERT_TRUE(tmux.WaitForText("this one is 60 x 20."));
  tmux.SendKeys({"C-c"});
  std::vector<std::string> screen;
  EXPECT_TRUE(
      tmux.WaitFor([](const std::vector<std::string>& rows) { return ShowsExit(rows); }, &screen));
  EXPECT_TRUE(ShowsRow(screen, "exit 255")) << JoinRows(screen);
  EXPECT_EQ(tmux.Format("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 0 1");
  ASSERT_TRUE(tmux.WaitFor([&](const std::vector<std::string>&) {
    return !ReadFileBytes(dir_.Path() + "/after").empty();
  }));
  EXPECT_EQ(ReadFileBytes(dir_.Path() + "/after"), ReadFileBytes(dir_.Path() + "/before"));
}

// A key pressed at the notice is dropped, Esc alone too, which waits a
// moment for what may follow it: once the terminal is large enough again
// each program is where it stood, the viewer at its list and the generator
// in its half-filled form.
TEST_F(SmallTerminal, AKeyAtTheNoticeIsDroppedEscAloneToo) {
  const struct {
    const char* name;
    std::string binary;
    const char* script;  // the keys that bring the program where it stands
    std::vector<std::string> typed;
    const char* next;   // a key that goes on from there,
    const char* shows;  // and what it shows
  } programs[] = {
      {"packview", PACKVIEW, "", {}, "Enter", "PReSS a KeY To KoNTiNuE"},
      {"appgen", APPGEN, "\"3\" \"Nightjar\"", {"3", "Nightjar"}, "!", "Nightjar!"},
  };
  const char* keys[] = {"Escape", "Space", "Enter", "a"};
  const auto writePiece = [](const TempDir& dir) {
    std::ofstream(dir.Path() + "/PIECE.KRV", std::ios::binary) << KrvFileBytes(
        {SauceFields{"Piece", "Nightjar", "Korvane", "19960412", 1, 1, {}}, "art\r\n"});
  };
  for (const auto& program : programs) {
    TempDir headless;
    writePiece(headless);
    ASSERT_EQ(RunProgram(program.binary,
                         {"KRV_FRONTEND=headless", std::string("KRV_KEYS=") + program.script,
                          "KRV_SNAPSHOTS=" + headless.Path() + "/snaps"},
                         nullptr, headless.Path()),
              124);
    const std::vector<std::string> standing =
        ReadSnapshots(headless.Path() + "/snaps").back().TrimmedText();
    for (const char* key : keys) {
      SCOPED_TRACE(std::string(program.name) + ", " + key);
      TempDir pane;
      writePiece(pane);
      TmuxSession tmux(pane.Path(), PaneScript(program.binary, "COLORTERM=truecolor"));
      std::vector<std::string> shown;
      const auto stands = [&] {
        return tmux.WaitFor(
            [&](const std::vector<std::string>& screen) { return screen == standing; }, &shown);
      };
      for (std::size_t i = 0; i < program.typed.size(); ++i) {
        if (i == 1) {
          ASSERT_TRUE(tmux.WaitForText("....")) << JoinRows(tmux.Screen());
        }
        tmux.Type(program.typed[i]);
      }
      ASSERT_TRUE(stands()) << "terminal:\n"
                            << JoinRows(shown) << "headless:\n"
                            << JoinRows(standing);
      tmux.Resize(70, 20);
      ASSERT_TRUE(tmux.WaitForText("this one is 70 x 20."));
      tmux.SendKeys({key});
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      tmux.Resize(80, 25);
      ASSERT_TRUE(stands()) << "terminal:\n" << JoinRows(shown);
      // What a key let through would have done by now.
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
      EXPECT_EQ(tmux.Screen(), standing) << JoinRows(tmux.Screen());
      tmux.SendKeys({program.next});
      EXPECT_TRUE(tmux.WaitForText(program.shows)) << JoinRows(tmux.Screen());
    }
  }
}

// A terminal of the test's own grows when asked, as many terminal windows do.
TEST(TerminalResizeRequest, ATerminalThatGrowsWhenAskedIsAskedBackAtTheEnd) {
  const struct {
    int columns, rows;
    const char* ask;  // "" for no request
    const char* back;
  } cases[] = {
      {80, 24, "\x1b[8;25;80t", "\x1b[8;24;80t"},
      {120, 20, "\x1b[8;25;120t", "\x1b[8;20;120t"},
      {80, 25, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
    PtyTerminal terminal(Probe, {"KRV_FRONTEND=terminal", "TERM=xterm-256color"}, c.columns,
                         c.rows);
    const std::string ask = c.ask;
    if (!ask.empty()) {
      ASSERT_TRUE(terminal.WaitForOutput(ask));
      terminal.Resize(std::max(c.columns, 80), std::max(c.rows, 25));
    }
    ASSERT_TRUE(terminal.WaitForOutput("probe ready"));
    terminal.Send("q");
    EXPECT_EQ(terminal.Wait(), 0);
    const std::string& output = terminal.Output();
    if (ask.empty()) {
      EXPECT_EQ(output.find("\x1b[8;"), std::string::npos);
    } else {
      EXPECT_LT(output.find(ask), output.find("\x1b[?1049h")) << "asked before the screen is taken";
      EXPECT_TRUE(output.ends_with(std::string("\x1b[?1049l") + c.back)) << "asked back last";
    }
  }
}

}  // namespace
