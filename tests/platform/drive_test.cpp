// The DOS layer over a drive of the test's own: the 8.3 names, aliases,
// search order, attributes, stamps and error codes come from the layer,
// whatever drive stands behind C:, and each fault of a drive reaches the
// program as its DOS code.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/dos_services.h"
#include "platform/seam/drive.h"

namespace {

// The described size and the bytes are kept apart, so a test can claim a size of billions without
// storing them.
struct MemoryEntry {
  DriveEntry entry;
  std::string bytes;
};

// Files and directories in a map by drive path; every call can be made to
// fail with a fault of the test's choosing.
class MemoryDrive final : public Drive {
 public:
  // Adds this one path and not its parents; a nested directory needs its parents added as well.
  void Directory(const std::string& path) { entries[path].entry.directory = true; }
  // The size is taken from the bytes and overrides the one in the entry passed in.
  void File(const std::string& path, const std::string& bytes, DriveEntry entry = {}) {
    entry.size = bytes.size();
    entries[path] = {entry, bytes};
  }

  bool List(const std::string& directory, std::vector<std::string>& names) override {
    names.clear();
    const std::string prefix = directory.empty() ? "" : directory + "/";
    // Picks direct children: the path must start with the prefix and have no further slash after
    // it. Listing the root gives Pack but not Pack/inner.krv, which shows up as inner.krv when
    // Pack is listed.
    for (const auto& [path, found] : entries)
      if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos)
        names.push_back(path.substr(prefix.size()));
    // The root has no entry in the map, so the empty path is accepted separately; an unknown
    // directory reports false.
    return directory.empty() || entries.count(directory);
  }
  bool Exists(const std::string& path) override { return entries.count(path) != 0; }
  bool Describe(const std::string& path, DriveEntry& entry) override {
    // The root is the empty path and isn't stored, so its description is made up here.
    if (path.empty()) {
      entry = DriveEntry{};
      entry.directory = true;
      return true;
    }
    const auto it = entries.find(path);
    if (it == entries.end()) return false;
    entry = it->second.entry;
    return true;
  }
  DriveFault Open(const std::string& path, DriveAccess, std::unique_ptr<DriveFile>& file) override {
    if (openFault != DriveFault::None) return openFault;
    const auto it = entries.find(path);
    if (it == entries.end()) return DriveFault::NotFound;
    // The file refers to the bytes inside the map instead of copying them, so writes show in
    // entries at once. Adding other entries to a std::map doesn't move this one, so files already
    // open stay valid.
    file = std::make_unique<MemoryFile>(*this, it->second.bytes);
    return DriveFault::None;
  }
  DriveFault Create(const std::string& path, std::unique_ptr<DriveFile>& file) override {
    if (openFault != DriveFault::None) return openFault;
    // Replaces an entry of the same name with an empty one, which is how create empties an
    // existing file.
    entries[path] = {};
    file = std::make_unique<MemoryFile>(*this, entries[path].bytes);
    return DriveFault::None;
  }

  // Keys are paths from the root with forward slashes and no leading slash, spelled exactly as the
  // drive has them: matching without regard to case is left to the DOS layer.
  std::map<std::string, MemoryEntry> entries;
  // None lets calls work normally; other values are returned by the matching call until the test
  // resets them. This one covers both Open and Create.
  DriveFault openFault = DriveFault::None;
  DriveFault readFault = DriveFault::None;
  DriveFault writeFault = DriveFault::None;
  DriveFault closeFault = DriveFault::None;

 private:
  // Keeps no position of its own: reads and writes are told their offset. Faults are looked up in
  // the drive at the time of the call, so one set after the file was opened still takes effect.
  class MemoryFile final : public DriveFile {
   public:
    MemoryFile(MemoryDrive& drive, std::string& bytes) : drive_(drive), bytes_(bytes) {}
    DriveFault ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count,
                      std::uint32_t& got) override {
      // Set before the fault is checked, so a failed read reports zero bytes.
      got = 0;
      if (drive_.readFault != DriveFault::None) return drive_.readFault;
      if (offset < bytes_.size())
        got = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, bytes_.size() - offset));
      // Clamping the offset keeps the pointer within the string when reading past the end, where
      // got is 0 and nothing is copied.
      std::memcpy(buffer, bytes_.data() + std::min<std::uint64_t>(offset, bytes_.size()), got);
      return DriveFault::None;
    }
    DriveFault WriteAt(std::uint64_t offset, const void* buffer, std::uint32_t count) override {
      if (drive_.writeFault != DriveFault::None) return drive_.writeFault;
      // Writing past the end fills the gap with zero bytes: one byte written at 8 into a file of 6
      // makes it 9 long, with zeros at 6 and 7.
      if (bytes_.size() < offset + count) bytes_.resize(offset + count, '\0');
      std::memcpy(bytes_.data() + offset, buffer, count);
      return DriveFault::None;
    }
    DriveFault Size(std::uint64_t& size) override {
      size = bytes_.size();
      return DriveFault::None;
    }
    // Writes have already reached the map, so there is nothing to flush; the fault stands in for a
    // drive that notices a lost write at closing.
    DriveFault Close() override { return drive_.closeFault; }

   private:
    MemoryDrive& drive_;
    std::string& bytes_;
  };
};

