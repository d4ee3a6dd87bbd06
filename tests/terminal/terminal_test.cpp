// The terminal front-end in a real terminal: programs run in a tmux pane of
// 80 x 25, get their keys as typed, and must show at every step what the
// headless front-end shows for the same keys; every way out must leave the
// terminal's settings and modes as they were.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/snapshot_reader.h"
#include "tests/terminal/tmux_session.h"

namespace {

const std::string Probe = CONSOLE_PROBE;
const std::string Appgen = APPGEN;

// One thing the user does, as a key script token and as the terminal gets
// it: a key by tmux's name, text typed, or bytes such as a mouse report.
struct Step {
  std::string token;
  std::string tmuxKey;
  std::string typed;
  std::string bytes;
};

Step Named(const std::string& token, const std::string& tmuxKey) {
  return {token, tmuxKey, "", ""};
}
Step Typed(const std::string& token, const std::string& typed) { return {token, "", typed, ""}; }
Step Sent(const std::string& token, const std::string& bytes) { return {token, "", "", bytes}; }

void Play(TmuxSession& tmux, const Step& step) {
  if (!step.tmuxKey.empty()) tmux.SendKeys({step.tmuxKey});
  if (!step.typed.empty()) tmux.Type(step.typed);
  if (!step.bytes.empty()) tmux.SendBytes(step.bytes);
}

// Runs binary on the headless front-end with the steps as its key script,
// then in a pane of its own with the steps as a user would make them: each
// step is made once the pane shows the screen that the headless run had
// when it took that step. Then the pane must show the headless run's last
// screen or, when the program ended, its exit code and the terminal's
// settings as before. The last snapshot, for more checks.
Snapshot ExpectRunsAlike(const std::string& binary, const std::vector<Step>& steps,
                         const std::string& environment = "") {
  TempDir headlessDrive, terminalDrive;
  std::string script;
  for (const Step& step : steps) script += step.token + " ";
  const std::string snaps = headlessDrive.Path() + "/snaps";
  std::string errors;
  const int exitCode =
      RunProgram(binary, {"KRV_FRONTEND=headless", "KRV_KEYS=" + script, "KRV_SNAPSHOTS=" + snaps},
                 &errors, headlessDrive.Path());
  const std::vector<Snapshot> snapshots = ReadSnapshots(snaps);
  EXPECT_EQ(snapshots.size(), steps.size() + 1)
      << "one snapshot a step, one at the end: " << errors;
  if (snapshots.size() != steps.size() + 1) return {};

  TmuxSession tmux(terminalDrive.Path(), PaneScript(binary, environment));
  std::vector<std::string> shown;
  for (std::size_t i = 0; i <= steps.size(); ++i) {
    const std::vector<std::string> expected = snapshots[i].TrimmedText();
    const bool last = i == steps.size();
    if (last && exitCode != 124) {
      EXPECT_TRUE(tmux.WaitFor(
          [&](const std::vector<std::string>& screen) {
            return ShowsRow(screen, "exit " + std::to_string(exitCode));
          },
          &shown))
          << JoinRows(shown);
      EXPECT_TRUE(tmux.WaitFor([&](const std::vector<std::string>&) {
        return !ReadFileBytes(terminalDrive.Path() + "/after").empty();
      }));
      EXPECT_EQ(ReadFileBytes(terminalDrive.Path() + "/after"),
                ReadFileBytes(terminalDrive.Path() + "/before"));
      break;
    }
    if (!tmux.WaitFor([&](const std::vector<std::string>& screen) { return screen == expected; },
                      &shown)) {
      ADD_FAILURE() << (last ? "at the end"
                             : "before step " + std::to_string(i + 1) + " " + steps[i].token)
                    << "\nterminal:\n"
                    << JoinRows(shown) << "headless:\n"
                    << JoinRows(expected);
      return {};
    }
    if (!last) Play(tmux, steps[i]);
  }
  const Snapshot& end = snapshots.back();
  if (exitCode == 124 && (end.cursor[2] & 0x20)) {
    EXPECT_EQ(tmux.Format("#{cursor_flag}"), "0");
  } else if (exitCode == 124) {
    EXPECT_EQ(tmux.Format("#{cursor_x} #{cursor_y} #{cursor_flag}"),
              std::to_string(end.cursor[0] - 1) + " " + std::to_string(end.cursor[1] - 1) + " 1");
  }
  return snapshots.back();
}

// Whether an escape sequence of the captured screen sets this colour: the
// parameters stand whole between the separators of a colour sequence.
bool SetsColour(const std::vector<std::string>& screen, const std::string& parameters) {
  for (const std::string& row : screen) {
    for (const char* before : {"[", ";"}) {
      for (const char* after : {"m", ";"}) {
        if (row.find(before + parameters + after) != std::string::npos) return true;
      }
    }
  }
  return false;
}

class TerminalFrontEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }
  TempDir dir_;
};

