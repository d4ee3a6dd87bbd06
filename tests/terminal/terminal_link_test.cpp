// The viewer in a pseudo-terminal of the tests' own. Over a slow link the
// terminal front-end drops frames rather than fall behind: the title's
// fades take their virtual time, and the last screen is exact. A terminal
// that answers palette queries gets palette mode by itself: the VGA's
// colours exactly, through its 16 entries, put back on every way out.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pc/cp437.h"
#include "platform/host/picture/dac_colour.h"
#include "platform/host/picture/vga_blink.h"
#include "platform/pc/virtual_pc.h"
#include "tests/support/program_run.h"
#include "tests/support/snapshot_reader.h"
#include "tests/terminal/link_terminal.h"

namespace {

using namespace std::chrono_literals;

const std::string Packview = PACKVIEW;
const std::string Demo = KRV_DEMO_DIR;
constexpr auto FrameTime = std::chrono::microseconds(1000000 / 70);
// A link slower than the fades' output in 24-bit colour.
constexpr std::size_t LinkRate = 50000;

// The viewer played to its end headless with these keys: one snapshot a
// key, one at the end.
std::vector<Snapshot> Headless(const std::string& keys) {
  TempDir snaps;
  std::string errors;
  const int exit =
      RunProgram(Packview,
                 {"KRV_FRONTEND=headless", "KRV_KEYS=" + keys, "KRV_SNAPSHOTS=" + snaps.Path()},
                 &errors, Demo);
  EXPECT_TRUE(exit == 0 || exit == 124) << errors;
  return ReadSnapshots(snaps.Path());
}

// Cells that differ from the snapshot: glyph, and colours through the DAC
// as the VGA shows them (blinking text in either phase; a blank's
// foreground shows nowhere). The first few, for the failure message.
std::string Differences(const LinkTerminal& terminal, const Snapshot& s) {
  std::string differences;
  int count = 0;
  for (int row = 0; row < TextRows; ++row) {
    for (int column = 0; column < TextColumns; ++column) {
      const std::uint8_t glyph = s.chars[row * TextColumns + column],
                         attribute = s.attrs[row * TextColumns + column];
      const LinkTerminal::Cell shown = terminal.At(row, column);
      bool alike = false;
      for (const bool phase : {true, false}) {
        const AttributeColours colours = ColoursOfAttribute(attribute, false, phase);
        const auto rgb = [&](int colour) { return DacRgb(s.dac[DacIndexOfColour(colour)].data()); };
        const bool blank = glyph == 0 || glyph == 0x20 || glyph == 0xFF;
        alike = alike || (shown.glyph == Cp437Glyph(glyph == 0 ? 0x20 : glyph) &&
                          shown.background == rgb(colours.background) &&
                          (blank || shown.foreground == rgb(colours.foreground)));
      }
      if (!alike && ++count <= 3) {
        char line[96];
        std::snprintf(line, sizeof line, "cell %d,%d shows %s %06X/%06X\n", column + 1, row + 1,
                      shown.glyph.c_str(), shown.foreground, shown.background);
        differences += line;
      }
    }
  }
  return count ? std::to_string(count) + " cells differ\n" + differences : "";
}

// The viewer in the demo pack, with these settings, over a link of this
// rate (0: as fast as it goes) to a terminal that answers palette queries
// or not.
LinkTerminal::Options Viewer(const std::vector<std::string>& settings, std::size_t rate = 0,
                             bool answers = false) {
  LinkTerminal::Options options;
  options.environment = {"TERM=xterm-256color", "LANG=C.UTF-8"};
  options.environment.insert(options.environment.end(), settings.begin(), settings.end());
  options.directory = Demo;
  options.bytesPerSecond = rate;
  options.answersPalette = answers;
  return options;
}

// The keys of the runs: the first file played, then back to the title
// screen (a fade-out, the title, a fade-in) and the list.
constexpr const char* PlayAndBack = "Enter Space";

// Reads until the terminal shows the snapshot's screen; what differs, if
// it never does.
std::string AwaitScreen(LinkTerminal& terminal, const Snapshot& s,
                        std::chrono::milliseconds limit = 20s) {
  terminal.ReadUntil([&] { return Differences(terminal, s).empty(); }, limit);
  return Differences(terminal, s);
}

// Reads until the terminal shows the snapshot's text, whatever its colours.
bool AwaitText(LinkTerminal& terminal, const Snapshot& s) {
  const auto same = [&] {
    for (int i = 0; i < TextRows * TextColumns; ++i)
      if (terminal.At(i / TextColumns, i % TextColumns).glyph !=
          Cp437Glyph(s.chars[i] ? s.chars[i] : 0x20))
        return false;
    return true;
  };
  return terminal.ReadUntil(same, 20s);
}

TEST(TerminalLink, OverASlowLinkTheFadesKeepTheirTimeAndTheLastScreenIsExact) {
  const std::vector<Snapshot> played = Headless("Enter Space Esc");
  ASSERT_EQ(played.size(), 4u);
  // From the key that leaves the played file to the end of the run: a
  // fade-out, the title, a fade-in, and the list, where Esc, typed with
  // that key, ends the run.
  const auto fades = std::chrono::milliseconds(played[3].timeMs - played[1].timeMs);
  ASSERT_GT(fades, 2s);

  for (const char* colours : {"truecolor", "256"}) {
    SCOPED_TRACE(colours);
    LinkTerminal terminal(Packview, Viewer({std::string("KRV_COLORS=") + colours}, LinkRate));
    ASSERT_TRUE(AwaitText(terminal, played[0]));
    terminal.Type("\r");
    ASSERT_TRUE(AwaitText(terminal, played[1]));
    const LinkTerminal::Clock::time_point typed = LinkTerminal::Clock::now();
    terminal.Type(" \x1b");
    // Once the fades' time is up the link is fast, so that what the run
    // had written by then arrives at once and the end is not held up by
    // the terminal's taking it.
    terminal.ReadUntil([&] { return LinkTerminal::Clock::now() >= typed + fades; }, 60s);
    terminal.SetRate(0);
    ASSERT_TRUE(terminal.ReadUntil([&] { return terminal.Ended(); }, 60s));
    EXPECT_EQ(terminal.ExitCode(), 0);
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(terminal.EndTime() - typed);
    EXPECT_GE(took, fades - FrameTime);
    // A frame late at most, with a little for the link's reading and for
    // putting the terminal back.
    EXPECT_LE(took, fades + FrameTime + 100ms) << "the terminal held the machine up";
  }

  LinkTerminal terminal(Packview, Viewer({"KRV_COLORS=truecolor"}, LinkRate));
  ASSERT_EQ(AwaitScreen(terminal, played[0]), "");
  terminal.Type("\r");
  ASSERT_EQ(AwaitScreen(terminal, played[1]), "");
  terminal.Type(" ");
  EXPECT_EQ(AwaitScreen(terminal, played[2]), "");
}

TEST(TerminalLink, ATerminalThatAnswersPaletteQueriesShowsTheVgasColoursThroughItsOwnPalette) {
  const std::vector<Snapshot> back = Headless(PlayAndBack);
  ASSERT_EQ(back.size(), 3u);
  LinkTerminal terminal(Packview, Viewer({"COLORTERM=truecolor"}, 0, true));
  EXPECT_EQ(AwaitScreen(terminal, back.front()), "") << "the title, faded in";
  terminal.Type("\r ");
  EXPECT_EQ(AwaitScreen(terminal, back.back()), "");
  EXPECT_EQ(terminal.Output().find("8;2;"), std::string::npos) << "no 24-bit colour";
  EXPECT_EQ(terminal.Output().find("8;5;"), std::string::npos) << "no 256-colour entry";
  // Three fades of 64 steps, each step setting the entries it changed.
  EXPECT_GT(terminal.PaletteEntriesSet(), 3 * 64);
  EXPECT_FALSE(terminal.PalettePutBack());
  terminal.Type("\x1b");
  ASSERT_TRUE(terminal.ReadUntil([&] { return terminal.Ended(); }, 10s));
  EXPECT_EQ(terminal.ExitCode(), 0);
  EXPECT_TRUE(terminal.PalettePutBack());
  EXPECT_FALSE(terminal.OnAlternateScreen());
}

TEST(TerminalLink, ThePaletteIsPutBackOnEveryWayOut) {
  const std::vector<Snapshot> start = Headless("");
  ASSERT_FALSE(start.empty());
  struct Case {
    const char* how;
    std::string keys;
    int signal;
    int exitCode;
  } cases[] = {
      {"Ctrl-C", "\x03", 0, 255},
      {"SIGTERM", "", SIGTERM, 128 + SIGTERM},
      {"SIGHUP", "", SIGHUP, 128 + SIGHUP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    LinkTerminal terminal(Packview, Viewer({}, 0, true));
    ASSERT_EQ(AwaitScreen(terminal, start.front()), "");
    terminal.Type(c.keys);
    if (c.signal) terminal.Signal(c.signal);
    ASSERT_TRUE(terminal.ReadUntil([&] { return terminal.Ended(); }, 20s));
    EXPECT_EQ(terminal.ExitCode(), c.exitCode);
    EXPECT_TRUE(terminal.PalettePutBack());
  }
}

TEST(TerminalLink, PaletteModeIsChosenOnlyWhereTheTerminalAnswersAndNoSettingSaysOtherwise) {
  enum class Shown { TrueColour, Palette256, Basic16, Palette };
  struct Case {
    std::vector<std::string> settings;
    bool answers;
    bool asked;  // the run asked for the terminal's palette
    Shown shown;
  } cases[] = {
      {{}, false, true, Shown::Palette256},
      {{"COLORTERM=truecolor"}, false, true, Shown::TrueColour},
      {{"KRV_COLORS=truecolor"}, true, false, Shown::TrueColour},
      {{"KRV_COLORS=16"}, true, false, Shown::Basic16},
      {{"KRV_COLORS=palette"}, false, false, Shown::Palette},
  };
  const std::vector<Snapshot> start = Headless("");
  ASSERT_FALSE(start.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.settings.empty() ? "no setting" : c.settings[0])
                                    << ", answers " << c.answers);
    LinkTerminal terminal(Packview, Viewer(c.settings, 0, c.answers));
    // The 256 and the basic colours are only near the VGA's: that screen is
    // only waited for.
    if (c.shown == Shown::Basic16 || c.shown == Shown::Palette256) {
      terminal.ReadUntilQuiet(300ms, 10s);
    } else {
      EXPECT_EQ(AwaitScreen(terminal, start.front()), "");
    }
    const std::string& out = terminal.Output();
    EXPECT_EQ(out.find("\x1b]4;0;?") != std::string::npos, c.asked);
    EXPECT_EQ(out.find("8;2;") != std::string::npos, c.shown == Shown::TrueColour);
    EXPECT_EQ(out.find("8;5;") != std::string::npos,
              c.shown == Shown::TrueColour || c.shown == Shown::Palette256);
    EXPECT_EQ(terminal.PaletteEntriesSet() > 0, c.shown == Shown::Palette);
    terminal.Type("\x1b");
    ASSERT_TRUE(terminal.ReadUntil([&] { return terminal.Ended(); }, 10s));
    EXPECT_EQ(terminal.PalettePutBack(), c.shown == Shown::Palette) << "put back where it was set";
  }
}

TEST(TerminalLink, KeysTypedWhileThePaletteIsAskedForAreKept) {
  const std::vector<Snapshot> played = Headless("Down Down Enter");
  ASSERT_EQ(played.size(), 4u);
  LinkTerminal::Options options = Viewer({}, 0, true);
  options.typedBeforeAnswer = "\x1b[B\x1b[B\r";
  LinkTerminal terminal(Packview, options);
  EXPECT_EQ(AwaitScreen(terminal, played.back()), "");
  EXPECT_GT(terminal.PaletteEntriesSet(), 0);
}

}  // namespace