class DosOverADrive : public ::testing::Test {
 protected:
  // The drive is put in place before DOS starts, so each test begins with a DOS that has this
  // drive behind C:.
  void SetUp() override {
    UseDrive(drive_);
    StartDos();
  }
  void TearDown() override { StartDos(); }  // no handle left on this drive

  // Every match of a search, as "NAME attributes size date time" (hex).
  static std::vector<std::string> Search(const std::string& pattern, std::uint8_t attributes) {
    std::vector<std::string> found;
    DosSearch search;
    for (DosError e = DosFindFirst(pattern, attributes, search); e == DosOk;
         e = DosFindNext(search)) {
      char line[64];
      std::snprintf(line, sizeof line, "%s %02X %d %04X %04X",
                    std::string(search.found.name.View()).c_str(), search.found.attributes,
                    search.found.size, search.found.stamp >> 16, search.found.stamp & 0xFFFF);
      found.push_back(line);
    }
    return found;
  }

  // Open files refer to this object. It outlives TearDown, whose restart of DOS drops them before
  // the drive is destroyed.
  MemoryDrive drive_;
};

// Passes the date on unchecked, so years DOS can't express reach the layer under test. The size is
// left for File to fill in.
DriveEntry Stamped(int year, int month, int day, int hour, int minute, int second,
                   bool readOnly = false) {
  DriveEntry entry;
  entry.modified = {year, month, day, hour, minute, second};
  entry.readOnly = readOnly;
  return entry;
}

TEST_F(DosOverADrive, NamesAttributesAndStampsComeFromTheDosLayer) {
  drive_.File("long piece name.ans", "long", Stamped(1996, 4, 12, 23, 59, 59));
  drive_.File("Night.Krv", "night", Stamped(1979, 12, 31, 23, 59, 59, true));
  drive_.File(".hidden.krv", "h", Stamped(2200, 1, 1, 0, 0, 0));
  drive_.Directory("Pack");
  drive_.File("Pack/inner.krv", "inner", Stamped(1980, 1, 1, 0, 0, 1));
  DriveEntry huge = Stamped(2107, 12, 31, 23, 59, 58);
  drive_.File("huge.krv", "", huge);
  // Set afterwards, because File has just made the size 0 to match the empty contents.
  drive_.entries["huge.krv"].entry.size = 5'000'000'000;

  // The last two columns are the packed date and time. 208C is year 16 from 1980, month 4, day 12;
  // BF7D is 23:59 with 29 two-second steps. Both limits appear: FF9F for the end of 2107 and 0021
  // for 1 January 1980.
  EXPECT_EQ(Search("*.*", 0x37),
            (std::vector<std::string>{
                "HIDDEN~1.KRV 22 1 FF9F BF7D",  // after 2107: its last stamp; hidden by its dot
                "HUGE.KRV 20 2147483647 FF9F BF7D",  // the size held at the largest DOS size
                "LONGPI~1.ANS 20 4 208C BF7D",       // 1996-04-12 23:59:58, two-second steps
                "NIGHT.KRV 21 5 0021 0000",          // before 1980: its first day; read-only
                "PACK 10 0 0021 0000"}));
  // One second past midnight halves to 0, so the time is 0000.
  EXPECT_EQ(Search("PACK\\*.KRV", 0x21), (std::vector<std::string>{"INNER.KRV 20 5 0021 0000"}));
  // Compares the first seven characters and leaves the stamp out, since Pack was added without a
  // date.
  EXPECT_EQ(Search("PACK\\*.*", 0x10).front().substr(0, 7), ". 10 0 ")
      << "a subdirectory lists itself first";

  DosHandle handle;
  // The map has no entry for .. and none in this spelling, so the layer must resolve both before
  // it asks the drive for "long piece name.ans".
  ASSERT_EQ(DosOpen("c:\\pack\\..\\longpi~1.ans", DosAccess::Read, handle), DosOk);
  char bytes[8] = {};
  std::uint32_t got = 0;
  EXPECT_EQ(DosRead(handle, bytes, sizeof bytes, got), DosOk);
  EXPECT_EQ(std::string(bytes, got), "long");
  EXPECT_EQ(DosClose(handle), DosOk);
  EXPECT_EQ(DosOpen("PACK\\NOWHERE.KRV", DosAccess::Read, handle), DosFileNotFound);
  EXPECT_EQ(DosOpen("NOWHERE\\INNER.KRV", DosAccess::Read, handle), DosPathNotFound);
}

