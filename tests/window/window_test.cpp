// The window front-end on an X server of the test's own. The real programs
// run with KRV_FRONTEND=window; keys and the mouse come from xdotool as from
// a keyboard and a mouse, and before each key the window must show, pixel
// for pixel, what the renderer draws from the headless front-end's snapshot
// for the same keys. Also the scale and placement of the picture, closing
// the window as the break key, and the runs that cannot start.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <optional>
#include <thread>

#include "platform/host/picture/console_fonts.h"
#include "platform/host/picture/render_settings.h"
#include "platform/host/picture/screen_render.h"
#include "platform/host/picture/vga_font_file.h"
#include "platform/pc/character_generator.h"
#include "platform/pc/display_hardware.h"
#include "tools/krv_pack/krv_pack.h"
#include "tests/support/program_run.h"
#include "tests/support/snapshot_machine.h"
#include "tests/support/snapshot_reader.h"
#include "tests/window/x_display.h"

namespace {

namespace fs = std::filesystem;

const std::string Appgen = APPGEN;
const std::string Packview = PACKVIEW;
const fs::path Demo = KRV_DEMO_DIR;
constexpr auto Patience = std::chrono::seconds(20);

#define SKIP_WITHOUT_X()                                                            \
  do {                                                                              \
    std::string missing;                                                            \
    if (!XDisplay::Available(missing)) GTEST_SKIP() << missing << " not installed"; \
  } while (false)

std::string Join(const std::vector<std::string>& tokens) {
  std::string script;
  for (const std::string& token : tokens) script += (script.empty() ? "" : " ") + token;
  return script;
}

std::optional<std::string> Setting(const std::vector<std::string>& settings,
                                   const std::string& name) {
  for (const std::string& entry : settings)
    if (entry.rfind(name + "=", 0) == 0) return entry.substr(name.size() + 1);
  return std::nullopt;
}

// The whole environment of a window run: the settings, then the front-end,
// silence and the display where the settings name none. SDL keeps the
// system's message bus loaded only while it runs, and what that library
// never frees shows as leaks of no known module under the sanitizers: the
// programs' own memory is checked in their headless runs.
std::vector<std::string> WindowEnvironment(const std::string& display,
                                           const std::vector<std::string>& settings) {
  std::vector<std::string> env = settings;
  for (const std::string& fallback : {display, std::string("SDL_AUDIODRIVER=dummy")})
    if (!fallback.empty() && !Setting(settings, fallback.substr(0, fallback.find('='))))
      env.push_back(fallback);
  env.push_back("KRV_FRONTEND=window");
  env.push_back("ASAN_OPTIONS=detect_leaks=0");
  return env;
}

RenderOptions OptionsOf(const std::vector<std::string>& settings) {
  const std::optional<std::string> width = Setting(settings, "KRV_FONT_WIDTH");
  std::string problem;
  const std::optional<RenderOptions> options =
      ChooseRenderOptions(width ? width->c_str() : nullptr, problem);
  EXPECT_TRUE(options) << problem;
  return options.value_or(RenderOptions{});
}

const VgaFont& Font() {
  static const VgaFont font = [] {
    std::string problem;
    const std::optional<VgaFont> loaded = LoadVgaFont(VgaFontPath(), problem);
    EXPECT_TRUE(loaded) << problem;
    return loaded.value_or(VgaFont{});
  }();
  return font;
}

// The snapshot as the renderer draws it, in each blink phase of the text
// and of the cursor, the VGA's cells `dots` wide: the window may show any
// of them.
std::vector<ScreenPicture> Looks(const Snapshot& snapshot, RenderOptions options, bool ice = false,
                                 int dots = 9) {
  RestoreSnapshot(snapshot, ice);
  SetDotsPerCharacter(dots);
  std::vector<ScreenPicture> looks;
  for (const bool text : {true, false}) {
    for (const bool cursor : {true, false}) {
      options.blinkShown = text;
      options.cursorShown = cursor;
      RenderScreen(Font(), options, looks.emplace_back());
    }
  }
  return looks;
}

struct Frame {
  int x, y;                  // the picture's top left in the window
  int horizontal, vertical;  // window pixels per dot
};

// Pixels of the window that differ from the picture drawn in the frame,
// black all around it, counted as far as `enough`.
long Differences(const WindowPixels& window, const ScreenPicture& picture, const Frame& frame,
                 long enough = LONG_MAX) {
  long differences = 0;
  for (int y = 0; y < window.height && differences < enough; ++y) {
    for (int x = 0; x < window.width; ++x) {
      const int dx = x - frame.x, dy = y - frame.y;
      const bool inside = dx >= 0 && dy >= 0 && dx < picture.width * frame.horizontal &&
                          dy < picture.height * frame.vertical;
      const std::uint32_t expected =
          inside ? picture.pixels[static_cast<std::size_t>(dy / frame.vertical) * picture.width +
                                  dx / frame.horizontal]
                 : 0;
      differences += window.pixels[static_cast<std::size_t>(y) * window.width + x] != expected;
    }
  }
  return differences;
}

// Waits until the window, width x height, shows one of the looks in the
// frame. Empty when it does, else how the last look at it differed.
std::string AwaitShown(XDisplay& x, Window window, const std::vector<ScreenPicture>& looks,
                       const Frame& frame, int width, int height) {
  const auto end = std::chrono::steady_clock::now() + Patience;
  WindowPixels shown;
  do {
    shown = x.Capture(window);
    if (shown.width == width && shown.height == height)
      for (const ScreenPicture& look : looks)
        if (Differences(shown, look, frame, 1) == 0) return "";
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  } while (std::chrono::steady_clock::now() < end);
  if (shown.width != width || shown.height != height)
    return "the window is " + std::to_string(shown.width) + " x " + std::to_string(shown.height);
  long closest = LONG_MAX;
  for (const ScreenPicture& look : looks)
    closest = std::min(closest, Differences(shown, look, frame));
  return std::to_string(closest) + " pixels differ from the nearest blink phase";
}

// Waits until the window has shown every one of the looks that differ,
// one after another, as blinking goes on. Empty when it has, else which it
// has not shown.
std::string AwaitEveryLook(XDisplay& x, Window window, std::vector<ScreenPicture> looks) {
  for (std::size_t i = 0; i < looks.size(); ++i)
    for (std::size_t j = looks.size(); j-- > i + 1;)
      if (looks[j].pixels == looks[i].pixels) looks.erase(looks.begin() + static_cast<long>(j));
  std::vector<bool> seen(looks.size());
  const auto end = std::chrono::steady_clock::now() + Patience;
  do {
    const WindowPixels shown = x.Capture(window);
    for (std::size_t i = 0; i < looks.size(); ++i)
      if (shown.width == looks[i].width && shown.height == looks[i].height &&
          Differences(shown, looks[i], {0, 0, 1, 1}, 1) == 0)
        seen[i] = true;
    if (std::all_of(seen.begin(), seen.end(), [](bool b) { return b; })) return "";
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (std::chrono::steady_clock::now() < end);
  std::string missing;
  for (std::size_t i = 0; i < looks.size(); ++i)
    if (!seen[i]) missing += " " + std::to_string(i + 1);
  return "of " + std::to_string(looks.size()) + " looks, not shown:" + missing;
}

std::string Rows(const Snapshot& snapshot) {
  std::string rows;
  for (const std::string& row : snapshot.TrimmedText()) rows += "|" + row + "\n";
  return rows;
}

bool IsMouse(const std::string& token) { return token.rfind("mouse:", 0) == 0; }

// What a user does on the X display for a token of the key script, the
// picture drawn dotsPerCell x 16 dots a cell at 1:1.
std::vector<std::string> Gesture(const std::string& token, int dotsPerCell) {
  if (token.size() >= 2 && token.front() == '"')
    return {"type", "--delay", "20", token.substr(1, token.size() - 2)};
  if (token == "mouse:left") return {"click", "1"};
  if (token == "mouse:right") return {"click", "3"};
  if (token == "mouse:wheelup") return {"click", "4"};
  if (token == "mouse:wheeldown") return {"click", "5"};
  if (token == "mouse:wheelleft") return {"click", "6"};
  if (token == "mouse:wheelright") return {"click", "7"};
  if (IsMouse(token)) {
    const std::size_t comma = token.find(',');
    const int columns = std::stoi(token.substr(6, comma - 6)),
              rows = std::stoi(token.substr(comma + 1));
    return {"mousemove_relative", "--", std::to_string(columns * dotsPerCell),
            std::to_string(rows * 16)};
  }
  static const std::pair<std::string, std::string> names[] = {
      {"Enter", "Return"},
      {"Esc", "Escape"},
      {"Space", "space"},
      {"Backspace", "BackSpace"},
      {"PgUp", "Prior"},
      {"PgDn", "Next"},
      {"Break", "ctrl+c"},
      {"Ctrl+Home", "ctrl+Home"},
      {"Ctrl+End", "ctrl+End"},
      {"Ctrl+Left", "ctrl+Left"},
      {"Ctrl+Right", "ctrl+Right"},
  };
  for (const auto& [script, x] : names)
    if (token == script) return {"key", x};
  return {"key", token};  // Tab, Up, Home, F1 ... are X's names too
}

// The snapshots of a headless run of the script in the directory; its exit
// code goes to `exit`.
std::vector<Snapshot> HeadlessSnapshots(const std::string& binary, const std::string& script,
                                        const std::vector<std::string>& settings,
                                        const std::string& directory, int& exit) {
  TempDir snaps;
  std::vector<std::string> env = {"KRV_FRONTEND=headless", "KRV_KEYS=" + script,
                                  "KRV_SNAPSHOTS=" + snaps.Path()};
  env.insert(env.end(), settings.begin(), settings.end());
  std::string errors;
  exit = RunProgram(binary, env, &errors, directory);
  EXPECT_EQ(errors, "");
  return ReadSnapshots(snaps.Path());
}

// Runs the program headless and in the window with the same keys in the
// same directory, and checks the window against every snapshot taken at a
// key; both runs must end alike.
void ExpectWindowAsHeadless(const std::string& binary, const std::vector<std::string>& tokens,
                            const std::vector<std::string>& settings,
                            const std::string& directory) {
  int headlessExit = 0;
  const std::vector<Snapshot> snapshots =
      HeadlessSnapshots(binary, Join(tokens), settings, directory, headlessExit);
  ASSERT_NE(headlessExit, 124) << "the script must end the run";
  ASSERT_EQ(snapshots.size(), tokens.size() + 1);

  XDisplay x(1280, 1024);
  std::vector<std::string> env = WindowEnvironment(x.Environment(), settings);
  env.push_back("KRV_WINDOW_SCALE=1");
  ProgramRun run(binary, env, directory);
  const Window window = x.AwaitWindow();
  ASSERT_NE(window, 0u) << "no window";
  const std::string id = std::to_string(window);
  ASSERT_TRUE(x.Xdotool({"windowfocus", "--sync", id}));
  // The first report of the pointer only tells where it is.
  ASSERT_TRUE(x.Xdotool({"mousemove", "--window", id, "360", "200"}));

  const RenderOptions options = OptionsOf(settings);
  const std::optional<std::string> ice = Setting(settings, "KRV_ICE");
  std::string problem;
  const bool bright = IceColoursChosen(ice ? ice->c_str() : nullptr, problem).value_or(false);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::vector<ScreenPicture> looks = Looks(snapshots[i], options, bright);
    ASSERT_EQ(AwaitShown(x, window, looks, {0, 0, 1, 1}, looks[0].width, looks[0].height), "")
        << "before " << tokens[i] << " (key " << i + 1 << "); headless:\n"
        << Rows(snapshots[i]);
    // A pointer that moves while the toolkit is not reading is not the PC's
    // mouse: the toolkit is given time to come to its read.
    if (IsMouse(tokens[i])) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(x.Xdotool(Gesture(tokens[i], options.dotsPerCell))) << tokens[i];
  }
  EXPECT_EQ(run.Wait(), headlessExit) << run.Errors();
  EXPECT_TRUE(x.AwaitGone(window));
}

TEST(WindowFrontEnd, AFormFilledInShowsWhatTheRendererDrawsAtEveryKey) {
  SKIP_WITHOUT_X();
  TempDir drive;
  const std::vector<std::string> tokens = {"\"1\"",     "\"Cinder Hollow\"",
                                           "Enter",     "\"Nightjarr\"",
                                           "Backspace", "Enter",
                                           "Tab",       "Enter",
                                           "Esc",       "\"3\"",
                                           "Esc",       "\"4\""};
  ExpectWindowAsHeadless(Appgen, tokens, {}, drive.Path());
}

TEST(WindowFrontEnd, TheViewerWithItsMouseShowsWhatTheRendererDraws) {
  SKIP_WITHOUT_X();
  // One directory for both runs, so that the long list shows the same times.
  TempDir pack;
  for (const auto& entry : fs::directory_iterator(Demo))
    if (entry.path().extension() == ".KRV")
      fs::copy_file(entry.path(), pack.Path() / entry.path().filename());
  const std::vector<std::string> tokens = {"Down",       "Down",       "mouse:0,2",  "Space",
                                           "mouse:0,-2", "mouse:left", "Space",      "End",
                                           "Enter",      "Space",      "mouse:right"};
  const std::vector<std::string> settings[] = {{}, {"KRV_FONT_WIDTH=8", "KRV_ICE=1"}};
  for (const std::vector<std::string>& chosen : settings) {
    SCOPED_TRACE(Join(chosen));
    ExpectWindowAsHeadless(Packview, tokens, chosen, pack.Path());
  }
}

// Art mode on a piece of 60 numbered lines: the wheel scrolls the prompt's
// view three rows a notch, as the key script's wheel tokens do.
TEST(WindowFrontEnd, TheMouseWheelScrollsTheViewAtTheArtModePrompt) {
  SKIP_WITHOUT_X();
  TempDir pack, scripts;
  std::string art;
  for (int i = 1; i <= 60; ++i) art += "LINE " + std::to_string(i) + "\r\n";
  WriteFileBytes(fs::path(pack.Path()) / "TALL.ANS", art);
  // The runs take no arguments: a script gives the viewer its path.
  const std::string viewer = scripts.Path() + "/viewer";
  WriteFileBytes(viewer, "#!/bin/sh\nexec '" + Packview + "' '" + pack.Path() + "'\n");
  fs::permissions(viewer, fs::perms::owner_all);
  const std::vector<std::string> tokens = {"Enter",           "mouse:wheelup", "mouse:wheelup",
                                           "mouse:wheeldown", "Esc",           "Esc"};
  ExpectWindowAsHeadless(viewer, tokens, {}, pack.Path());
}

// A piece 160 columns wide by its SAUCE record: the horizontal wheel and
// Ctrl-Left and Ctrl-Right move the view across, as the key script does.
TEST(WindowFrontEnd, TheHorizontalWheelMovesTheViewAcrossAWidePiece) {
  SKIP_WITHOUT_X();
  TempDir pack, scripts;
  std::string art;
  for (int line = 1; line <= 30; ++line)
    for (int column = 0; column < 150; ++column)
      art +=
          column % 10 ? static_cast<char>('0' + line % 10) : static_cast<char>('A' + column / 10);
  std::string record(128, '\0');
  record.replace(0, 7, "SAUCE00");
  record[94] = 1;
  record[95] = 1;
  record[96] = static_cast<char>(160);
  WriteFileBytes(fs::path(pack.Path()) / "WIDE.ANS", art + "\x1a" + record);
  const std::string viewer = scripts.Path() + "/viewer";
  WriteFileBytes(viewer, "#!/bin/sh\nexec '" + Packview + "' '" + pack.Path() + "'\n");
  fs::permissions(viewer, fs::perms::owner_all);
  const std::vector<std::string> tokens = {
      "Enter", "Ctrl+Left", "mouse:wheelright", "mouse:wheelright", "Ctrl+Right", "mouse:wheelleft",
      "Esc",   "Esc"};
  ExpectWindowAsHeadless(viewer, tokens, {}, pack.Path());
}

// A piece whose record asks for 8-dot letters and square pixels is drawn
// 640 dots wide and scaled alike both ways; the list before it, in 9-dot
// cells, fills the 4:3 shape as ever.
TEST(WindowFrontEnd, APieceAskingForEightDotsAndSquarePixelsGetsThem) {
  SKIP_WITHOUT_X();
  TempDir pack, scripts;
  const std::string art = "\x1b[1;33;44m EIGHT DOTS \xdb\xb2\xb1\xb0 \x1b[0m\r\n";
  std::string record =
      SauceRecordBytes({"Eight", "Nightjar", "Korvane", "19960412", 1, 1, {80, 25, 0, 0}},
                       art.size());
  record[105] = 0x12;
  WriteFileBytes(fs::path(pack.Path()) / "EIGHT.ANS", art + "\x1a" + record);
  const std::string viewer = scripts.Path() + "/viewer";
  WriteFileBytes(viewer, "#!/bin/sh\nexec '" + Packview + "' '" + pack.Path() + "'\n");
  fs::permissions(viewer, fs::perms::owner_all);
  int exit = 0;
  const std::vector<Snapshot> played =
      HeadlessSnapshots(viewer, "Enter Esc Esc", {}, pack.Path(), exit);
  ASSERT_EQ(played.size(), 4u);
  const RenderOptions options = OptionsOf({});
  const std::vector<ScreenPicture> list = Looks(played[0], options);
  const std::vector<ScreenPicture> piece = Looks(played[1], options, false, 8);
  ASSERT_EQ(piece[0].width, 640);

  // The screen is 2400 x 1800: the window opens on 2160 x 1600 for the
  // list at 3 x 4, and the piece fits at 3 x 3 (1920 x 1200), centred.
  XDisplay x(2400, 1800);
  ProgramRun run(viewer, WindowEnvironment(x.Environment(), {}), pack.Path());
  const Window window = x.AwaitWindow();
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(x.Xdotool({"windowfocus", "--sync", std::to_string(window)}));
  ASSERT_EQ(AwaitShown(x, window, list, {0, 0, 3, 4}, 2160, 1600), "");
  ASSERT_TRUE(x.Xdotool({"key", "Return"}));
  EXPECT_EQ(AwaitShown(x, window, piece, {120, 200, 3, 3}, 2160, 1600), "");
  ASSERT_TRUE(x.Xdotool({"key", "Escape"}));
  EXPECT_EQ(AwaitShown(x, window, Looks(played[2], options), {0, 0, 3, 4}, 2160, 1600), "")
      << "the list in 9-dot cells again";
  x.Close(window);
  run.Wait();
  EXPECT_TRUE(x.AwaitGone(window));
}

// Art mode's window title, as the terminal's: the piece's name, and on a
// paced playback its speed and "paused"; the program's name at the list.
TEST(WindowFrontEnd, TheTitleNamesThePieceItsSpeedAndThePause) {
  SKIP_WITHOUT_X();
  TempDir pack, scripts;
  std::string art = "\x1b[1;32m";
  for (int i = 0; i < 200; ++i) art += "a line of green text\r\n";  // minutes at 300 baud
  WriteFileBytes(fs::path(pack.Path()) / "a long piece name.ans", art);
  const std::string viewer = scripts.Path() + "/viewer";
  WriteFileBytes(viewer, "#!/bin/sh\nexec '" + Packview + "' --baud 300 '" + pack.Path() + "'\n");
  fs::permissions(viewer, fs::perms::owner_all);

  XDisplay x(1280, 1024);
  ProgramRun run(viewer, WindowEnvironment(x.Environment(), {"KRV_WINDOW_SCALE=1"}), pack.Path());
  const Window window = x.AwaitWindow();
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(x.Xdotool({"windowfocus", "--sync", std::to_string(window)}));
  const auto titled = [&](const std::string& title) {
    const auto end = std::chrono::steady_clock::now() + Patience;
    do {
      if (x.Title(window) == title) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    } while (std::chrono::steady_clock::now() < end);
    return false;
  };
  const struct {
    const char* key;  // X's name
    const char* title;
  } steps[] = {
      {nullptr, "packview"},
      {"Return", "a long piece name.ans - 300 baud - packview"},
      {"space", "a long piece name.ans - 300 baud, paused - packview"},
      {"space", "a long piece name.ans - 300 baud - packview"},
      {"plus", "a long piece name.ans - 1200 baud - packview"},
      {"Escape", "a long piece name.ans - packview"},  // the rest at once: the prompt
      {"space", "packview"},                           // the list again
  };
  for (const auto& step : steps) {
    if (step.key) {
      ASSERT_TRUE(x.Xdotool({"key", step.key}));
    }
    EXPECT_TRUE(titled(step.title))
        << "after " << (step.key ? step.key : "the start") << ": " << x.Title(window);
  }
  ASSERT_TRUE(x.Xdotool({"key", "Escape"}));
  EXPECT_EQ(run.Wait(), 0) << run.Errors();
  EXPECT_TRUE(x.AwaitGone(window));
}

// A piece whose record names IBM VGA50 is shown in all 50 rows of the
// 8-line font on the VGA's 400 lines, the picture the renderer draws from
// the headless snapshot of its 50 rows with that font loaded; the list
// after it is the 25-row screen in the standard font again.
TEST(WindowFrontEnd, AVga50PieceShowsAllFiftyRows) {
  SKIP_WITHOUT_X();
  TempDir pack, scripts;
  std::string art;
  for (int i = 1; i <= 60; ++i)
    art += "\x1b[1;3" + std::to_string(i % 8) + "mLINE " + std::to_string(i) + "\r\n";
  std::string record =
      SauceRecordBytes({"Fifty", "Nightjar", "Korvane", "19960412", 1, 1, {80, 60, 0, 0}},
                       art.size());
  record.replace(106, 9, "IBM VGA50");
  WriteFileBytes(fs::path(pack.Path()) / "FIFTY.ANS", art + "\x1a" + record);
  const std::string viewer = scripts.Path() + "/viewer";
  WriteFileBytes(viewer, "#!/bin/sh\nexec '" + Packview + "' '" + pack.Path() + "'\n");
  fs::permissions(viewer, fs::perms::owner_all);
  int exit = 0;
  const std::vector<Snapshot> played =
      HeadlessSnapshots(viewer, "Enter Esc Esc", {}, pack.Path(), exit);
  ASSERT_EQ(played.size(), 4u);
  ASSERT_EQ(played[1].Rows(), 50);
  const RenderOptions options = OptionsOf({});
  ConsoleFonts fonts(ConsoleFontDirectory, VgaFontPath());
  std::vector<ScreenPicture> piece;
  for (const bool cursor : {true, false}) {
    RestoreSnapshot(played[1], false);
    UseCodePageFonts(fonts);
    ASSERT_TRUE(LoadCodePageFont(437, 8));
    RenderOptions look = options;
    look.cursorShown = cursor;
    RenderScreen(Font(), look, piece.emplace_back());
  }
  ASSERT_EQ(piece[0].height, 400);

  XDisplay x(2400, 1800);
  ProgramRun run(viewer, WindowEnvironment(x.Environment(), {}), pack.Path());
  const Window window = x.AwaitWindow();
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(x.Xdotool({"windowfocus", "--sync", std::to_string(window)}));
  ASSERT_EQ(AwaitShown(x, window, Looks(played[0], options), {0, 0, 3, 4}, 2160, 1600), "");
  ASSERT_TRUE(x.Xdotool({"key", "Return"}));
  EXPECT_EQ(AwaitShown(x, window, piece, {0, 0, 3, 4}, 2160, 1600), "") << Rows(played[1]);
  ASSERT_TRUE(x.Xdotool({"key", "Escape"}));
  EXPECT_EQ(AwaitShown(x, window, Looks(played[2], options), {0, 0, 3, 4}, 2160, 1600), "")
      << "the 25-row list again";
  x.Close(window);
  run.Wait();
  EXPECT_TRUE(x.AwaitGone(window));
}

TEST(WindowFrontEnd, TextAndTheCursorBlinkWhileTheProgramWaitsForAKey) {
  SKIP_WITHOUT_X();
  TempDir pack;
  fs::copy_file(Demo / "NEON.KRV", fs::path(pack.Path()) / "NEON.KRV");
  int exit = 0;
  const std::vector<Snapshot> played =
      HeadlessSnapshots(Packview, "Enter Space Esc", {}, pack.Path(), exit);
  ASSERT_EQ(played.size(), 4u);
  const std::vector<ScreenPicture> looks = Looks(played[1], {});
  ASSERT_NE(looks[0].pixels, looks[2].pixels) << "the art blinks";
  ASSERT_NE(looks[0].pixels, looks[1].pixels) << "the cursor shows";

  XDisplay x(1280, 1024);
  ProgramRun run(Packview, WindowEnvironment(x.Environment(), {"KRV_WINDOW_SCALE=1"}), pack.Path());
  const Window window = x.AwaitWindow();
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(x.Xdotool({"windowfocus", "--sync", std::to_string(window)}));
  ASSERT_EQ(AwaitShown(x, window, Looks(played[0], {}), {0, 0, 1, 1}, 720, 400), "");
  ASSERT_TRUE(x.Xdotool({"key", "Return"}));
  EXPECT_EQ(AwaitEveryLook(x, window, looks), "");
  x.Close(window);
  EXPECT_EQ(run.Wait(), 255) << run.Errors();
}

TEST(WindowFrontEnd, ThePictureIsScaledByWholeNumbersNear4To3AndCentredOnBlack) {
  SKIP_WITHOUT_X();
  struct Case {
    const char* scale;  // KRV_WINDOW_SCALE
    int resizeWidth;    // 0: the window as it opens
    int resizeHeight;
    int width, height;  // the window
    Frame frame;
  };
  // The screen is 2400 x 1800: the window opens on 90% of it, 2160 x 1620,
  // where 3 x 4 (2160 x 1600, 1.35:1) fits.
  const Case cases[] = {
      {"", 0, 0, 2160, 1600, {0, 0, 3, 4}},
      {"", 1600, 1300, 1600, 1300, {80, 50, 2, 3}},
      {"", 1000, 500, 1000, 500, {140, 50, 1, 1}},
      {"2", 0, 0, 1440, 800, {0, 0, 2, 2}},
      {"2x3", 1500, 1300, 1500, 1300, {30, 50, 2, 3}},
  };
  TempDir drive;
  int exit = 0;
  const std::vector<Snapshot> snapshots =
      HeadlessSnapshots(Appgen, "\"4\"", {}, drive.Path(), exit);
  ASSERT_FALSE(snapshots.empty());
  const std::vector<ScreenPicture> menu = Looks(snapshots[0], RenderOptions{});
  XDisplay x(2400, 1800);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("KRV_WINDOW_SCALE=") + c.scale + " window " + std::to_string(c.width) +
                 "x" + std::to_string(c.height));
    ProgramRun run(Appgen,
                   WindowEnvironment(x.Environment(), {std::string("KRV_WINDOW_SCALE=") + c.scale}),
                   drive.Path());
    const Window window = x.AwaitWindow();
    ASSERT_NE(window, 0u);
    const std::string id = std::to_string(window);
    if (c.resizeWidth) {
      ASSERT_TRUE(x.Xdotool({"windowsize", "--sync", id, std::to_string(c.resizeWidth),
                             std::to_string(c.resizeHeight)}));
    }
    EXPECT_EQ(AwaitShown(x, window, menu, c.frame, c.width, c.height), "");
    x.Close(window);  // quicker than the generator's farewell
    EXPECT_EQ(run.Wait(), 255) << run.Errors();
    ASSERT_TRUE(x.AwaitGone(window));
  }
}

