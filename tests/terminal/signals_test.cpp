// Signals in a real terminal: every signal whose default ends the process
// puts the terminal back before the process ends by it, and a stop gives
// the terminal back until the shell brings the program to the foreground
// again, which then takes the terminal and draws its whole screen anew.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/terminal/tmux_session.h"

namespace {

const std::string Probe = CONSOLE_PROBE;

class TerminalSignals : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }
};

std::string ReadPid(const std::string& directory) {
  std::string pid = ReadFileBytes(directory + "/pid");
  pid.erase(pid.find_last_not_of('\n') + 1);
  return pid;
}

// The pane's modes: alternate screen, mouse reporting (any motion, SGR),
// cursor shown.
std::string Modes(TmuxSession& tmux) {
  return tmux.Format("#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag} #{cursor_flag}");
}

TEST_F(TerminalSignals, EverySignalThatEndsTheRunPutsTheTerminalBackFirst) {
  const struct {
    std::string name;
    int number;
  } signals[] = {
      {"USR1", SIGUSR1},
      {"USR2", SIGUSR2},
      {"ALRM", SIGALRM},
      {"VTALRM", SIGVTALRM},
      {"PROF", SIGPROF},
      {"XCPU", SIGXCPU},
      {"XFSZ", SIGXFSZ},
      {"PIPE", SIGPIPE},
      {"TRAP", SIGTRAP},
      {"SYS", SIGSYS},
      {"QUIT", SIGQUIT},
      {"INT", SIGINT},
      {std::to_string(SIGRTMIN), SIGRTMIN},
      {std::to_string(SIGRTMAX), SIGRTMAX},
  };
  for (const auto& signal : signals) {
    SCOPED_TRACE(signal.name);
    TempDir dir;
    TmuxSession tmux(dir.Path(), PaneScript(Probe));
    ASSERT_TRUE(tmux.WaitForText("probe ready"));
    tmux.Type("hx");  // the cursor hidden, and one more frame
    ASSERT_TRUE(tmux.WaitForText("x key 78"));
    ASSERT_EQ(Modes(tmux), "1 1 1 0");

    Kill(signal.name, ReadPid(dir.Path()));
    const std::string exitLine = "exit " + std::to_string(128 + signal.number);
    std::vector<std::string> screen;
    EXPECT_TRUE(
        tmux.WaitFor([&](const std::vector<std::string>& rows) { return ShowsRow(rows, exitLine); },
                     &screen))
        << JoinRows(screen);
    EXPECT_EQ(Modes(tmux), "0 0 0 1");
    ASSERT_TRUE(tmux.WaitFor([&](const std::vector<std::string>&) {
      return !ReadFileBytes(dir.Path() + "/after").empty();
    }));
    EXPECT_EQ(ReadFileBytes(dir.Path() + "/after"), ReadFileBytes(dir.Path() + "/before"));
  }
}

