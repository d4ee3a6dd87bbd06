#pragma once
// The DOS services of drive C: (the drive put in place with UseDrive, the
// host directory the program was started in): files by handle, the directory search, the current directory,
// the free-memory budget and the run-time error report. Names are 8.3 in
// capitals; results are DOS error codes, 0 for success.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/counted_string.h"

using DosError = std::uint16_t;
using DosHandle = std::uint16_t;

inline constexpr DosError DosOk = 0;
inline constexpr DosError DosFileNotFound = 2;
inline constexpr DosError DosPathNotFound = 3;
inline constexpr DosError DosTooManyOpenFiles = 4;
inline constexpr DosError DosAccessDenied = 5;
inline constexpr DosError DosInvalidHandle = 6;
inline constexpr DosError DosInvalidDrive = 15;
inline constexpr DosError DosNoMoreFiles = 18;
inline constexpr DosError DosReadFault = 100;   // a read failed without a DOS code
inline constexpr DosError DosWriteFault = 101;  // a write failed (disk full, I/O error)

inline constexpr std::uint8_t DosReadOnly = 0x01;
inline constexpr std::uint8_t DosHidden = 0x02;
inline constexpr std::uint8_t DosSystem = 0x04;
inline constexpr std::uint8_t DosDirectory = 0x10;
inline constexpr std::uint8_t DosArchive = 0x20;

enum class DosAccess { Read, Write, ReadWrite };
enum class DosSeekFrom { Start, Current, End };

// No file open on drive C:, the free-memory budget the machine was powered
// on with (bytes; 64 MiB unless the host set it).
void StartDos();

// Opened for writing, a link under the name is refused with DosAccessDenied.
DosError DosOpen(std::string_view path, DosAccess access, DosHandle& handle);
// Creates the file, or empties it if it exists; open for reading and writing.
// A link under the name, or a file that has a second name, is refused with
// DosAccessDenied.
DosError DosCreate(std::string_view path, DosHandle& handle);
DosError DosRead(DosHandle handle, void* buffer, std::uint32_t count, std::uint32_t& got);
// A write that cannot place every byte fails.
DosError DosWrite(DosHandle handle, const void* buffer, std::uint32_t count);
// A position before the start of the file fails and leaves it where it was.
DosError DosSeek(DosHandle handle, std::int32_t offset, DosSeekFrom from, std::uint32_t& position);
DosError DosFileSize(DosHandle handle, std::uint32_t& size);
DosError DosClose(DosHandle handle);

struct DosDirEntry {
  CountedString<12> name;
  std::string driveName;  // the name the drive gives it, which DOS never shows
  std::uint8_t attributes = 0;
  std::uint32_t stamp = 0;  // packed DOS time (low word) and date (high word)
  std::int32_t size = 0;
};

// The drive's own name of the last component of a DOS path (the host's
// name, or the archive entry's, however long), for a path that exists.
DosError DosDriveName(std::string_view path, std::string& name);

// The match at hand, and those still to come.
struct DosSearch {
  DosDirEntry found;
  std::vector<DosDirEntry> matches;
  std::size_t next = 0;
};

// The first entry of the directory that matches the pattern's name part by
// the DOS wildcard rules and whose hidden, system and directory bits are all
// in attributes. DosNoMoreFiles when there is none.
DosError DosFindFirst(std::string_view pattern, std::uint8_t attributes, DosSearch& search);
DosError DosFindNext(DosSearch& search);

// Drive 0 is the current drive, 1 A:, 2 B:, 3 C:. "C:\" at the root, else
// without a closing backslash ("C:\ART").
DosError DosCurrentDirectory(std::uint8_t drive, CountedString<80>& directory);

// The free-memory budget, charged for what the programs keep on the heap.
std::uint32_t DosFreeMemory();
// False, and nothing taken, when the budget is short.
bool DosTakeMemory(std::uint32_t bytes);
void DosReturnMemory(std::uint32_t bytes);

// Where a failed operation stands in the program, for the report.
struct CodeLocation {
  std::uint16_t segment, offset;
};

// "Runtime error NNN at SSSS:OOOO." on a line of its own, on the screen and,
// once the host terminal is back, on standard error after the program's name
// and followed by what failed ("program: Runtime error 002 at 1F3A:0042.
// (C:\FOO.KRV: no such file)"); the run ends with the error code. Nothing
// else is restored.
[[noreturn]] void RunError(DosError code, CodeLocation where);

// The last failed file call of the run as "NAME: reason", the name as the
// program gave it and the reason in the host's words; "" when none failed.
const std::string& DosFailure();

// The report for an operation that failed; nothing when it succeeded.
inline void CheckDos(DosError error, CodeLocation where) {
  if (error != DosOk) RunError(error, where);
}
