// The mask split, the path helpers and the entry list read from real
// directories: passes, order, attributes and the free-memory checks.

#include <gtest/gtest.h>

#include "packview/picker/entry_list.h"
#include "tests/picker/picker_fixture.h"

namespace {

using EntryList = PickerTest;

TEST_F(EntryList, TheMaskGivesTheDirectoryAndThePattern) {
  struct Case {
    const char *mask, *start, *directory, *pattern;
  };
  // "C:" without a backslash means the root and not the start directory, whereas "D:" is dropped
  // and the start directory used. A colon after two letters is no drive, so the whole text stays a
  // pattern. Patterns are cut to 12 characters, the length of an 8.3 name.
  const Case cases[] = {
      {"*.KRV", "C:\\PACK", "C:\\PACK\\", "*.KRV"},
      {"*.KRV", "C:\\", "C:\\", "*.KRV"},
      {"C:\\ART\\", "C:\\", "C:\\ART\\", "*.*"},
      {"C:*.KRV", "C:\\PACK", "C:\\", "*.KRV"},
      {"c:*.KRV", "C:\\PACK", "C:\\", "*.KRV"},
      {"D:*.KRV", "C:\\PACK", "C:\\PACK\\", "*.KRV"},
      {"ART\\*.KRV", "C:\\", "ART\\", "*.KRV"},
      {"C:\\ART\\*.KRV", "C:\\", "C:\\ART\\", "*.KRV"},
      {"\\*.KRV", "C:\\", "\\", "*.KRV"},
      {"C:\\ART\\ABCDEFGHIJKLMNOP", "C:\\", "C:\\ART\\", "ABCDEFGHIJKL"},
      {"AB:*.KRV", "C:\\", "", "AB:*.KRV"},
      {"", "C:\\", "C:\\", ""},
  };
  for (const Case& c : cases) {
    Pick.Mask = c.mask;
    Pick.StartDirectory = c.start;
    // SplitMask takes its input from Pick.Mask and Pick.StartDirectory and leaves its result in
    // Pick.Directory and Pick.NameMask, so both inputs are set anew for each case.
    SplitMask();
    EXPECT_EQ(Pick.Directory, std::string_view(c.directory)) << c.mask;
    EXPECT_EQ(Pick.NameMask, std::string_view(c.pattern)) << c.mask;
  }
}

TEST_F(EntryList, PathsGainAndLoseTheirClosingBackslash) {
  EXPECT_EQ(AddBackslash("C:\\ART"), "C:\\ART\\");
  EXPECT_EQ(AddBackslash("C:\\ART\\"), "C:\\ART\\");
  // An empty path gains a backslash and so becomes the root, while stripping an empty path leaves
  // it empty.
  EXPECT_EQ(AddBackslash(""), "\\");
  const PickerText full(std::string(80, 'A'));
  EXPECT_EQ(AddBackslash(full), full) << "a backslash that would be the 81st is lost";
  EXPECT_EQ(StripBackslash("C:\\ART\\"), "C:\\ART");
  EXPECT_EQ(StripBackslash("C:\\ART"), "C:\\ART");
  EXPECT_EQ(StripBackslash(""), "");
  EXPECT_EQ(ParentDirectory("C:\\ART\\PACK\\"), "C:\\ART\\");
  EXPECT_EQ(ParentDirectory("C:\\ART\\"), "C:\\");
  // With no backslash before the last name there is nothing to go up to, and the result is empty
  // rather than the root.
  EXPECT_EQ(ParentDirectory("ART\\"), "");
  Pick.Directory = "C:\\ART\\";
  EXPECT_EQ(SubdirectoryPath("PACK"), "C:\\ART\\PACK\\");
}

class TopDirectory : public EntryList {
 protected:
  // The entries are made in an order other than the one expected in the lists. README has no
  // extension and so falls outside *.KRV, and the name with a leading dot appears as a hidden file
  // under a short name, HIDDEN~1.KRV.
  void SetUp() override {
    EntryList::SetUp();
    Directory("TOP/SUB2");
    Directory("TOP/SUB1");
    File("TOP/B.KRV", "bb");
    File("TOP/A.KRV", "a");
    File("TOP/README", "r");
    File("TOP/.HIDDEN.KRV");
  }
};

TEST_F(TopDirectory, SubdirectoriesComeFirstThenTheFilesInEitherOrder) {
  struct Case {
    std::uint8_t mask;
    bool listDirectories, returnDirectories;
    int order;
    const char* listed;
  };
  // The bits are DOS attributes: 0x10 is directory, 0x20 archive, 0x02 hidden. Directories need
  // bit 0x10 and at least one of the two settings: 0x21 lists none although ListDirectories is on.
  // Only 0x33 has the hidden bit and brings in HIDDEN~1.KRV. Order 1 shows entries as found; order
  // 0 turns the whole list round, so that ".." comes last.
  const Case cases[] = {
      {0x31, true, false, 1, ".. SUB1 SUB2 A.KRV B.KRV"},
      {0x31, true, false, 0, "B.KRV A.KRV SUB2 SUB1 .."},
      {0x31, false, true, 1, ".. SUB1 SUB2 A.KRV B.KRV"},
      {0x10, true, false, 1, ".. SUB1 SUB2"},
      {0x31, false, false, 1, "A.KRV B.KRV"},
      {0x21, true, false, 1, "A.KRV B.KRV"},
      {0x33, false, false, 1, "A.KRV B.KRV HIDDEN~1.KRV"},
      {0xC9, false, false, 1, "A.KRV B.KRV"},
  };
  for (const Case& c : cases) {
    PickerConfig.AttributeMask = c.mask;
    PickerConfig.ListDirectories = c.listDirectories;
    PickerConfig.ReturnDirectories = c.returnDirectories;
    PickerConfig.ListOrder = static_cast<std::uint8_t>(c.order);
    Read("C:\\TOP\\", "*.KRV");
    EXPECT_EQ(Listed(), c.listed) << int(c.mask) << " " << c.listDirectories << c.returnDirectories
                                  << c.order;
    EXPECT_FALSE(OutOfMemory);
  }
}

TEST_F(TopDirectory, EntriesKeepTheSearchsDetailsAndTheirNumberInTheOrderFound) {
  // Order 2 reverses the list just as 0 does.
  PickerConfig.ListOrder = 2;
  Read("C:\\TOP\\", "*.*");
  ASSERT_EQ(Listed(), "README B.KRV A.KRV SUB2 SUB1 ..");
  const EntryNode* readme = EntryAt(1);
  EXPECT_EQ(readme->Name, "README");
  EXPECT_EQ(readme->Extension, "");
  EXPECT_EQ(readme->Index, 6) << "numbered as found, shown reversed";
  EXPECT_EQ(readme->Attributes, DosArchive);
  EXPECT_EQ(EntryAt(2)->Size, 2);
  EXPECT_EQ(EntryAt(2)->Extension, "KRV");
  EXPECT_EQ(EntryAt(6)->Name, "..");
  EXPECT_EQ(EntryAt(6)->Attributes, DosDirectory);
  // The entry found first is the head of the linked list even though it is shown last.
  EXPECT_EQ(EntryAt(6), Pick.Head);
  EXPECT_EQ(Pick.Head->Prev, nullptr);
  EXPECT_EQ(Pick.Tail->Next, nullptr);
  EXPECT_EQ(Pick.Tail->Prev->Next, Pick.Tail);
}

TEST_F(EntryList, ANodeLeftWaitingByTheDirectoryPassIsUsedNotLost) {
  // At the root the directory search gives only files, which that pass
  // skips: its node waits for the file pass.
  File("A.KRV");
  File("B.KRV");
  const std::uint32_t budget = DosFreeMemory();
  Read("C:\\", "*.KRV");
  EXPECT_EQ(Listed(), "A.KRV B.KRV");
  // The files skipped by the directory pass take no number, so counting still starts at 1.
  EXPECT_EQ(Pick.Head->Index, 1);
  EXPECT_EQ(DosFreeMemory(), budget - 2 * sizeof(EntryNode)) << "one node per entry";
  FreeEntries();
  EXPECT_EQ(DosFreeMemory(), budget) << "every node given back";

  Read("C:\\", "*.TXT");
  EXPECT_EQ(Pick.EntryCount, 0);
  FreeEntries();
  EXPECT_EQ(DosFreeMemory(), budget) << "the node that never got an entry too";
}

TEST_F(EntryList, MemoryForOnlyAFewNodesStopsThePassAfterTheLastThatFitted) {
  struct Case {
    double nodes;
    const char* listed;
  };
  for (const Case c : {Case{3, "A.KRV B.KRV C.KRV"}, {2.5, "A.KRV B.KRV"}, {1.5, ""}}) {
    // Each case needs the full memory and an empty directory again, so the fixture is set up and
    // torn down inside the loop; the checks are non-fatal, so TearDown is reached even when one
    // fails.
    SetUp();
    for (const char* name : {"A.KRV", "B.KRV", "C.KRV", "D.KRV", "E.KRV"}) File(name);
    PickerConfig.ListDirectories = false;
    // Takes all memory but the given number of nodes. Room for 3 holds three of the five files and
    // room for 2.5 holds two, but room for 1.5 lists nothing, not one. OutOfMemory is set in all
    // three cases.
    DosTakeMemory(DosFreeMemory() - static_cast<std::uint32_t>(c.nodes * sizeof(EntryNode)));
    Read("C:\\", "*.KRV");
    EXPECT_EQ(Listed(), c.listed) << c.nodes;
    EXPECT_TRUE(OutOfMemory) << c.nodes;
    TearDown();
  }
}

TEST_F(EntryList, ReadingShowsABlinkingMessageOnTheListsFirstRow) {
  WriteViewerPickerValues();
  // With no entries to draw, the message is still on the screen when Read returns and can be
  // checked there.
  Read("C:\\NOWHERE\\", "*.KRV");
  EXPECT_EQ(RowText(11), "   Reading files");
  EXPECT_EQ(AttrAt(4, 11), 0xFF) << "white on light grey, blinking";
  EXPECT_EQ(Pick.EntryCount, 0) << "a directory that does not exist lists nothing";
}

}  // namespace