TEST_F(TerminalFrontEnd, KeysTypedShowWhatTheHeadlessFrontEndShows) {
  ExpectRunsAlike(Probe, {
                             Typed("\"a\"", "a"),
                             Named("Up", "Up"),
                             Named("Down", "Down"),
                             Named("Left", "Left"),
                             Named("Right", "Right"),
                             Named("Home", "Home"),
                             Named("End", "End"),
                             Named("PgUp", "PPage"),
                             Named("PgDn", "NPage"),
                             Named("key:00:52", "IC"),
                             Named("key:00:53", "DC"),
                             Named("Ctrl+Home", "C-Home"),
                             Named("Ctrl+End", "C-End"),
                             Named("F1", "F1"),
                             Named("F2", "F2"),
                             Named("F3", "F3"),
                             Named("F4", "F4"),
                             Named("F5", "F5"),
                             Named("F6", "F6"),
                             Named("F7", "F7"),
                             Named("F8", "F8"),
                             Named("F9", "F9"),
                             Named("F10", "F10"),
                             Named("F11", "F11"),
                             Named("F12", "F12"),
                             Named("Enter", "Enter"),
                             Named("Tab", "Tab"),
                             Named("Backspace", "BSpace"),
                             Named("Esc", "Escape"),
                             Named("Space", "Space"),
                             Typed("\"\\x82\\xB0\"", "\u00e9\u2591"),
                             Typed("\"c\"", "c"),
                             Typed("\"Z\"", "Z"),
                             Typed("\"p\"", "p"),
                             Typed("\"XYZ 1\"", "XYZ 1"),
                             Typed("\"h\"", "h"),
                             Typed("\"n\"", "n"),
                             Typed("\"in a window\"", "in a window"),
                         });
}

TEST_F(TerminalFrontEnd, TheMouseMovesThePointerByCellsAndCountsPresses) {
  // Each "m" waits as the toolkit's reader does, then shows the pointer. The
  // terminal reports where its pointer is; the first report only tells
  // where it starts.
  ExpectRunsAlike(Probe, {
                             Typed("\"m\"", "m"),
                             Sent("mouse:3,1", "\x1b[<35;10;10M\x1b[<35;13;11M"),
                             Typed("\"m\"", "m"),
                             Sent("mouse:left", "\x1b[<0;13;11M\x1b[<0;13;11m"),
                             Typed("\"m\"", "m"),
                             Sent("mouse:right", "\x1b[<2;13;11M\x1b[<2;13;11m"),
                             Typed("\"m\"", "m"),
                             Sent("mouse:-5,0", "\x1b[<35;8;11M"),
                             Sent("mouse:1,1",
                                  "\x1b[<35;9;12M"),  // the console's key reader takes no mouse
                             Typed("\"m\"", "m"),
                             Sent("mouse:+1,-1", "\x1b[<35;10;11M"),
                         });
}

TEST_F(TerminalFrontEnd, TheGeneratorRunsAsItDoesHeadless) {
  // A form begun with typed text, an extended key and a character typed as
  // UTF-8, given up with Esc; then the quit sequence to its end.
  ExpectRunsAlike(Appgen,
                  {
                      Typed("\"1\"", "1"),
                      Typed("\"Nightjar\"", "Nightjar"),
                      Named("Enter", "Enter"),
                      Typed("\"Ann \\x82\"", "Ann \u00e9"),
                      Named("Left", "Left"),
                      Named("Enter", "Enter"),
                      Typed("\"555\"", "555"),
                      Named("Esc", "Escape"),
                      Typed("\"4\"", "4"),
                  },
                  "COLORTERM=truecolor");
}

