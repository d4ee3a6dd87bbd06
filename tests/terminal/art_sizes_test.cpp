// Art mode in the terminal one has: a default 80 x 24 terminal is enough,
// the list's 25th row unseen and a piece viewed 24 rows at a time, and a
// wider and taller one shows the screen centred, the list at its top and a
// piece in all its rows; the run without paths still asks for 80 x 25 and
// stands at the top left. In tmux panes of those sizes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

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

// The viewer in the terminal on `paths`, the shell saying how it ended.
std::string Viewer(const std::string& paths) {
  return "env KRV_FRONTEND=terminal '" PACKVIEW "' " + paths +
         "; echo \"exit $?\"; exec sleep 3600";
}

// Waits for the list of the pack, the screen as it then stands in `screen`.
bool ListShown(TmuxSession& tmux, std::vector<std::string>& screen) {
  return tmux.WaitFor([](const std::vector<std::string>& s) { return Shows(s, "TALL.ANS"); },
                      &screen);
}

// A pack of one piece of `lines` numbered lines; with a font name, a
// SAUCE record of character art naming it.
void WritePack(const TempDir& dir, int lines = 30, const std::string& font = "") {
  fs::create_directory(fs::path(dir.Path()) / "pack");
  std::string art;
  for (int i = 1; i <= lines; ++i) art += "LINE " + std::to_string(i) + "\r\n";
  if (!font.empty()) {
    std::string record(128, '\0');
    record.replace(0, 7, "SAUCE00");
    record[94] = 1;
    record[95] = 1;
    record.replace(106, font.size(), font);
    art += "\x1a" + record;
  }
  WriteFileBytes((fs::path(dir.Path()) / "pack" / "TALL.ANS").string(), art);
}

// The columns of a UTF-8 row up to its last glyph that is not a blank.
std::size_t ShownWidth(const std::string& row) {
  std::size_t columns = 0, width = 0;
  for (const unsigned char c : row) {
    if ((c & 0xC0) == 0x80) continue;
    ++columns;
    if (c != ' ') width = columns;
  }
  return width;
}

// The rows from `first` (0-based) on hold nothing.
bool BlankFrom(const std::vector<std::string>& screen, std::size_t first) {
  for (std::size_t row = first; row < screen.size(); ++row)
    if (screen[row].find_first_not_of(' ') != std::string::npos) return false;
  return true;
}

TEST(ArtSizes, EightyByTwentyFourShowsTheListAndAPiece24RowsAtATime) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  WritePack(dir);
  TmuxSession tmux(dir.Path(), Viewer("pack"), 80, 24);
  std::vector<std::string> screen;
  ASSERT_TRUE(ListShown(tmux, screen)) << JoinRows(screen);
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

// 120 x 40: the 25-row screens at the top, centred across, the rows below
// them blank; a piece of 60 lines viewed 40 rows at a time.
TEST(ArtSizes, AWiderTallerTerminalShowsTheListAtTheTopAndAPieceInAllItsRows) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  WritePack(dir, 60);
  TmuxSession tmux(dir.Path(), Viewer("pack"), 120, 40);
  std::vector<std::string> screen;
  ASSERT_TRUE(ListShown(tmux, screen)) << JoinRows(screen);
  // The title screen's row 8 from the screen's first column, the terminal's
  // 21st.
  EXPECT_EQ(screen[7].rfind(std::string(20, ' ') + ".", 0), 0u) << JoinRows(screen);
  ASSERT_EQ(screen.size(), 40u);
  EXPECT_TRUE(BlankFrom(screen, 25)) << JoinRows(screen);
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(
      tmux.WaitFor([](const std::vector<std::string>& s) { return Shows(s, Prompt); }, &screen))
      << JoinRows(screen);
  // The prompt on the 40th row, the 39 rows above it the piece's last.
  EXPECT_EQ(screen[39], std::string(20, ' ') + Prompt) << JoinRows(screen);
  EXPECT_EQ(screen[38], std::string(20, ' ') + "LINE 60") << JoinRows(screen);
  EXPECT_EQ(screen[0], std::string(20, ' ') + "LINE 22") << JoinRows(screen);
  tmux.SendKeys({"Home"});
  ASSERT_TRUE(tmux.WaitFor(
      [](const std::vector<std::string>& s) {
        return !s.empty() && s[0] == std::string(20, ' ') + "LINE 1";
      },
      &screen))
      << JoinRows(screen);
  EXPECT_EQ(screen[39], std::string(20, ' ') + "LINE 40") << "40 rows: " << JoinRows(screen);
  // Back to the title screen and the list: 25 rows again, none below.
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(ListShown(tmux, screen)) << JoinRows(screen);
  EXPECT_TRUE(BlankFrom(screen, 25)) << JoinRows(screen);
  tmux.SendKeys({"Escape"});
  EXPECT_TRUE(tmux.WaitForText("exit 0"));
}

