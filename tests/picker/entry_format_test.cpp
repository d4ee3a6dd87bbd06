// The two entry formats: the short name cell and the long line with size,
// date, time and attribute letters.

#include <gtest/gtest.h>

#include "packview/picker/picker_draw.h"
#include "tests/picker/picker_fixture.h"

namespace {

using EntryFormat = PickerTest;

// Packs a DOS stamp: the date in the upper 16 bits, the time in the lower, seconds zero.
// Stamp(1995, 3, 5, 14, 7) is 1E65 hex for the date and 70E0 for the time, so 1E6570E0. Ranges are
// not checked, which lets a case store month 13 in the four month bits.
std::uint32_t Stamp(int year, int month, int day, int hour, int minute) {
  const std::uint32_t date = (year - 1980) << 9 | month << 5 | day;
  const std::uint32_t time = hour << 11 | minute << 5;
  return date << 16 | time;
}

TEST_F(EntryFormat, TheLongLineShowsNameSizeDateTimeAndAttributes) {
  struct Case {
    const char* what;
    const char *name, *extension;
    std::uint8_t attributes;
    std::int32_t size;
    std::uint32_t stamp;
    std::string line;
  };
  // The size is right-aligned in eight places and loses what does not fit from its right end:
  // 123456789 shows as 12345678. Months 0 and 13 have no name, so the rest of the line moves four
  // places left.
  const Case cases[] = {
      {"the example", "FOO", "KRV", 0x20, 12345, Stamp(1995, 3, 5, 14, 7),
       "FOO.KRV        12345    Mar 05,1995     2:07p     A"},
      {"a directory", "SUB", "", 0x10, 0, Stamp(2001, 12, 31, 9, 30),
       "SUB            <DIR>    Dec 31,2001     9:30a      "},
      {"a stamp of 0", "README", "", 0x20, 7, 0, "README             7    00,1980     0:00a     A"},
      {"midnight", "A", "B", 0x21, 1, Stamp(1999, 1, 2, 0, 15),
       "A.B                1    Jan 02,1999     0:15a  R  A"},
      {"noon", "A", "B", 0x22, 1, Stamp(2107, 6, 10, 12, 15),
       "A.B                1    Jun 10,2107    12:15a   H A"},
      {"late evening", "A", "B", 0x24, 1, Stamp(1980, 11, 1, 23, 15),
       "A.B                1    Nov 01,1980    11:15p    SA"},
      {"nine digits", "BIG", "BIN", 0x27, 123456789, Stamp(1996, 7, 4, 13, 0),
       "BIG.BIN     12345678    Jul 04,1996     1:00p  RHSA"},
      {"a month of 13", "A", "", 0x00, 0, Stamp(1990, 13, 9, 8, 5), "A                  0    09,1990     8:05a      "},
  };
  Pick.ShowLong = true;
  for (const Case& c : cases) {
    // The entries are freed first because Pick holds the links to them; resetting it earlier would
    // lose the nodes.
    FreeEntries();
    Pick = PickerState{};
    Pick.ShowLong = true;
    Add(c.name, c.extension, c.attributes, c.size, c.stamp);
    EXPECT_EQ(std::string(FormatEntry(1).View()), c.line) << c.what;
  }
}

// Eight characters of name, a dot and three of extension make the twelve; anything shorter is
// filled with spaces.
TEST_F(EntryFormat, TheShortCellIsTheNameInTwelveCharacters) {
  Add("FOO", "KRV");
  Add("README", "");
  Add("..", "", DosDirectory);
  Add("ABCDEFGH", "TXT");
  EXPECT_EQ(FormatEntry(1), "FOO.KRV     ");
  EXPECT_EQ(FormatEntry(2), "README      ") << "no dot without an extension";
  EXPECT_EQ(FormatEntry(3), "..          ");
  EXPECT_EQ(FormatEntry(4), "ABCDEFGH.TXT");
}

}  // namespace