TEST_F(TerminalFrontEnd, PaletteWritesShowInEachColourMode) {
  struct Mode {
    const char* setting;
    const char* yellow;     // foreground 14
    const char* blue;       // background 1
    const char* rewritten;  // background 1 after DAC entry 1 becomes 3F 00 15
  };
  const Mode modes[] = {
      {"truecolor", "38;2;255;255;85", "48;2;0;0;170", "48;2;255;0;85"},
      {"256", "38;5;227", "48;5;19", "48;5;197"},
      {"16", "93", "44", "101"},
  };
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.setting);
    TempDir dir;
    TmuxSession tmux(dir.Path(), PaneScript(Probe, std::string("KRV_COLORS=") + mode.setting));
    ASSERT_TRUE(tmux.WaitForText("probe ready"));
    tmux.Type("cZ");
    ASSERT_TRUE(tmux.WaitForText("Z key 5A"));
    std::vector<std::string> screen = tmux.Screen(true);
    EXPECT_TRUE(SetsColour(screen, mode.yellow)) << JoinRows(screen);
    EXPECT_TRUE(SetsColour(screen, mode.blue)) << JoinRows(screen);
    tmux.Type("pY");
    ASSERT_TRUE(tmux.WaitForText("Y key 59"));
    screen = tmux.Screen(true);
    EXPECT_TRUE(SetsColour(screen, mode.rewritten)) << JoinRows(screen);
    EXPECT_FALSE(SetsColour(screen, mode.blue)) << "no cell keeps the old colour";
  }
}

// How the run ends; expected exit code, or -1 for any but 0; a message
// that must stand on the normal screen afterwards.
struct WayOut {
  const char* name;
  std::function<void(TmuxSession&, const std::string& pid)> act;
  int exitCode;
  const char* message;
};

TEST_F(TerminalFrontEnd, EveryWayOutLeavesTheTerminalAsItWas) {
  const WayOut ways[] = {
      {"quit", [](TmuxSession& t, const std::string&) { t.Type("q"); }, 0, nullptr},
      {"Ctrl-C", [](TmuxSession& t, const std::string&) { t.SendKeys({"C-c"}); }, 255, nullptr},
      {"run-time error", [](TmuxSession& t, const std::string&) { t.Type("r"); }, 2,
       "console_probe: Runtime error 002 at 1234:0010."},
      {"SIGTERM", [](TmuxSession&, const std::string& pid) { Kill("TERM", pid); }, 128 + 15,
       nullptr},
      {"SIGHUP", [](TmuxSession&, const std::string& pid) { Kill("HUP", pid); }, 128 + 1, nullptr},
      {"crash", [](TmuxSession&, const std::string& pid) { Kill("SEGV", pid); }, -1, nullptr},
  };
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    TempDir dir;
    TmuxSession tmux(dir.Path(), PaneScript(Probe));
    ASSERT_TRUE(tmux.WaitForText("probe ready"));
    EXPECT_EQ(tmux.Format("#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag}"), "1 1 1");
    tmux.Type("hx");  // the cursor hidden, and one more frame
    ASSERT_TRUE(tmux.WaitForText("x key 78"));
    EXPECT_EQ(tmux.Format("#{cursor_flag}"), "0");

    std::string pid = ReadFileBytes(dir.Path() + "/pid");
    pid.erase(pid.find_last_not_of('\n') + 1);
    way.act(tmux, pid);
    std::vector<std::string> screen;
    ASSERT_TRUE(tmux.WaitFor(
        [](const std::vector<std::string>& rows) {
          for (const std::string& row : rows)
            if (row.starts_with("exit ")) return true;
          return false;
        },
        &screen));
    EXPECT_EQ(tmux.Format("#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag} #{cursor_flag}"),
              "0 0 0 1");
    ASSERT_TRUE(tmux.WaitFor([&](const std::vector<std::string>&) {
      return !ReadFileBytes(dir.Path() + "/after").empty();
    }));
    EXPECT_EQ(ReadFileBytes(dir.Path() + "/after"), ReadFileBytes(dir.Path() + "/before"));

    std::string exitLine, messageLine;
    for (const std::string& row : screen) {
      if (row.starts_with("exit ")) exitLine = row;
      if (way.message && row == way.message) messageLine = row;
    }
    if (way.exitCode >= 0) {
      EXPECT_EQ(exitLine, "exit " + std::to_string(way.exitCode));
    } else {
      EXPECT_NE(exitLine, "exit 0");
    }
    if (way.message) {
      EXPECT_EQ(messageLine, way.message) << JoinRows(screen);
    }
    EXPECT_EQ(JoinRows(screen).find("probe ready"), std::string::npos)
        << "the normal screen is back";
  }
}

