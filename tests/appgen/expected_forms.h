/*
 * Describes each form as places on its screen and as lines of its file, and joins those lines with
 * a set of answers into the exact bytes a completed form should write. The screen tests use the
 * field places, the logo row and the screen pointer, while ExpectedFile uses the lines and puts
 * HeaderBytes in front of them. The header comes from the generator's own HeaderLines, so its
 * shape is checked separately in screens_test.cpp.
 */
#pragma once
// The three forms as the tests expect them, written out afresh from the
// forms' tables: each field's place on its screen, and the lines of the
// application file after the header ("label@n": the label, then answer n).

#include <string>
#include <vector>

#include "appgen/art_texts.h"
#include "appgen/screen_images.h"

// Rows and columns count from 1, and leader is the attribute of the dots. The dots cover at least
// length + 2 cells: a length of 42 from column 37 needs them up to 37 + 42 + 1 = 80.
struct ExpectedField {
  int row, column, length, leader;
};

// A field's position in fields is its answer number, so inserting one shifts the @n marks of the
// later ones. logoTop is the first of the logo's five rows.
struct ExpectedForm {
  const char* name;
  char key;  // at the menu
  const char* file;
  const ScreenImage* screen;
  int logoTop;
  std::vector<ExpectedField> fields;
  std::vector<std::string> lines;
};

// Built on the first call and shared afterwards. screens_test.cpp pairs these forms with its
// Layouts() by index, so both lists must keep the same order.
inline const std::vector<ExpectedForm>& ExpectedForms() {
  static const std::vector<ExpectedForm> forms = {
      {"artist",
       '1',
       "ARTIST.APP",
       &ArtistScreen,
       1,
       {{1, 37, 42, 15},
        {2, 41, 38, 9},
        {3, 64, 15, 9},
        {5, 31, 48, 1},
        {6, 63, 16, 1},
        {7, 31, 48, 1},
        {8, 49, 30, 1},
        {9, 1, 78, 1},
        {10, 1, 78, 1},
        {11, 1, 78, 1},
        {12, 1, 78, 1},
        {13, 12, 67, 9},
        {14, 1, 78, 9},
        {15, 54, 25, 15}},
       {"Alias : @1",
        "",
        "Real Name : @2",
        "",
        "Phone Number : @3",
        "",
        "Specialty : @4",
        "",
        "Affiliations (line 1 of 2) : @5",
        "Affiliations (line 2 of 2) : @6",
        "",
        "Why you want to be a KORVANE ARTiST : @7",
        "2>@8",
        "3>@9",
        "4>@10",
        "5>@11",
        "",
        "Miscellaneous Information :",
        "1>@12",
        "2>@13",
        "",
        "Time able to contribute a week : @14"}},
      {"site",
       '2',
       "SITE.APP",
       &SiteScreen,
       1,
       {{1, 40, 39, 15},
        {2, 55, 24, 9},
        {3, 41, 38, 9},
        {4, 51, 16, 1},
        {4, 74, 5, 1},
        {5, 50, 29, 1},
        {6, 50, 29, 1},
        {7, 31, 48, 1},
        {8, 32, 47, 1},
        {9, 10, 68, 1},
        {10, 1, 78, 1},
        {11, 1, 78, 1},
        {12, 33, 46, 1},
        {13, 1, 78, 1},
        {14, 1, 78, 1},
        {15, 1, 78, 1},
        {16, 12, 67, 9},
        {17, 1, 78, 9}},
       {"BBS Name : @1",
        "",
        "SysOp(s) : @2",
        "",
        "Real Name : @3",
        "",
        "BBS Phone Number(s) : @4",
        "",
        "Baud Rate : @5",
        "",
        "Voice Phone Number : @6",
        "",
        "Remote/Co-SysOp(s) : @7",
        "2>@8",
        "",
        "BBS Software : @9",
        "",
        "Networks :",
        "1>@10",
        "2>@11",
        "3>@12",
        "",
        "Why you want to be a dist. site :",
        "1>@13",
        "2>@14",
        "3>@15",
        "4>@16",
        "",
        "Misc. Info :",
        "1>@17",
        "2>@18"}},
      {"request",
       '3',
       "REQUEST.APP",
       &RequestScreen,
       2,
       {{2, 40, 39, 15},
        {3, 55, 24, 9},
        {4, 48, 31, 9},
        {5, 51, 16, 1},
        {5, 74, 5, 1},
        {6, 50, 29, 1},
        {7, 62, 17, 1},
        {8, 31, 48, 1},
        {9, 10, 69, 1},
        {10, 1, 78, 1},
        {11, 1, 78, 1},
        {12, 12, 67, 9},
        {13, 1, 78, 9}},
       {"BBS Name : @1",
        "",
        "SysOps(s) : @2",
        "",
        "Remote/Co SysOp(s) : @3",
        "",
        "BBS Phone Number(s) : @4",
        "",
        "Baud : @5",
        "",
        "Voice Phone Number : @6",
        "",
        "BBS Software : @7",
        "2> @8",
        "",
        "Networks :",
        "1>@9",
        "2>@10",
        "3>@11",
        "",
        "Miscellaneous Information :",
        "1>@12",
        "2>@13",
        "3>",
        "4>"}},
  };
  return forms;
}

// The header as the generator stores it, with its line ends.
inline std::string HeaderBytes() {
  std::string bytes;
  // Empty header lines get their CR LF too.
  for (const std::string_view line : HeaderLines) bytes += std::string(line) + "\r\n";
  return bytes;
}

// The whole file a completed form writes with these answers (one per field).
inline std::string ExpectedFile(const ExpectedForm& form, const std::vector<std::string>& answers) {
  std::string bytes = HeaderBytes();
  for (const std::string& line : form.lines) {
    const std::size_t at = line.find('@');
    // Without a mark, at is npos and this takes the whole line, as for the bare "3>" of the
    // request form.
    bytes += line.substr(0, at);
    // "2>@8" becomes "2>" and answers.at(7). Text after the number would be dropped, so a mark
    // must end its line; with too few answers at() throws.
    if (at != std::string::npos) bytes += answers.at(std::stoi(line.substr(at + 1)) - 1);
    bytes += "\r\n";
  }
  return bytes;
}