TEST(WindowFrontEnd, ClosingTheWindowIsTheBreakKeyAndARunWithoutSoundGoesOn) {
  SKIP_WITHOUT_X();
  TempDir drive;
  int breakExit = 0;
  const std::vector<Snapshot> snapshots =
      HeadlessSnapshots(Appgen, "\"1\" Break", {}, drive.Path(), breakExit);
  ASSERT_EQ(snapshots.size(), 3u);

  XDisplay x(1280, 1024);
  // Without a sound device too: the run goes on, silent.
  ProgramRun run(Appgen,
                 WindowEnvironment(x.Environment(), {"KRV_WINDOW_SCALE=1", "SDL_AUDIODRIVER=none"}),
                 drive.Path());
  const Window window = x.AwaitWindow();
  ASSERT_NE(window, 0u);
  const std::string id = std::to_string(window);
  ASSERT_EQ(AwaitShown(x, window, Looks(snapshots[0], {}), {0, 0, 1, 1}, 720, 400), "");
  ASSERT_TRUE(x.Xdotool({"windowfocus", "--sync", id}));
  ASSERT_TRUE(x.Xdotool({"type", "1"}));
  ASSERT_EQ(AwaitShown(x, window, Looks(snapshots[1], {}), {0, 0, 1, 1}, 720, 400), "");
  x.Close(window);
  EXPECT_EQ(run.Wait(), breakExit) << run.Errors();
  EXPECT_EQ(breakExit, 255);
  EXPECT_TRUE(x.AwaitGone(window));
}