TEST_F(TerminalFrontEnd, BlinkingTextBlinksWhileTheProgramWaitsUnlessIceColoursAreOn) {
  const std::string yellow = "38;2;255;255;85", hidden = "38;2;0;0;170",
                    brightBlue = "48;2;85;85;255";
  for (bool ice : {false, true}) {
    SCOPED_TRACE(ice ? "KRV_ICE=1" : "blinking");
    TempDir dir;
    TmuxSession tmux(dir.Path(), PaneScript(Probe, ice ? "COLORTERM=truecolor KRV_ICE=1"
                                                       : "COLORTERM=truecolor"));
    ASSERT_TRUE(tmux.WaitForText("probe ready"));
    tmux.Type("ckZ");  // blinking yellow on blue
    ASSERT_TRUE(tmux.WaitForText("Z key 5A"));
    // Both phases within a few blinks, or only the one.
    bool shown = false, hid = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(ice ? 1 : 20);
    while (!(shown && hid) && std::chrono::steady_clock::now() < until) {
      const std::vector<std::string> screen = tmux.Screen(true);
      shown = shown || SetsColour(screen, yellow);
      hid = hid || SetsColour(screen, hidden);
      EXPECT_EQ(SetsColour(screen, brightBlue), ice);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(hid, !ice);
  }
}

TEST_F(TerminalFrontEnd, TheConsoleBeepRingsTheTerminalsBell) {
  TmuxSession tmux(dir_.Path(), PaneScript(Probe));
  ASSERT_TRUE(tmux.WaitForText("probe ready"));
  tmux.Type("x");
  ASSERT_TRUE(tmux.WaitForText("x key 78"));
  EXPECT_EQ(tmux.Format("#{window_bell_flag}"), "0");
  tmux.Type("by");
  ASSERT_TRUE(tmux.WaitForText("y key 79"));
  EXPECT_EQ(tmux.Format("#{window_bell_flag}"), "1");
}

// The one line, exit code 1, and the terminal's modes as they were.
void ExpectRefusedBeforeTheTerminalIsTouched(const TempDir& dir, const std::string& setting,
                                             const std::string& message) {
  TmuxSession tmux(dir.Path(), PaneScript(Probe, setting));
  std::vector<std::string> screen;
  ASSERT_TRUE(
      tmux.WaitFor([](const std::vector<std::string>& rows) { return ShowsRow(rows, "exit 1"); },
                   &screen));
  EXPECT_EQ(screen[0], message);
  EXPECT_EQ(screen[1], "exit 1");
  EXPECT_TRUE(tmux.WaitFor([&](const std::vector<std::string>&) {
    return !ReadFileBytes(dir.Path() + "/after").empty();
  }));
  EXPECT_EQ(ReadFileBytes(dir.Path() + "/after"), ReadFileBytes(dir.Path() + "/before"));
}

TEST_F(TerminalFrontEnd, ABadColourSettingIsRefusedBeforeTheTerminalIsTouched) {
  ExpectRefusedBeforeTheTerminalIsTouched(
      dir_, "KRV_COLORS=88", "console_probe: KRV_COLORS is \"88\": truecolor, 256, 16 or palette");
}

TEST_F(TerminalFrontEnd, ABadIceSettingIsRefusedBeforeTheTerminalIsTouched) {
  ExpectRefusedBeforeTheTerminalIsTouched(dir_, "KRV_ICE=yes",
                                          "console_probe: KRV_ICE is \"yes\": 1 or 0");
}

TEST(TerminalRefused, WithoutATerminalItSaysSoAndEndsWith1) {
  std::string errors;
  EXPECT_EQ(RunProgram(Probe, {"KRV_FRONTEND=terminal"}, &errors), 1);
  EXPECT_EQ(errors, "console_probe: standard input and output are not a terminal\n");
}

TEST_F(TerminalFrontEnd, ATerminalTooSmallShowsANoticeAndTakesNoKeysUntilItIsLargeEnough) {
  TmuxSession tmux(dir_.Path(), PaneScript(Probe), 60, 20);
  ASSERT_TRUE(tmux.WaitForText("needs a terminal of 80 x 25,"));
  ASSERT_TRUE(tmux.WaitForText("this one is 60 x 20."));
  ASSERT_TRUE(tmux.WaitForText("Make it larger, or press Ctrl-C to quit."));
  tmux.Type("a");  // dropped: the program cannot be seen
  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitForText("probe ready"));
  tmux.Type("x");
  ASSERT_TRUE(tmux.WaitForText("x key 78"));
  tmux.Resize(79, 30);
  ASSERT_TRUE(tmux.WaitForText("this one is 79 x 30."));
  tmux.Resize(100, 30);
  std::vector<std::string> shown;
  EXPECT_TRUE(tmux.WaitFor(
      [](const std::vector<std::string>& screen) {
        return screen.size() == 30 && screen[0] == "probe ready" && screen[1] == "x key 78" &&
               screen[2].empty();
      },
      &shown))
      << JoinRows(shown);
}

}  // namespace
