// The terminal's description in a real terminal: what TERM names settles
// colours, the alternate screen and mouse reporting where KRV_COLORS and
// COLORTERM do not; a terminal that cannot address its cursor, or one the
// description does not know and that does not answer, is refused in one
// line, the terminal untouched.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/terminal/pty_terminal.h"
#include "tests/terminal/tmux_session.h"

namespace {

const std::string Probe = CONSOLE_PROBE;

// Whether an escape sequence of the captured screen sets this colour.
bool SetsColour(const std::vector<std::string>& screen, const std::string& parameters) {
  for (const std::string& row : screen)
    for (const char* before : {"[", ";"})
      for (const char* after : {"m", ";"})
        if (row.find(before + parameters + after) != std::string::npos) return true;
  return false;
}

TEST(TerminalDescriptionRun, TermSettlesWhatNothingElseDoes) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const struct {
    const char* environment;
    const char* yellow;  // foreground 14 as the mode writes it
    const char* modes;   // alternate screen, mouse reporting
  } cases[] = {
      {"TERM=xterm-256color", "38;5;227", "1 1"},
      {"TERM=screen", "93", "1 1"},
      {"TERM=vt100", "93", "0 0"},
      {"TERM=linux", "93", "0 1"},
      {"TERM=vt100 COLORTERM=truecolor", "38;2;255;255;85", "0 0"},
      {"TERM=vt100 KRV_COLORS=256", "38;5;227", "0 0"},
      // Unknown here, but it answers: taken as such terminals are.
      {"TERM=no-such-terminal", "38;5;227", "1 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment);
    TempDir dir;
    TmuxSession tmux(dir.Path(), PaneScript(Probe, c.environment));
    ASSERT_TRUE(tmux.WaitForText("probe ready"));
    tmux.Type("cZ");
    ASSERT_TRUE(tmux.WaitForText("Z key 5A"));
    EXPECT_TRUE(SetsColour(tmux.Screen(true), c.yellow)) << JoinRows(tmux.Screen(true));
    EXPECT_EQ(tmux.Format("#{alternate_on} #{mouse_any_flag}"), c.modes);
    tmux.Type("q");
    std::vector<std::string> screen;
    ASSERT_TRUE(
        tmux.WaitFor([](const std::vector<std::string>& rows) { return ShowsRow(rows, "exit 0"); },
                     &screen));
    // Without an alternate screen the run's screen is cleared at the end.
    EXPECT_EQ(JoinRows(screen).find("probe ready"), std::string::npos) << JoinRows(screen);
    EXPECT_EQ(tmux.Format("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 0 1");
    ASSERT_TRUE(tmux.WaitFor([&](const std::vector<std::string>&) {
      return !ReadFileBytes(dir.Path() + "/after").empty();
    }));
    EXPECT_EQ(ReadFileBytes(dir.Path() + "/after"), ReadFileBytes(dir.Path() + "/before"));
  }
}

// On a terminal of the test's own every byte written can be seen: a
// refusal writes its line and nothing else but, for a terminal the
// description does not know, the question it was not answered.
TEST(TerminalDescriptionRun, ATerminalThatCannotAddressItsCursorIsRefusedInOneLine) {
  const struct {
    const char* term;
    std::string output;
  } cases[] = {
      {"TERM=dumb",
       "console_probe: the terminal (TERM=dumb) cannot move its cursor: run it in another, or set "
       "KRV_FRONTEND=window or headless\r\n"},
      {"TERM=no-such-terminal",
       "\x1b[cconsole_probe: the terminal (TERM=no-such-terminal) is not known here and does not "
       "answer: set TERM to its name, or KRV_FRONTEND=window or headless\r\n"},
      {"TERM=",
       "\x1b[cconsole_probe: the terminal (TERM=) is not known here and does not answer: set TERM "
       "to its name, or KRV_FRONTEND=window or headless\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    PtyTerminal terminal(Probe, {"KRV_FRONTEND=terminal", c.term}, 80, 25);
    const termios& before = terminal.SettingsBefore();
    EXPECT_EQ(terminal.Wait(), 1);
    EXPECT_EQ(terminal.Output(), c.output);
    EXPECT_TRUE(SameSettings(terminal.Settings(), before));
  }
}

TEST(TerminalDescriptionRun, ASignalWhileTheTerminalIsAskedLeavesItsSettingsAlone) {
  PtyTerminal terminal(Probe, {"KRV_FRONTEND=terminal", "TERM=no-such-terminal"}, 80, 25);
  const termios& before = terminal.SettingsBefore();
  ASSERT_TRUE(terminal.WaitForOutput("\x1b[c"));
  ::kill(terminal.Pid(), SIGTERM);
  EXPECT_EQ(terminal.Wait(), 128 + SIGTERM);
  EXPECT_TRUE(SameSettings(terminal.Settings(), before));
}

TEST(TerminalDescriptionRun, AnUnknownTerminalThatAnswersIsTakenAsOneThatTakesEscapes) {
  PtyTerminal terminal(Probe, {"KRV_FRONTEND=terminal", "TERM=no-such-terminal"}, 80, 25);
  ASSERT_TRUE(terminal.WaitForOutput("\x1b[c"));
  terminal.Send("\x1b[?62;22c");
  ASSERT_TRUE(terminal.WaitForOutput("probe ready"));
  EXPECT_NE(terminal.Output().find("\x1b[?1049h"), std::string::npos);
  EXPECT_NE(terminal.Output().find("\x1b[?1003h"), std::string::npos);
  terminal.Send("q");
  EXPECT_EQ(terminal.Wait(), 0);
}

}  // namespace

namespace {

// A setting refused in the terminal itself reaches it with its controls
// written as hex: the terminal keeps its title and its screen.
TEST(TerminalDescriptionRun, ARefusedSettingNeverActsOnTheTerminal) {
  PtyTerminal terminal(Probe,
                       {"KRV_FRONTEND=terminal", "TERM=xterm-256color",
                        "KRV_COLORS=\x1b]0;OWNED\a\x1b[2J"},
                       80, 25);
  EXPECT_EQ(terminal.Wait(), 1);
  const std::string& output = terminal.Output();
  EXPECT_NE(output.find("KRV_COLORS is \"\\x1B]0;OWNED\\x07\\x1B[2J\""), std::string::npos)
      << output;
  EXPECT_EQ(output.find('\x1b'), std::string::npos) << output;
  EXPECT_EQ(output.find('\a'), std::string::npos) << output;
}

// An answer to the palette query that comes after its wait, in pieces or
// never ended, is held for its end and dropped: no Esc key and no text
// reach the program, which goes on to take the keys typed after it.
TEST(TerminalDescriptionRun, ALateAnswerInPiecesNeverBecomesKeys) {
  const struct {
    const char* what;
    std::string first, second;
  } cases[] = {
      {"device attributes in two pieces", "\x1b[?6", "2;22c"},
      {"a palette answer never ended", "\x1b]4;0;rgb:0000/00", "00/0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PtyTerminal terminal(Probe, {"KRV_FRONTEND=terminal", "TERM=xterm-256color"}, 80, 25);
    ASSERT_TRUE(terminal.WaitForOutput("probe ready"));  // the query's wait is over
    terminal.Send(c.first);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    terminal.Send(c.second);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    terminal.Send("x");
    // The probe echoes each key on a line of its own: "x key 78".
    ASSERT_TRUE(terminal.WaitForOutput("78\r\n"));
    terminal.Send("q");
    EXPECT_EQ(terminal.Wait(), 0);
    const std::string& output = terminal.Output();
    const std::string shown = output.substr(output.find("probe ready"));
    EXPECT_EQ(shown.find("key"), shown.rfind("key"))
        << "x is the one key taken: " << testing::PrintToString(shown);
  }
}

// The viewer, whose list Esc leaves: a late answer in two pieces while the
// title fades in does not end it; the Esc pressed afterwards does.
TEST(TerminalDescriptionRun, TheViewerGoesOnPastALateAnswerInPieces) {
  PtyTerminal terminal(PACKVIEW, {"KRV_FRONTEND=terminal", "TERM=xterm-256color"}, 80, 25);
  ASSERT_TRUE(terminal.WaitForOutput("\x1b[?1049h"));
  std::this_thread::sleep_for(std::chrono::milliseconds(600));  // past the palette query's wait
  terminal.Send("\x1b[?6");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  terminal.Send("2;22c");
  EXPECT_FALSE(terminal.WaitForOutput("\x1b[?1049l", std::chrono::milliseconds(3000)))
      << "ended by itself";
  terminal.Send("\x1b");
  EXPECT_EQ(terminal.Wait(), 0);
}

}  // namespace