// The samples SDL's disk driver wrote: 16-bit mono at the speaker's 48 kHz.
std::vector<std::int16_t> ReadSamples(const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// The sounds in the samples, each as its runs of equal samples: a square
// wave is runs of one level, then of the other.
std::vector<std::vector<int>> Sounds(const std::vector<std::int16_t>& samples) {
  std::vector<std::vector<int>> sounds;
  for (std::size_t i = 0; i < samples.size();) {
    if (samples[i] == 0) {
      ++i;
      continue;
    }
    std::vector<int>& runs = sounds.emplace_back();
    while (i < samples.size() && samples[i] != 0) {
      const std::size_t start = i;
      while (i < samples.size() && samples[i] == samples[start]) ++i;
      runs.push_back(static_cast<int>(i - start));
    }
  }
  return sounds;
}

// Every half period but the first and the last, which the start and the end
// of the sound may cut.
bool SquareWaveOf(const std::vector<int>& runs, int halfPeriod) {
  return runs.size() > 2 &&
         std::all_of(runs.begin() + 1, runs.end() - 1, [&](int run) { return run == halfPeriod; });
}

TEST(WindowFrontEnd, TheSpeakerSoundsTheConsolesBeepAndTheViewersBell) {
  SKIP_WITHOUT_X();
  constexpr int HalfPeriod = 48000 / 2000 / 2;  // a 2000 Hz square wave
  XDisplay x(1280, 1024);
  TempDir sound;
  const auto sounding = [&](const std::string& file) {
    return WindowEnvironment(x.Environment(), {"KRV_WINDOW_SCALE=1", "SDL_AUDIODRIVER=disk",
                                               "SDL_DISKAUDIOFILE=" + file});
  };

  // Ctrl+G typed into a field: the console beeps, for exactly BeepMs.
  TempDir drive;
  int exit = 0;
  const std::vector<Snapshot> form =
      HeadlessSnapshots(Appgen, "\"1\" key:07:22", {}, drive.Path(), exit);
  ASSERT_EQ(form.size(), 3u);
  {
    ProgramRun run(Appgen, sounding(sound.Path() + "/beep.raw"), drive.Path());
    const Window window = x.AwaitWindow();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(x.Xdotool({"windowfocus", "--sync", std::to_string(window)}));
    ASSERT_EQ(AwaitShown(x, window, Looks(form[0], {}), {0, 0, 1, 1}, 720, 400), "");
    ASSERT_TRUE(x.Xdotool({"type", "1"}));
    ASSERT_EQ(AwaitShown(x, window, Looks(form[1], {}), {0, 0, 1, 1}, 720, 400), "");
    ASSERT_TRUE(x.Xdotool({"key", "ctrl+g"}));
    ASSERT_EQ(AwaitShown(x, window, Looks(form[2], {}), {0, 0, 1, 1}, 720, 400), "");
    std::this_thread::sleep_for(
        std::chrono::milliseconds(500));  // the beep's samples reach the file
    x.Close(window);
    EXPECT_EQ(run.Wait(), 255) << run.Errors();
  }
  const std::vector<std::vector<int>> beeps = Sounds(ReadSamples(sound.Path() + "/beep.raw"));
  ASSERT_EQ(beeps.size(), 1u);
  EXPECT_TRUE(SquareWaveOf(beeps[0], HalfPeriod));
  EXPECT_EQ(std::accumulate(beeps[0].begin(), beeps[0].end(), 0), 48 * 75) << "75 ms";

  // A file whose one played byte is 7: the viewer's bell is a tone of the
  // speaker, on until the pause after it ends.
  TempDir pack;
  std::ofstream(pack.Path() + "/BELL.KRV", std::ios::binary)
      << std::string(6, 'K') << '\a' << std::string(129, '\0');
  const std::vector<Snapshot> played =
      HeadlessSnapshots(Packview, "Enter Space", {}, pack.Path(), exit);
  ASSERT_EQ(played.size(), 3u);
  {
    ProgramRun run(Packview, sounding(sound.Path() + "/bell.raw"), pack.Path());
    const Window window = x.AwaitWindow();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(x.Xdotool({"windowfocus", "--sync", std::to_string(window)}));
    ASSERT_EQ(AwaitShown(x, window, Looks(played[0], {}), {0, 0, 1, 1}, 720, 400), "");
    ASSERT_TRUE(x.Xdotool({"key", "Return"}));
    ASSERT_EQ(AwaitShown(x, window, Looks(played[1], {}), {0, 0, 1, 1}, 720, 400), "");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    x.Close(window);
    EXPECT_EQ(run.Wait(), 255) << run.Errors();
  }
  const std::vector<std::vector<int>> bells = Sounds(ReadSamples(sound.Path() + "/bell.raw"));
  ASSERT_EQ(bells.size(), 1u);
  EXPECT_TRUE(SquareWaveOf(bells[0], HalfPeriod));
}

// A user's run, no sound device and no sound driver named (ALSA reads the
// user's configuration and complains of every card it cannot find): the
// window opens and the run ends with nothing written to standard error.
TEST(WindowFrontEnd, ARunWithoutASoundDeviceWritesNothingOnStandardError) {
  SKIP_WITHOUT_X();
  TempDir drive, home;
  XDisplay x(1280, 1024);
  ProgramRun run(Appgen,
                 WindowEnvironment(x.Environment(), {"KRV_WINDOW_SCALE=1",
                                                     "SDL_AUDIODRIVER=", "HOME=" + home.Path()}),
                 drive.Path());
  const Window window = x.AwaitWindow();
  ASSERT_NE(window, 0u);
  x.Close(window);
  EXPECT_EQ(run.Wait(), 255);
  EXPECT_EQ(run.Errors(), "");
}

// One line on standard error, and exit code 1, before any window opens.
TEST(WindowFrontEnd, ARunThatCannotStartSaysWhyInOneLine) {
  TempDir drive, fonts;
  const std::string missing = fonts.Path() + "/missing.psf";
  const std::string empty = fonts.Path() + "/empty.psf";
  { std::ofstream{empty}; }
  struct Case {
    std::vector<std::string> env;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {{"KRV_FONT=" + missing},
       {"appgen: the window needs the console font " + missing + ": ", "KRV_FONT", "console-data"}},
      {{"KRV_FONT=" + empty}, {empty + ": the file is empty", "KRV_FONT", "console-data"}},
      {{"KRV_WINDOW_SCALE=0"}, {"appgen: KRV_WINDOW_SCALE is \"0\""}},
      {{"KRV_FONT_WIDTH=10"}, {"appgen: KRV_FONT_WIDTH is \"10\""}},
      // No X server to open a window on.
      {{"SDL_VIDEODRIVER=x11", "DISPLAY=:65000"}, {"appgen: cannot open a window: "}},
      {{"SDL_VIDEODRIVER=x11"}, {"appgen: cannot open a window: "}},
      // No display and no driver named, as over a plain SSH login: SDL would
      // fall back on a driver that draws nowhere and the run would wait
      // unseen for keys.
      {{}, {"appgen: cannot open a window: there is no display", "DISPLAY", "SDL_VIDEODRIVER"}},
      {{"DISPLAY=:65000"}, {"appgen: cannot open a window: no display answered", "offscreen"}},
  };
  for (const Case& c : cases) {
    std::string errors;
    EXPECT_EQ(RunProgram(Appgen, WindowEnvironment("", c.env), &errors, drive.Path()), 1)
        << Join(c.env);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    for (const std::string& part : c.said)
      EXPECT_NE(errors.find(part), std::string::npos) << part << " in " << errors;
  }
  EXPECT_TRUE(fs::is_empty(drive.Path()));
}

}  // namespace
