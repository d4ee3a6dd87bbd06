// The stored screens and texts, cell by cell where the tables place them:
// the menu's rules, texts and colour bands, each form's prompts, dot leaders
// and fields, the small logo, the table of boards, and the file header.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "appgen/art_texts.h"
#include "appgen/screen_images.h"
#include "tests/appgen/expected_forms.h"

namespace {

// Each cell is two bytes, character then attribute, in rows of 80. Columns and rows count from 1,
// so column 1 of row 2 is byte 160; the caller must stay within the screen.
std::uint8_t CharAt(const ScreenImage& image, int column, int row) {
  return image[((row - 1) * 80 + column - 1) * 2];
}
// The low four bits are the foreground, the next three the background, and the top bit is blink.
std::uint8_t AttrAt(const ScreenImage& image, int column, int row) {
  return image[((row - 1) * 80 + column - 1) * 2 + 1];
}

// A text placed on a row in one attribute.
struct Piece {
  // Counts from 1. The whole text must end by column 80, since ExpectRow writes it into buffers of
  // exactly one row.
  int column;
  std::string text;
  std::uint8_t attribute;
};

// Both ends are included: Dots(37, 80) is 44 dots.
std::string Dots(int first, int last) { return std::string(last - first + 1, '.'); }

// Columns from..80 of the row hold the pieces and blanks on black between.
void ExpectRow(const ScreenImage& image, int row, int from, const std::vector<Piece>& pieces) {
  std::string chars(80, ' ');
  // -1 marks a cell that no piece covers. Such a cell must be a blank on a black background, but
  // its foreground is left open; a blank inside a piece is held to the piece's full attribute.
  std::vector<int> attrs(80, -1);
  for (const Piece& piece : pieces)
    for (std::size_t i = 0; i < piece.text.size(); ++i) {
      chars[piece.column - 1 + i] = piece.text[i];
      attrs[piece.column - 1 + i] = piece.attribute;
    }
  // Pieces left of from are laid out but not compared, which leaves the columns beside the logo to
  // the logo's own test.
  for (int column = from; column <= 80; ++column) {
    SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
    ASSERT_EQ(CharAt(image, column, row), static_cast<std::uint8_t>(chars[column - 1]));
    if (attrs[column - 1] >= 0) {
      ASSERT_EQ(AttrAt(image, column, row), attrs[column - 1]);
    } else {
      ASSERT_EQ(AttrAt(image, column, row) & 0x70, 0) << "a blank on black";
    }
  }
}

// Puts one blank between letters, none at the ends: "KORVANE" becomes 13 characters.
std::string Spaced(const std::string& word) {
  std::string out;
  for (const char c : word) out += std::string(out.empty() ? "" : " ") + c;
  return out;
}

TEST(MenuScreen, RulesTextsAndColourBandsStandWhereTabled) {
  const ScreenImage& menu = MenuScreen;
  const std::string line72(72, '\xC4');
  const std::string rows[] = {
      "\xFA\xC4 " + line72 + " \xC4\xC4 \xFA",
      Spaced("KORVANE") + "   " + Spaced("APPLICATION") + "  " + Spaced("GENERATOR"),
      std::string(14, ' ') + "1. Apply to be an artist" + std::string(10, ' ') +
          "3. Request an ansi",
      std::string(14, ' ') + "2. Apply to be a distro site" + std::string(6, ' ') + "4. Quit",
      "\xFA \xFA" + line72 + " \xC4\xFA \xFA",
      std::string(28, ' ') + "Enter choice:",
  };
  for (int row = 20; row <= 25; ++row) {
    std::string expected = rows[row - 20];
    // Padding to 80 makes the test demand blanks after the text as well, so stray characters at
    // the end of a row fail.
    expected.resize(80, ' ');
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(CharAt(menu, column, row), static_cast<std::uint8_t>(expected[column - 1]))
          << "row " << row << " column " << column;
  }

  // Both columns are included, and colour is the whole attribute, so a band also demands a black
  // background.
  struct Band {
    int row, first, last;
    std::uint8_t colour;
  };
  // Bands colour the blanks between words too, and in rows 22, 23 and 25 they stop with the text:
  // row 23 ends at column 55, the last letter of "4. Quit". Bands of one row must not overlap,
  // since the loop below lets the last match win.
  const std::vector<Band> bands = {
      {20, 1, 16, 5},   {20, 17, 31, 13}, {20, 32, 49, 15}, {20, 50, 64, 13}, {20, 65, 80, 5},
      {24, 1, 16, 5},   {24, 17, 31, 13}, {24, 32, 49, 15}, {24, 50, 64, 13}, {24, 65, 80, 5},
      {21, 1, 17, 5},   {21, 18, 32, 13}, {21, 33, 50, 15}, {21, 51, 65, 13}, {21, 66, 80, 5},
      {22, 15, 17, 5},  {22, 18, 32, 13}, {22, 33, 49, 15}, {22, 50, 63, 13}, {22, 64, 66, 5},
      {23, 15, 17, 5},  {23, 18, 31, 13}, {23, 32, 49, 15}, {23, 50, 55, 13}, {25, 29, 31, 13},
      {25, 32, 41, 15},
  };
  for (int row = 20; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      std::uint8_t expected = 0x0F;  // outside the bands: blanks, white on black
      for (const Band& band : bands)
        if (band.row == row && column >= band.first && column <= band.last) expected = band.colour;
      ASSERT_EQ(AttrAt(menu, column, row), expected) << "row " << row << " column " << column;
    }
}

// Covers rows 1 to 19, everything above the menu's first rule. It fixes the character set and the
// colours rather than each cell, so the logo could be redrawn within these limits without a
// failure.
TEST(MenuScreen, TheLogoIsBlocksAndShadesInItsFourColours) {
  const std::set<std::uint8_t> glyphs = {0x20, 0xDB, 0xDC, 0xDF, 0xDD, 0xDE, 0xB0, 0xB1, 0xB2};
  const std::set<int> colours = {8, 15, 7, 4};
  int onColour = 0;
  std::set<int> used;
  for (int row = 1; row <= 19; ++row)
    for (int column = 1; column <= 80; ++column) {
      const std::uint8_t ch = CharAt(MenuScreen, column, row),
                         attr = AttrAt(MenuScreen, column, row);
      ASSERT_TRUE(glyphs.count(ch)) << "row " << row << " column " << column;
      if (ch == 0x20) {
        // Blanks must be white on black exactly, so a coloured background can only show behind a
        // block or shade.
        ASSERT_EQ(attr, 0x0F) << "row " << row << " column " << column;
        continue;
      }
      ASSERT_TRUE(colours.count(attr & 15)) << "row " << row << " column " << column;
      ASSERT_EQ(attr & 0x80, 0);
      used.insert(attr & 15);
      onColour += (attr & 0x70) != 0;
    }
  // The loop proves that no other foreground occurs; this adds that each of the four does.
  EXPECT_EQ(used, colours);
  EXPECT_GT(onColour, 0) << "partly on coloured backgrounds";
}

// The rows of each form that the layout tables give whole, from the column
// where their content starts.
struct FormRows {
  // One form's layout by screen row. Rows left out of both rows and emptyRows belong to the
  // instructions or the table of boards, which have tests of their own. instructionRows and
  // instructionColumns run in parallel, one start column for each row.
  const ScreenImage* screen;
  std::vector<std::pair<int, std::vector<Piece>>> rows;
  std::vector<int> emptyRows;
  std::vector<int> instructionRows;  // of the instruction, and where each starts
  std::vector<int> instructionColumns;
  // The top border of a table six rows high: two borders with four rows of entries between them.
  int boardsTop;
};

// Bright white, light blue and blue on black; as numbers they are the 15, 9 and 1 that
// ExpectedField gives for its leaders.
constexpr std::uint8_t W = 0x0F, LB = 0x09, B = 0x01;

// Entries stand in the order of ExpectedForms(). The dots here are the whole visible run, which
// can be longer than the field needs: in row 9 of the site form they reach column 80, while its 68
// characters from column 10 need them only up to 79.
const std::vector<FormRows>& Layouts() {
  static const std::vector<FormRows> layouts = {
      {&ArtistScreen,
       {{1, {{31, "Alias:", W}, {37, Dots(37, 80), W}}},
        {2, {{31, "Full Name:", LB}, {41, Dots(41, 80), LB}}},
        {3, {{31, "Phone Number (include area code):", LB}, {64, Dots(64, 80), LB}}},
        {4, {{31, "Specialty (VGA, ANSi, PROGRAMMING, MUSIC, ETC):", B}, {78, Dots(78, 80), B}}},
        {5, {{31, Dots(31, 80), B}}},
        {6,
         {{4, "*ARTiST APPLiCATiON*", B},
          {31, "Affiliations (past and present):", B},
          {63, Dots(63, 80), B}}},
        {7, {{31, Dots(31, 80), B}}},
        {8, {{1, "Why you want to be a KORVANE ARTiST:", B}, {37, Dots(37, 80), B}}},
        {9, {{1, Dots(1, 80), B}}},
        {10, {{1, Dots(1, 80), B}}},
        {11, {{1, Dots(1, 80), B}}},
        {12, {{1, Dots(1, 80), B}}},
        {13, {{1, "Misc. info:", LB}, {12, Dots(12, 80), LB}}},
        {14, {{1, Dots(1, 80), LB}}},
        {15,
         {{1, "How much time would you be able to contribute a week:", W}, {54, Dots(54, 80), W}}}},
       {16, 25},
       {17, 18},
       {1, 1},
       19},
      {&SiteScreen,
       {{1, {{31, "BBS NAME:", W}, {40, Dots(40, 80), W}}},
        {2, {{31, "SysOp(s) (alias please):", LB}, {55, Dots(55, 80), LB}}},
        {3, {{31, "Real name:", LB}, {41, Dots(41, 80), LB}}},
        {4,
         {{31, "BBS phone number(s):", B},
          {51, Dots(51, 68), B},
          {69, "BAUD:", B},
          {74, Dots(74, 80), B}}},
        {5, {{31, "Voice phone number:", B}, {50, Dots(50, 80), B}}},
        {6,
         {{2, "*DiST. SiTE APPLiCATiON*", B},
          {31, "Remote/Co-SysOp(s):", B},
          {50, Dots(50, 80), B}}},
        {7, {{31, Dots(31, 80), B}}},
        {8, {{1, "BBS software (include version):", B}, {32, Dots(32, 80), B}}},
        {9, {{1, "Networks:", B}, {10, Dots(10, 80), B}}},
        {10, {{1, Dots(1, 80), B}}},
        {11, {{1, Dots(1, 80), B}}},
        {12, {{1, "Why you wish to be a dist. site:", B}, {33, Dots(33, 80), B}}},
        {13, {{1, Dots(1, 80), B}}},
        {14, {{1, Dots(1, 80), B}}},
        {15, {{1, Dots(1, 80), B}}},
        {16, {{1, "Misc. info:", LB}, {12, Dots(12, 80), LB}}},
        {17, {{1, Dots(1, 80), LB}}},
        {18, {{30, "Once completed,", W}}}},
       {},
       {19},
       {12},
       20},
      {&RequestScreen,
       {{2, {{31, "BBS NAME:", W}, {40, Dots(40, 80), W}}},
        {3, {{31, "SysOp(s) (alias please):", LB}, {55, Dots(55, 80), LB}}},
        {4, {{31, "Remote/Co SysOps:", LB}, {48, Dots(48, 80), LB}}},
        {5,
         {{31, "BBS phone number(s):", B},
          {51, Dots(51, 68), B},
          {69, "Baud:", B},
          {74, Dots(74, 80), B}}},
        {6, {{31, "Voice phone number:", B}, {50, Dots(50, 80), B}}},
        {7,
         {{5, "*ANSi REQUEST FORM*", B},
          {31, "BBS Software (include version):", B},
          {62, Dots(62, 80), B}}},
        {8, {{31, Dots(31, 80), B}}},
        {9, {{1, "Networks:", B}, {10, Dots(10, 80), B}}},
        {10, {{1, Dots(1, 80), B}}},
        {11, {{1, Dots(1, 80), B}}},
        {12, {{1, "Misc. info:", LB}, {12, Dots(12, 80), LB}}},
        {13, {{1, Dots(1, 80), LB}}},
        {15, {{30, "Once completed,", W}}}},
       {1, 14, 16, 24, 25},
       {17},
       {12},
       18},
  };
  return layouts;
}

TEST(FormScreens, PromptsDotLeadersAndTitlesStandWhereTabled) {
  // Index i picks the layout here and the logo position from ExpectedForms(), so a form added to
  // one list needs its partner at the same place in the other.
  for (std::size_t i = 0; i < Layouts().size(); ++i) {
    const FormRows& layout = Layouts()[i];
    const ExpectedForm& form = ExpectedForms()[i];
    SCOPED_TRACE(form.name);
    for (const auto& [row, pieces] : layout.rows) {
      // The logo takes columns 1 to 27 of five rows. With logoTop 2, as in the request form, rows
      // 2 to 6 are compared from column 28 and row 7, which holds the title, from column 1.
      const bool logoRow = row >= form.logoTop && row < form.logoTop + 5;
      ExpectRow(*layout.screen, row, logoRow ? 28 : 1, pieces);
    }
    for (const int row : layout.emptyRows) ExpectRow(*layout.screen, row, 1, {});
  }
}

TEST(FormScreens, EveryFieldStandsOnItsDotLeaderInItsLeaderColour) {
  for (const ExpectedForm& form : ExpectedForms()) {
    SCOPED_TRACE(form.name);
    for (const ExpectedField& field : form.fields) {
      // Keeps the run of dots on its own row; past column 80 the cell arithmetic would silently
      // read on into the next one.
      ASSERT_LE(field.column + field.length + 1, 80);
      // Ties the field table, which the file tests share, to the stored screen. The run checked is
      // length + 2 cells: 16 characters from column 51 need dots in columns 51 to 68, right up to
      // the "BAUD:" prompt at 69.
      for (int column = field.column; column <= field.column + field.length + 1; ++column) {
        ASSERT_EQ(CharAt(*form.screen, column, field.row), '.')
            << "row " << field.row << " column " << column;
        ASSERT_EQ(AttrAt(*form.screen, column, field.row), field.leader)
            << "row " << field.row << " column " << column;
      }
    }
  }
}

// The small logo, as the farewell banner shows it on the screen.
std::string BannerRow(int row) {
  // Row counts from 0 here. Only the first line needs the 27 blanks that centring adds; the others
  // are stored with theirs.
  return row == 0 ? std::string(27, ' ') + std::string(BannerLogo[0])
                  : std::string(BannerLogo[row]);
}

TEST(FormScreens, TheSmallLogoIsTheBannersMoved26ColumnsLeft) {
  for (const ExpectedForm& form : ExpectedForms()) {
    SCOPED_TRACE(form.name);
    int onBlue = 0;
    for (int i = 0; i < 5; ++i) {
      const std::string banner = BannerRow(i);
      const int row = form.logoTop + i;
      for (int column = 1; column <= 27; ++column) {
        // Column 1 of the form matches index 26 of the string, which is column 27 of the banner: a
        // shift of 26. The first line is 27 + 26 = 53 characters long, so its last one lands in
        // column 27.
        const std::size_t at = column + 25;
        // The banner's lines differ in length; beyond the end of one the form must hold blanks.
        const char expected = at < banner.size() ? banner[at] : ' ';
        ASSERT_EQ(CharAt(*form.screen, column, row), static_cast<std::uint8_t>(expected))
            << row << "," << column;
        if (expected == ' ') continue;
        const std::uint8_t attr = AttrAt(*form.screen, column, row);
        ASSERT_TRUE((attr & 15) == 15 || (attr & 15) == 9 || (attr & 15) == 1)
            << row << "," << column;
        // The mask takes in the blink bit, so a blinking cell fails as well.
        ASSERT_TRUE((attr & 0xF0) == 0 || (attr & 0xF0) == 0x10) << row << "," << column;
        onBlue += (attr & 0xF0) == 0x10;
      }
    }
    EXPECT_GT(onBlue, 0);
    // The count starts afresh for each form, so each needs between 1 and 19 such cells.
    EXPECT_LT(onBlue, 20) << "a few cells";
  }
}

TEST(FormScreens, InstructionsNameTheContactInRed) {
  for (const FormRows& layout : Layouts()) {
    // Declared outside the loop over rows: one red character anywhere in a form's instructions is
    // enough, so a two-row instruction need not have red in both.
    bool red = false;
    for (std::size_t i = 0; i < layout.instructionRows.size(); ++i) {
      const int row = layout.instructionRows[i], first = layout.instructionColumns[i];
      for (int column = 1; column < first; ++column)
        ASSERT_EQ(CharAt(*layout.screen, column, row), ' ');
      // With the blanks demanded before it, this pins the start of the text to exactly the tabled
      // column.
      ASSERT_NE(CharAt(*layout.screen, first, row), ' ') << "row " << row;
      for (int column = first; column <= 80; ++column) {
        const std::uint8_t attr = AttrAt(*layout.screen, column, row);
        // The colour of a blank cannot be seen, so it is not checked.
        if (CharAt(*layout.screen, column, row) == ' ') continue;
        ASSERT_TRUE(attr == 0x0F || attr == 0x04) << "row " << row << " column " << column;
        red |= attr == 0x04;
      }
    }
    EXPECT_TRUE(red);
  }
}

TEST(FormScreens, TheTableOfBoardsIsBoxedInLightCyan) {
  for (const FormRows& layout : Layouts()) {
    const ScreenImage& image = *layout.screen;
    const int top = layout.boardsTop;
    SCOPED_TRACE("table at row " + std::to_string(top));
    std::set<std::uint8_t> nameColours;
    for (int row = top; row <= top + 5; ++row) {
      const bool edge = row == top || row == top + 5;
      for (int column = 1; column <= 80; ++column) {
        SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
        const std::uint8_t ch = CharAt(image, column, row), attr = AttrAt(image, column, row);
        // The five uprights divide the table into four compartments: columns 4 to 28, 30 to 43, 45
        // to 61 and 63 to 76.
        const bool post =
            column == 3 || column == 29 || column == 44 || column == 62 || column == 77;
        if (column < 3 || column > 77) {
          ASSERT_EQ(ch, ' ');
        } else if (edge) {
          const std::uint8_t corner = row == top ? (column == 3    ? 0xDA
                                                    : column == 77 ? 0xBF
                                                                   : 0xC2)
                                                 : (column == 3    ? 0xC0
                                                    : column == 77 ? 0xD9
                                                                   : 0xC1);
          ASSERT_EQ(ch, post ? corner : 0xC4);
          ASSERT_EQ(attr, 0x0B);
        } else if (post) {
          ASSERT_EQ(ch, 0xB3);
          ASSERT_EQ(attr, 0x0B);
        } else if ((column >= 31 && column <= 43) || (column >= 64 && column <= 76)) {
          if (ch != ' ') {
            // In the second and fourth compartments digits are yellow and other characters, such
            // as punctuation, light red.
            ASSERT_EQ(attr, ch >= '0' && ch <= '9' ? 0x0E : 0x0C);
          }
        } else if (ch != ' ') {
          // Collects the attributes of the first and third compartments over all four rows; the
          // total is judged only after the loop.
          nameColours.insert(attr);
        }
      }
      // Borders have line characters where entries would start, so the checks on entry columns
      // would fail there.
      if (edge) continue;
      for (const int start : {5, 31, 46, 64}) {
        // The cell before each start must be blank, so an entry begins exactly there and does not
        // touch the post to its left.
        EXPECT_EQ(CharAt(image, start - 1, row), ' ');
        EXPECT_NE(CharAt(image, start, row), ' ') << "an entry starts in column " << start;
      }
    }
    EXPECT_GE(nameColours.size(), 3u) << "names in assorted colours";
  }
}

TEST(ApplicationHeader, ThirteenLinesOfTheGivenWidthsIn725Bytes) {
  // Widths include the leading blanks, but not the line ends.
  const std::size_t widths[] = {62, 62, 62, 62, 58, 58, 58, 58, 0, 73, 73, 73, 0};
  const std::size_t blanks[] = {17, 17, 17, 17, 17, 17, 17, 17, 0, 2, 2, 2, 0};
  for (std::size_t i = 0; i < 13; ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    const std::string_view line = HeaderLines[i];
    ASSERT_EQ(line.size(), widths[i]);
    // An empty line has no character at index 0, so the checks below must not run on it.
    if (line.empty()) continue;
    EXPECT_EQ(line.substr(0, blanks[i]), std::string(blanks[i], ' '));
    EXPECT_NE(line[blanks[i]], ' ');
    // The first eight lines may use shades and the small square; the later ones only full and
    // upper half blocks. The explicit string_view gives both branches of the choice one type.
    const std::string_view glyphs =
        i < 8 ? std::string_view("\xDC\xDF\xDB\xB0\xB1\xB2\xFE ") : "\xDB\xDF ";
    EXPECT_EQ(line.find_first_not_of(glyphs), std::string_view::npos);
  }
  // The widths add up to 4 * 62 + 4 * 58 + 3 * 73 = 699, and thirteen line ends of two bytes bring
  // that to 725.
  EXPECT_EQ(HeaderBytes().size(), 725u);
}

}  // namespace
