/*
 * Checks the rules that turn host file names into 8.3 DOS names and match them against wildcards.
 * AssignShortNames takes a whole directory listing and returns a vector in the same order, so
 * results are compared by position. The bulk test feeds its output back through IsShortName, tying
 * the two functions together.
 */
#include "platform/dos/dos_names.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

TEST(DosNames, ShortNamesAreEightDotThreeOfAllowedCharacters) {
  // Lower case passes too, although assigned names come out in capitals; abcdefgh.krv fills both
  // limits, 8 and 3.
  for (const char* name : {"A", "A.KRV", "abcdefgh.krv", "X_1-2~3.!#$", "README", "{}.()"})
    EXPECT_TRUE(IsShortName(name)) << name;
  // Among the refusals are a base of nine, an extension of four, a second dot, a dot with nothing
  // after it, and bytes outside printable ASCII.
  for (const char* name : {"", ".", "..", ".hidden", "abcdefghi.krv", "a.krvx", "a.b.c", "a b.krv",
                           "a.", "a+b.krv", "a;b", "caf\xC3\xA9.krv", "tab\t.krv", "a[1].krv"})
    EXPECT_FALSE(IsShortName(name)) << name;
}

TEST(DosNames, OtherNamesGetStableAliases) {
  // A.KRV and a.krv want the same name, and the one already in capitals gets it; b.Krv has no
  // rival and needs no number. The two bytes of the accented letter become two underscores, and a
  // name of dots alone falls back to _~1.
  const std::vector<std::string> host = {
      "long name file.krv",
      "A.KRV",
      "a.krv",
      "many.dots.in.it.ans",
      "caf\xC3\xA9.krv",
      "longname-two.krv",
      ".hidden",
      "b.Krv",
      "\x01\x02.x",
      "LONGNA~1.KRV",
      "...",
  };
  const std::vector<std::string> dos = AssignShortNames(host);
  const std::vector<std::string> expected = {
      "LONGNA~2.KRV",  // the real 8.3 name LONGNA~1.KRV keeps its own
      "A.KRV",        "A~1.KRV", "MANYDO~1.ANS", "CAF__~1.KRV",  "LONGNA~3.KRV",
      "HIDDEN~1",     "B.KRV",   "__~1.X",       "LONGNA~1.KRV", "_~1",
  };
  EXPECT_EQ(dos, expected);

  // The listing is reversed going in and the result reversed coming out, so positions line up with
  // expected again.
  std::vector<std::string> reversed(host.rbegin(), host.rend());
  std::vector<std::string> again = AssignShortNames(reversed);
  EXPECT_EQ(std::vector<std::string>(again.rbegin(), again.rend()), expected)
      << "the order a directory lists its names in changes nothing";
}

TEST(DosNames, NamesGivenEarlierStayWithTheirFilesAndNewOnesTakeTheFirstFreeNumber) {
  // Maps host name to DOS name. Numbers 1 and 3 are taken, so the two new long names get 2 and 4;
  // gone.krv has no file in the listing and yields no output.
  const std::map<std::string, std::string> given = {{"longfilename01.krv", "LONGFI~1.KRV"},
                                                    {"longfilename03.krv", "LONGFI~3.KRV"},
                                                    {"readme.txt", "README.TXT"},
                                                    {"gone.krv", "GONE.KRV"}};
  const std::vector<std::string> host = {"longfilename00.krv", "longfilename01.krv",
                                         "longfilename03.krv", "longfilename02.krv",
                                         "README.TXT",         "readme.txt"};
  const std::vector<std::string> expected = {"LONGFI~2.KRV", "LONGFI~1.KRV", "LONGFI~3.KRV",
                                             "LONGFI~4.KRV", "README~1.TXT", "README.TXT"};
  EXPECT_EQ(AssignShortNames(host, given), expected)
      << "a name given keeps it, even from a valid 8.3 name added later that sorts first";
}

TEST(DosNames, ManyCollidingNamesShortenTheBaseToFitTheNumber) {
  std::vector<std::string> host;
  // Numbers run past 10000, so the base shrinks from six letters to two: ANIMAT~1 and AN~10000 are
  // both eight characters.
  for (int i = 0; i < 10500; ++i) host.push_back("animation number " + std::to_string(i) + ".krv");
  const std::vector<std::string> dos = AssignShortNames(host);
  std::set<std::string> unique(dos.begin(), dos.end());
  EXPECT_EQ(unique.size(), host.size());
  for (const std::string& name : dos) EXPECT_TRUE(IsShortName(name)) << name;
  EXPECT_TRUE(unique.count("ANIMAT~1.KRV"));
  EXPECT_TRUE(unique.count("ANIMA~10.KRV"));
  EXPECT_TRUE(unique.count("ANIM~100.KRV"));
  EXPECT_TRUE(unique.count("ANI~1000.KRV"));
  EXPECT_TRUE(unique.count("AN~10000.KRV"));
}

TEST(DosNames, WildcardsMatchThePaddedNameAndExtensionSeparately) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // Short fields act as if padded with blanks, which ? accepts, so A?.KRV matches A.KRV. A star
  // fills the rest of its field and what follows it there is ignored, so A*B matches AXX. Overlong
  // fields are cut, and a pattern without an extension demands a blank one.
  const Case cases[] = {
      {"*.KRV", "A.KRV", true},
      {"*.krv", "A.KRV", true},
      {"*.KRV", "A.KR", false},
      {"*.KRV", "README", false},
      {"A?.KRV", "A.KRV", true},
      {"A?.KRV", "AB.KRV", true},
      {"A?.KRV", "ABC.KRV", false},
      {"*.*", "README", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*.KRV", "..", false},
      {"*", "README", true},
      {"*", "A.KRV", false},
      {"????????.???", "ABCDEFGH.KRV", true},
      {"A*.K*", "ABC.KRV", true},
      {"A*B.KRV", "AXX.KRV", true},
      {"*A.KRV", "B.KRV", true},
      {"ABCDEFGHIJ.KRV", "ABCDEFGH.KRV", true},
      {"A.KRVX", "A.KRV", true},
      {"", "A", false},
      {"A.B.C", "A.B", true},
      {"?.*", "AB", false},
      {"LONGNA~1.KRV", "LONGNA~1.KRV", true},
      {"*.?", "A", true},
      {"*.?", "A.BC", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

}  // namespace
