#pragma once
// The disk behind drive C:, as the DOS layer needs it: list a directory,
// describe an entry, open or create a file and read, write and size it.
// Paths are the drive's own names relative to its root, "/" between them
// and "" for the root itself; the DOS rules (8.3 names and aliases,
// wildcards, attributes, error codes) stay above, in the DOS layer, so that
// every drive gets them alike.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class DriveFault {
  None,
  NotFound,     // no such file
  NoDirectory,  // a directory on the way is missing or is not one
  TooManyOpen,  // the host has no room for another open file
  Denied,       // not allowed, or not a regular file
  ReadFailed,
  WriteFailed,
};

// Local time, as the host keeps it.
struct DriveStamp {
  int year = 1980, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

struct DriveEntry {
  bool directory = false;
  bool readOnly = false;  // a file the program may not write
  std::uint64_t size = 0;
  DriveStamp modified;
};

enum class DriveAccess { Read, Write, ReadWrite };

// An open file. The DOS layer keeps the position and passes it each time.
class DriveFile {
 public:
  virtual ~DriveFile() = default;
  // Up to count bytes from offset; fewer only at the end of the file.
  virtual DriveFault ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count,
                            std::uint32_t& got) = 0;
  // All count bytes at offset, or a fault.
  virtual DriveFault WriteAt(std::uint64_t offset, const void* buffer, std::uint32_t count) = 0;
  virtual DriveFault Size(std::uint64_t& size) = 0;
  // The end of the file's use; what was written is kept by now or the
  // fault says it was not. Called once, last.
  virtual DriveFault Close() = 0;
};

class Drive {
 public:
  virtual ~Drive() = default;
  // Every name in the directory but "." and "..", in the drive's order.
  // False when it cannot be read.
  virtual bool List(const std::string& directory, std::vector<std::string>& names) = 0;
  // An entry of this name is there, whatever it is.
  virtual bool Exists(const std::string& path) = 0;
  // A regular file or a directory; false for anything else or nothing.
  virtual bool Describe(const std::string& path, DriveEntry& entry) = 0;
  // An existing regular file.
  virtual DriveFault Open(const std::string& path, DriveAccess access,
                          std::unique_ptr<DriveFile>& file) = 0;
  // A new file, open for reading and writing, that takes the place of
  // whatever file had the name only when it is closed: until then the old
  // file stays, and a file never closed leaves it as it was.
  virtual DriveFault Create(const std::string& path, std::unique_ptr<DriveFile>& file) = 0;
};

// Drive C:, put in place before StartDos; it outlives the run.
void UseDrive(Drive& drive);

Drive& TheDrive();

// The host's words for the last fault a drive or its files gave ("No space
// left on device"): a drive tells it as it returns the fault, and the
// run-time error report names it.
void TellDriveFault(std::string reason);
const std::string& LastDriveFault();