// A file given alone is played before any other screen is shown: it too is
// viewed in all the rows of a taller terminal.
TEST(ArtSizes, AFileGivenAloneIsViewedInAllTheRowsOfATallerTerminal) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  WritePack(dir, 60);
  TmuxSession tmux(dir.Path(), Viewer("pack/TALL.ANS"), 120, 40);
  std::vector<std::string> screen;
  ASSERT_TRUE(
      tmux.WaitFor([](const std::vector<std::string>& s) { return Shows(s, Prompt); }, &screen))
      << JoinRows(screen);
  ASSERT_EQ(screen.size(), 40u);
  EXPECT_EQ(screen[39], std::string(20, ' ') + Prompt) << JoinRows(screen);
  EXPECT_EQ(screen[0], std::string(20, ' ') + "LINE 22") << JoinRows(screen);
  tmux.SendKeys({"Escape"});
  EXPECT_TRUE(tmux.WaitForText("exit 0"));
}

// A piece whose record asks for 50 rows shows as many as the terminal has.
TEST(ArtSizes, AVga50PieceShowsAsManyRowsAsTheTerminalHas) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  for (const auto& [columns, rows] : {std::pair{80, 24}, std::pair{120, 40}}) {
    SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
    const std::string left((columns - 80) / 2, ' ');
    TempDir dir;
    WritePack(dir, 60, "IBM VGA50");
    TmuxSession tmux(dir.Path(), Viewer("pack"), columns, rows);
    std::vector<std::string> screen;
    ASSERT_TRUE(ListShown(tmux, screen)) << JoinRows(screen);
    tmux.SendKeys({"Enter", "Home"});
    ASSERT_TRUE(tmux.WaitFor(
        [&](const std::vector<std::string>& s) {
          return s.size() == static_cast<std::size_t>(rows) && s[0] == left + "LINE 1";
        },
        &screen))
        << JoinRows(screen);
    EXPECT_EQ(screen[rows - 1], left + "LINE " + std::to_string(rows)) << JoinRows(screen);
    tmux.SendKeys({"Escape"});
    tmux.SendKeys({"Escape"});
    EXPECT_TRUE(tmux.WaitForText("exit 0"));
  }
}

// Resized during a piece, the terminal shows the view's rows as far as it
// has them, and blanks below them; the next screen is the list's 25 rows.
TEST(ArtSizes, AResizeDuringAPieceShowsTheViewAsFarAsTheTerminalReaches) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  WritePack(dir, 60);
  TmuxSession tmux(dir.Path(), Viewer("pack"), 80, 40);
  std::vector<std::string> screen;
  ASSERT_TRUE(ListShown(tmux, screen)) << JoinRows(screen);
  tmux.SendKeys({"Enter", "Home"});
  ASSERT_TRUE(tmux.WaitFor(
      [](const std::vector<std::string>& s) { return s.size() == 40 && s[39] == "LINE 40"; },
      &screen))
      << JoinRows(screen);
  tmux.Resize(80, 30);
  ASSERT_TRUE(tmux.WaitFor(
      [](const std::vector<std::string>& s) {
        return s.size() == 30 && s[0] == "LINE 1" && s[29] == "LINE 30";
      },
      &screen))
      << JoinRows(screen);
  tmux.Resize(80, 50);
  ASSERT_TRUE(tmux.WaitFor(
      [](const std::vector<std::string>& s) { return s.size() == 50 && s[39] == "LINE 40"; },
      &screen))
      << JoinRows(screen);
  EXPECT_TRUE(BlankFrom(screen, 40)) << "the view keeps its 40 rows: " << JoinRows(screen);
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(ListShown(tmux, screen)) << JoinRows(screen);
  EXPECT_TRUE(BlankFrom(screen, 25)) << JoinRows(screen);
  tmux.SendKeys({"Escape"});
  EXPECT_TRUE(tmux.WaitForText("exit 0"));
}

// The run without paths keeps its notice below 80 x 25.
TEST(ArtSizes, WithoutPathsEightyByTwentyFourIsStillTooSmall) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  TmuxSession tmux(dir.Path(), Viewer(""), 80, 24);
  EXPECT_TRUE(tmux.WaitForText("needs a terminal of 80 x 25"));
  tmux.SendKeys({"C-c"});
  EXPECT_TRUE(tmux.WaitForText("exit"));
}

// Without paths, a 120 x 40 terminal shows the 80 x 25 screen at its top
// left, nothing beside or below it.
TEST(ArtSizes, WithoutPathsTheScreenStandsAtTheTopLeftOfATallerTerminal) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  TmuxSession tmux(dir.Path(), Viewer(""), 120, 40);
  std::vector<std::string> screen;
  ASSERT_TRUE(tmux.WaitFor(
      [](const std::vector<std::string>& s) { return s.size() > 7 && s[7].rfind(".", 0) == 0; },
      &screen))
      << JoinRows(screen);
  EXPECT_TRUE(BlankFrom(screen, 25)) << JoinRows(screen);
  for (std::size_t row = 0; row < 25; ++row)
    EXPECT_LE(ShownWidth(screen[row]), 80u) << row << ": " << JoinRows(screen);
  tmux.SendKeys({"C-c"});
  EXPECT_TRUE(tmux.WaitForText("exit"));
}

}  // namespace