TEST_F(DosOverADrive, ThePositionIsTheDosLayersOwn) {
  DosHandle handle;
  ASSERT_EQ(DosCreate("NEW.APP", handle), DosOk);
  EXPECT_EQ(DosWrite(handle, "header", 6), DosOk);
  std::uint32_t position = 0;
  // The file holds 6 bytes, and seeking past the end is allowed: the position becomes 8 while the
  // size stays the same until something is written.
  EXPECT_EQ(DosSeek(handle, 2, DosSeekFrom::End, position), DosOk);
  EXPECT_EQ(position, 8u);
  EXPECT_EQ(DosWrite(handle, "!", 1), DosOk);
  // The write left the position at 9, so this goes back to 6, the first byte of the gap.
  EXPECT_EQ(DosSeek(handle, -3, DosSeekFrom::Current, position), DosOk);
  EXPECT_EQ(position, 6u);
  // 6 - 7 is below zero. 25 is the DOS code for a seek error.
  EXPECT_EQ(DosSeek(handle, -7, DosSeekFrom::Current, position), 25) << "before the start";
  char bytes[8] = {};
  std::uint32_t got = 0;
  EXPECT_EQ(DosRead(handle, bytes, sizeof bytes, got), DosOk);
  // The length is given because the zero bytes would otherwise end the string at once; the same
  // goes for the 9 below.
  EXPECT_EQ(std::string(bytes, got), std::string("\0\0!", 3))
      << "the failed seek left it where it was";
  std::uint32_t size = 0;
  EXPECT_EQ(DosFileSize(handle, size), DosOk);
  EXPECT_EQ(size, 9u);
  EXPECT_EQ(DosClose(handle), DosOk);
  EXPECT_EQ(drive_.entries["NEW.APP"].bytes, std::string("header\0\0!", 9))
      << "created under its DOS name";
}

TEST_F(DosOverADrive, EachFaultOfTheDriveIsItsDosCode) {
  drive_.File("ART.KRV", "art");
  drive_.Directory("PACK");
  struct Case {
    const char* what;
    // A pointer to member lets a row name the fault it sets, and lets the loop tell from it which
    // call has to fail.
    DriveFault MemoryDrive::*fault;
    DriveFault value;
    DosError expected;
  };
  const Case cases[] = {
      {"open: no such file", &MemoryDrive::openFault, DriveFault::NotFound, DosFileNotFound},
      {"open: no such directory", &MemoryDrive::openFault, DriveFault::NoDirectory,
       DosPathNotFound},
      {"open: no room", &MemoryDrive::openFault, DriveFault::TooManyOpen, DosTooManyOpenFiles},
      {"open: denied", &MemoryDrive::openFault, DriveFault::Denied, DosAccessDenied},
      {"read: failed", &MemoryDrive::readFault, DriveFault::ReadFailed, DosReadFault},
      {"read: denied", &MemoryDrive::readFault, DriveFault::Denied, DosAccessDenied},
      {"write: failed", &MemoryDrive::writeFault, DriveFault::WriteFailed, DosWriteFault},
      {"write: denied", &MemoryDrive::writeFault, DriveFault::Denied, DosAccessDenied},
      {"close: what was written is lost", &MemoryDrive::closeFault, DriveFault::WriteFailed,
       DosWriteFault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drive_.*c.fault = c.value;
    DosHandle handle = 0;
    // Opened for both directions, so the same handle serves the read rows and the write rows.
    const DosError opened = DosOpen("ART.KRV", DosAccess::ReadWrite, handle);
    DosError error = opened;
    if (opened == DosOk) {
      char byte;
      std::uint32_t got;
      // The fault was set before the open, which doesn't look at it, so it first shows in this
      // call.
      if (c.fault == &MemoryDrive::readFault) error = DosRead(handle, &byte, 1, got);
      if (c.fault == &MemoryDrive::writeFault) error = DosWrite(handle, "x", 1);
      // Closed after a failed read or write too, so the next row starts with no handle in use.
      const DosError closed = DosClose(handle);
      if (c.fault == &MemoryDrive::closeFault) error = closed;
    }
    EXPECT_EQ(error, c.expected);
    // Reset so that a row never meets the fault of the row before it.
    drive_.*c.fault = DriveFault::None;
  }

  DosHandle handle = 0;
  // The same fault means file not found when opening, as in the table. A file about to be created
  // can't be missing, so here it has to mean the directory.
  drive_.openFault = DriveFault::NotFound;
  EXPECT_EQ(DosCreate("PACK\\NEW.APP", handle), DosPathNotFound)
      << "the file is being made: its directory is gone";
  drive_.openFault = DriveFault::Denied;
  EXPECT_EQ(DosCreate("NEW.APP", handle), DosAccessDenied);
  drive_.openFault = DriveFault::None;
  // The drive would accept this path, as its Create doesn't look at parents, so the refusal comes
  // from the DOS layer.
  EXPECT_EQ(DosCreate("NOWHERE\\NEW.APP", handle), DosPathNotFound);
  EXPECT_EQ(DosClose(5), DosInvalidHandle) << "nothing is left open";
}

}  // namespace