// The program runs as a job of an interactive shell, which stops and
// continues it as a user's shell does: "fg" brings it back.
TEST_F(TerminalSignals, AStopGivesTheTerminalBackAndTheForegroundTakesItAgain) {
  TempDir dir;
  TmuxSession tmux(dir.Path(), "PS1='$ ' exec bash --norc --noprofile --noediting -i");
  ASSERT_TRUE(tmux.WaitForText("$"));
  tmux.Type("stty -a > before");
  tmux.SendKeys({"Enter"});
  tmux.Type("sh -c 'echo $$ > pid; exec env KRV_FRONTEND=terminal \"$0\"' '" + Probe + "'");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("probe ready"));
  tmux.Type("hx");
  ASSERT_TRUE(tmux.WaitForText("x key 78"));
  const std::string pid = ReadPid(dir.Path());

  // SIGSTOP cannot be caught: the terminal stays as the program left it,
  // and it is taken again as after any stop.
  const struct {
    const char* signal;
    bool givenBack;
    const char* key;
  } stops[] = {{"TSTP", true, "a"}, {"TTIN", true, "d"}, {"TTOU", true, "f"}, {"STOP", false, "g"}};
  int stoppedRows = 0;  // the shell's reports on the normal screen
  for (const auto& stop : stops) {
    SCOPED_TRACE(stop.signal);
    const std::vector<std::string> running = tmux.Screen();
    Kill(stop.signal, pid);
    // The shell reports the stop on the normal screen, or over the
    // program's when the program could not give the terminal back.
    stoppedRows += stop.givenBack;
    std::vector<std::string> screen;
    ASSERT_TRUE(tmux.WaitFor(
        [&](const std::vector<std::string>& rows) {
          const auto reports = std::count_if(rows.begin(), rows.end(), [](const std::string& row) {
            return row.find("Stopped") != std::string::npos;
          });
          return reports == (stop.givenBack ? stoppedRows : 1);
        },
        &screen))
        << JoinRows(screen);
    if (stop.givenBack) {
      EXPECT_EQ(Modes(tmux), "0 0 0 1");
    }
    tmux.Type("fg");
    tmux.SendKeys({"Enter"});
    EXPECT_TRUE(tmux.WaitFor([&](const std::vector<std::string>& rows) { return rows == running; },
                             &screen))
        << "drawn anew:\n"
        << JoinRows(screen) << "as it was:\n"
        << JoinRows(running);
    EXPECT_EQ(Modes(tmux), "1 1 1 0");
    // Raw again: a key without Enter reaches the program, and is not echoed.
    tmux.Type(stop.key);
    EXPECT_TRUE(tmux.WaitForText(std::string(stop.key) + " key 6"));
  }

  tmux.Type("q");
  ASSERT_TRUE(tmux.WaitFor([](const std::vector<std::string>& rows) {
    return !rows.empty() && JoinRows(rows).find("probe ready") == std::string::npos;
  }));
  EXPECT_EQ(Modes(tmux), "0 0 0 1");
  tmux.Type("stty -a > after");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor([&](const std::vector<std::string>&) {
    return !ReadFileBytes(dir.Path() + "/after").empty();
  }));
  EXPECT_EQ(ReadFileBytes(dir.Path() + "/after"), ReadFileBytes(dir.Path() + "/before"));
}

TEST_F(TerminalSignals, StartedInTheBackgroundItTakesTheTerminalOnlyInTheForeground) {
  TempDir dir;
  TmuxSession tmux(dir.Path(), "PS1='$ ' exec bash --norc --noprofile --noediting -i");
  ASSERT_TRUE(tmux.WaitForText("$"));
  tmux.Type("stty -a > before");
  tmux.SendKeys({"Enter"});
  tmux.Type("sh -c 'echo $$ > pid; exec env KRV_FRONTEND=terminal \"$0\"' '" + Probe + "' &");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor([&](const std::vector<std::string>&) {
    return !ReadFileBytes(dir.Path() + "/pid").empty();
  }));
  tmux.Type("stty -a > during");
  tmux.SendKeys({"Enter"});
  // The shell tells of the stop at its next prompt.
  bool reported = false;
  for (int i = 0; i < 50 && !reported; ++i) {
    reported = tmux.WaitForText("Stopped", std::chrono::milliseconds(200));
    if (!reported) tmux.SendKeys({"Enter"});
  }
  ASSERT_TRUE(reported) << JoinRows(tmux.Screen());
  EXPECT_EQ(Modes(tmux), "0 0 0 1");
  EXPECT_EQ(ReadFileBytes(dir.Path() + "/during"), ReadFileBytes(dir.Path() + "/before"));
  tmux.Type("fg");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("probe ready"));
  EXPECT_EQ(Modes(tmux), "1 1 1 1");
  tmux.Type("q");
  EXPECT_TRUE(tmux.WaitFor([](const std::vector<std::string>& rows) {
    return JoinRows(rows).find("probe ready") == std::string::npos;
  }));
}

}  // namespace
