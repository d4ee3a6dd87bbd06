// Art mode's drives: the files of a command line under numbered 8.3 names,
// and an archive; both read-only.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/host/drives/archive_drive.h"
#include "platform/host/drives/archive_reader.h"
#include "platform/host/drives/directory_drive.h"
#include "platform/host/drives/file_list_drive.h"
#include "tests/support/archive_writer.h"
#include "tests/support/program_run.h"

namespace {

// The name is the index plus one, then up to three characters of the extension in capitals.
// Characters such as - and _ are dropped before the cut, so "a-n_s" gives ANS. Only a dot in the
// last part of the path counts, and with nothing after it the name has no dot either.
TEST(FileListDrive, NamesKeepTheOrderAndTheExtension) {
  const struct {
    std::size_t index;
    const char* path;
    const char* name;
  } cases[] = {
      {0, "/art/piece.ans", "1.ANS"},
      {1, "logo.KRV", "2.KRV"},
      {9, "a/b/c.ansi", "10.ANS"},
      {2, "README", "3"},
      {3, "dir.d/file", "4"},
      {4, ".hidden", "5.HID"},
      {5, "pack.tar.gz", "6.GZ"},
      {6, "odd.a-n_s", "7.ANS"},
      {7, "end.", "8"},
      {99999, "x.asc", "100000.ASC"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileListDrive::NameOf(c.index, c.path), c.name) << c.path;
}

TEST(FileListDrive, HoldsOnlyItsFilesAndWritesNothing) {
  TempDir dir;
  // Both files are called a.ans on the host; their numbers keep them apart on the drive.
  const std::string a = dir.Path() + "/a.ans", b = dir.Path() + "/sub/a.ans";
  std::filesystem::create_directories(dir.Path() + "/sub");
  WriteFileBytes(a, "first");
  WriteFileBytes(b, "second");
  FileListDrive drive({a, b});
  std::vector<std::string> names;
  ASSERT_TRUE(drive.List("", names));
  EXPECT_EQ(names, (std::vector<std::string>{"1.ANS", "2.ANS"}));
  // The folder exists on the host, but the drive is flat and has no directory except its root.
  EXPECT_FALSE(drive.List("sub", names));
  DriveEntry entry;
  ASSERT_TRUE(drive.Describe("2.ANS", entry));
  EXPECT_EQ(entry.size, 6u);
  EXPECT_TRUE(entry.readOnly);
  // A host name does not work on the drive, only the numbered one.
  EXPECT_FALSE(drive.Exists("a.ans"));
  std::unique_ptr<DriveFile> file;
  EXPECT_EQ(drive.Open("2.ANS", DriveAccess::ReadWrite, file), DriveFault::Denied);
  EXPECT_EQ(drive.Create("3.ANS", file), DriveFault::Denied);
  ASSERT_EQ(drive.Open("2.ANS", DriveAccess::Read, file), DriveFault::None);
  char bytes[8];
  std::uint32_t got;
  // The buffer is larger than the file; a short read is no fault, and got says how many bytes
  // came.
  ASSERT_EQ(file->ReadAt(0, bytes, sizeof bytes, got), DriveFault::None);
  EXPECT_EQ(std::string(bytes, got), "second");
  file->Close();
}

// A file over the limit keeps its listed size but opens as a line of text saying why it is not
// played.
TEST(ArchiveDrive, IsReadOnlyAndOpensARefusedFileAsItsReason) {
  TempDir dir;
  const std::string zip = dir.Path() + "/pack.zip";
  WriteFileBytes(zip,
                 ArchiveBytes(
                     {{"A.ANS", "art"}, {"BIG.ANS", std::string(2000, 'b')}, {"SUB/", "", true}}));
  std::unique_ptr<DriveFile> host;
  ASSERT_EQ(OpenHostFile(zip, host), DriveFault::None);
  ArchiveLimits limits;
  limits.entryBytes = 1000;
  auto reader = std::make_unique<ArchiveReader>(HostFileSource(std::move(host)), limits);
  std::string why;
  // The reader must be opened while the test still holds it, since the drive takes it over below.
  ASSERT_EQ(reader->Open(why), ArchiveOpening::Opened) << why;
  ArchiveDrive drive(std::move(reader));
  DriveEntry entry;
  ASSERT_TRUE(drive.Describe("", entry));
  EXPECT_TRUE(entry.directory);
  ASSERT_TRUE(drive.Describe("BIG.ANS", entry));
  EXPECT_EQ(entry.size, 2000u);
  EXPECT_TRUE(entry.readOnly);
  // The writer's default time, 820454400, is the start of 1996 in UTC.
  EXPECT_EQ(entry.modified.year, 1996);
  std::unique_ptr<DriveFile> file;
  EXPECT_EQ(drive.Open("A.ANS", DriveAccess::Write, file), DriveFault::Denied);
  // A directory is there but cannot be opened as a file, so it is denied, unlike a name that is
  // not found.
  EXPECT_EQ(drive.Open("SUB", DriveAccess::Read, file), DriveFault::Denied);
  EXPECT_EQ(drive.Open("NONE.ANS", DriveAccess::Read, file), DriveFault::NotFound);
  EXPECT_EQ(drive.Create("NEW.ANS", file), DriveFault::Denied);
  ASSERT_EQ(drive.Open("BIG.ANS", DriveAccess::Read, file), DriveFault::None);
  // The length is asked of the open file, as the entry's 2000 is that of the refused content and
  // not of the reason read here.
  std::uint64_t size;
  ASSERT_EQ(file->Size(size), DriveFault::None);
  std::string line(size, '\0');
  std::uint32_t got;
  ASSERT_EQ(file->ReadAt(0, line.data(), static_cast<std::uint32_t>(size), got), DriveFault::None);
  EXPECT_EQ(line.rfind("Not played: ", 0), 0u) << line;
  EXPECT_EQ(file->WriteAt(0, "x", 1), DriveFault::Denied);
}

}  // namespace
