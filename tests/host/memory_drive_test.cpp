// Drive C: in memory, as the web page has it, through the DOS services: the
// files it starts with listed and read under their DOS names, files created
// and written, the faults of missing files and directories, and every file
// written handed on, whole, when it is closed.

#include "platform/host/drives/memory_drive.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/dos/dos_services.h"
#include "tests/support/virtual_pc_fixture.h"

namespace {

std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

class MemoryDriveTest : public VirtualPcTest {
 protected:
  MemoryDriveTest()
      : drive_([this](const std::string& path, const std::string& bytes) {
          written_.emplace_back(path, bytes);
        }) {}

  void SetUp() override {
    VirtualPcTest::SetUp();
    drive_.Add("NEON.KRV", BytesOf("neon art"), {1996, 9, 1, 12, 30, 10});
    drive_.Add("ART/ROAD.KRV", BytesOf("road"), {2001, 2, 3, 4, 5, 6});
    drive_.Add("long name.txt", BytesOf("long"), {2001, 2, 3, 4, 5, 6});
    UseDrive(drive_);
    StartDos();
  }

  static std::vector<std::string> Search(const std::string& pattern) {
    std::vector<std::string> found;
    DosSearch search;
    for (DosError e = DosFindFirst(pattern, DosDirectory, search); e == DosOk;
         e = DosFindNext(search)) {
      char line[64];
      std::snprintf(line, sizeof line, "%s %02X %d %08X",
                    std::string(search.found.name.View()).c_str(), search.found.attributes,
                    search.found.size, search.found.stamp);
      found.push_back(line);
    }
    return found;
  }

  static std::string Read(const std::string& path) {
    DosHandle handle;
    EXPECT_EQ(DosOpen(path, DosAccess::Read, handle), DosOk) << path;
    std::string text(64, '\0');
    std::uint32_t got = 0;
    EXPECT_EQ(DosRead(handle, text.data(), 64, got), DosOk);
    EXPECT_EQ(DosClose(handle), DosOk);
    text.resize(got);
    return text;
  }

  MemoryDrive drive_;
  std::vector<std::pair<std::string, std::string>> written_;
};

TEST_F(MemoryDriveTest, TheFilesItStartsWithAreListedAndReadAsOnADisk) {
  // Stamps packed the DOS way: date (year - 1980, month, day) in the high
  // word, time (hour, minute, second / 2) in the low one; a directory made
  // on the way takes the stamp of the file that made it.
  EXPECT_EQ(Search("*.*"),
            (std::vector<std::string>{"ART 10 0 2A4320A3", "LONGNA~1.TXT 20 4 2A4320A3",
                                      "NEON.KRV 20 8 212163C5"}));
  EXPECT_EQ(Search("ART\\*.KRV"), (std::vector<std::string>{"ROAD.KRV 20 4 2A4320A3"}));
  EXPECT_EQ(Read("neon.krv"), "neon art");
  EXPECT_EQ(Read("C:\\ART\\ROAD.KRV"), "road");
  EXPECT_EQ(Read("LONGNA~1.TXT"), "long");
  EXPECT_TRUE(written_.empty()) << "reading hands nothing on";
  DriveEntry root;
  ASSERT_TRUE(drive_.Describe("", root));
  EXPECT_TRUE(root.directory);
  EXPECT_EQ(root.modified.year, 2001) << "the root bears the newest stamp";
}

TEST_F(MemoryDriveTest, MissingFilesAndDirectoriesAreTheirDosFaults) {
  DosHandle handle;
  EXPECT_EQ(DosOpen("NONE.KRV", DosAccess::Read, handle), DosFileNotFound);
  EXPECT_EQ(DosOpen("NONE\\ROAD.KRV", DosAccess::Read, handle), DosPathNotFound);
  EXPECT_EQ(DosOpen("NEON.KRV\\ROAD.KRV", DosAccess::Read, handle), DosPathNotFound);
  EXPECT_EQ(DosCreate("NONE\\NEW.APP", handle), DosPathNotFound);
  EXPECT_EQ(DosCreate("ART", handle), DosAccessDenied);
  EXPECT_EQ(DosOpen("ART", DosAccess::Read, handle), DosAccessDenied);
  EXPECT_TRUE(written_.empty());
}

TEST_F(MemoryDriveTest, AFileWrittenIsHandedOnWholeWhenClosed) {
  DosHandle handle;
  ASSERT_EQ(DosCreate("ARTIST.APP", handle), DosOk);
  ASSERT_EQ(DosWrite(handle, "Alias : ", 8), DosOk);
  ASSERT_EQ(DosWrite(handle, "Cinder\r\n", 8), DosOk);
  EXPECT_TRUE(written_.empty()) << "nothing until it is closed";
  ASSERT_EQ(DosClose(handle), DosOk);
  EXPECT_EQ(written_, (std::vector<std::pair<std::string, std::string>>{
                          {"ARTIST.APP", "Alias : Cinder\r\n"}}));
  EXPECT_EQ(Read("ARTIST.APP"), "Alias : Cinder\r\n");

  // Made anew, the file is emptied first; written past its end, the gap is zeros.
  ASSERT_EQ(DosCreate("artist.app", handle), DosOk);
  std::uint32_t position = 0;
  ASSERT_EQ(DosSeek(handle, 2, DosSeekFrom::Start, position), DosOk);
  ASSERT_EQ(DosWrite(handle, "x", 1), DosOk);
  ASSERT_EQ(DosClose(handle), DosOk);
  ASSERT_EQ(written_.size(), 2u);
  EXPECT_EQ(written_[1],
            (std::pair<std::string, std::string>{"ARTIST.APP", std::string("\0\0x", 3)}));
  EXPECT_EQ(Search("ARTIST.APP").size(), 1u);
}

TEST_F(MemoryDriveTest, AFileOnlyReadOrOpenedForReadingIsNotHandedOn) {
  DosHandle handle;
  ASSERT_EQ(DosOpen("NEON.KRV", DosAccess::Read, handle), DosOk);
  EXPECT_NE(DosWrite(handle, "x", 1), DosOk);
  ASSERT_EQ(DosClose(handle), DosOk);
  ASSERT_EQ(DosCreate("EMPTY.APP", handle), DosOk);
  ASSERT_EQ(DosClose(handle), DosOk);
  EXPECT_EQ(Read("NEON.KRV"), "neon art");
  EXPECT_TRUE(written_.empty()) << "a file created and closed unwritten holds nothing to hand on";
}

}  // namespace
