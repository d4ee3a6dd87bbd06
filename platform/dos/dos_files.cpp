/*
 * Serves DOS file calls by handle on top of the host drive. Open and create run alike: resolve the
 * path, find a free slot in a fixed table, ask the drive, then fill the slot. The other calls turn
 * the handle back into its slot and move data at a position kept there. A handle with no open file
 * returns DosInvalidHandle and leaves the failure text alone; other failures go through Failing,
 * whose text stays for DosFailure until the next one or StartDosFiles.
 */
#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "platform/dos/dos_drive.h"
#include "platform/dos/dos_services.h"
#include "platform/dos/dos_start.h"
#include "platform/seam/drive.h"

namespace {

// Handles 0-4 belong to the standard devices; DOS gives a program 20 in all.
constexpr DosHandle FirstHandle = 5;
constexpr int HandleCount = 15;
// ReasonOf has no case for this code, so a failed seek reads "failed" unless the drive left its
// own words.
constexpr DosError DosSeekError = 25;

struct OpenFile {
  std::unique_ptr<DriveFile> file;  // null for a free handle
  // Where the next read or write starts; DosSeek may put it past the end of the file.
  std::uint64_t position = 0;
  // Kept because later calls bring only a handle, and Failing needs a name to report.
  std::string name;  // as the program named it
};

OpenFile Files[HandleCount];
std::string FailureText;

// The words for a code the drive gave none for.
std::string_view ReasonOf(DosError code) {
  switch (code) {
    case DosFileNotFound:
      return "no such file";
    case DosPathNotFound:
      return "no such directory";
    case DosTooManyOpenFiles:
      return "too many open files";
    case DosAccessDenied:
      return "access denied";
    case DosInvalidHandle:
      return "not an open file";
    case DosReadFault:
      return "read failed";
    case DosWriteFault:
      return "write failed";
    default:
      return "failed";
  }
}

// A failed call, remembered for the run-time error report with the name it
// was about and the host's words for it where the drive gave them.
DosError Failing(DosError code, std::string_view name) {
  std::string reason = LastDriveFault();
  if (reason.empty()) reason = ReasonOf(code);
  if (reason[0] >= 'A' && reason[0] <= 'Z') reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
  FailureText = std::string(name) + ": " + reason;
  // Cleared once used, so that a later failure found here, such as a full table, does not repeat
  // the drive's words for this one.
  TellDriveFault({});
  return code;
}

DosError OpenError(DriveFault fault) {
  switch (fault) {
    case DriveFault::NotFound:
      return DosFileNotFound;
    case DriveFault::NoDirectory:
      return DosPathNotFound;
    case DriveFault::TooManyOpen:
      return DosTooManyOpenFiles;
    default:
      return DosAccessDenied;
  }
}

OpenFile* FileOf(DosHandle handle) {
  // Handle 5 is Files[0] and handle 19 is Files[14]; the range is checked before the table is
  // indexed.
  if (handle < FirstHandle || handle >= FirstHandle + HandleCount) return nullptr;
  OpenFile* file = &Files[handle - FirstHandle];
  return file->file ? file : nullptr;
}

OpenFile* FreeSlot() {
  for (OpenFile& file : Files)
    if (!file.file) return &file;
  return nullptr;
}

// The file the drive opened, under the first free handle.
DosError TakeHandle(OpenFile& slot, std::unique_ptr<DriveFile> file, std::string_view name,
                    DosHandle& handle) {
  slot.file = std::move(file);
  slot.position = 0;
  slot.name = name;
  // The handle comes from the slot's place in the table, so slot must be an element of Files: the
  // third gives 5 + 2 = 7.
  handle = static_cast<DosHandle>(FirstHandle + (&slot - Files));
  return DosOk;
}

}  // namespace

void StartDosFiles() {
  for (OpenFile& file : Files) {
    if (file.file) file.file->Close();
    file = OpenFile{};
  }
  FailureText.clear();
  TellDriveFault({});
}

const std::string& DosFailure() { return FailureText; }

DosError DosOpen(std::string_view path, DosAccess access, DosHandle& handle) {
  std::string drivePath;
  bool exists;
  if (const DosError error = ResolveDosFile(path, drivePath, exists)) return Failing(error, path);
  if (!exists) return Failing(DosFileNotFound, path);
  OpenFile* slot = FreeSlot();
  if (!slot) return Failing(DosTooManyOpenFiles, path);
  const DriveAccess mode = access == DosAccess::Read    ? DriveAccess::Read
                           : access == DosAccess::Write ? DriveAccess::Write
                                                        : DriveAccess::ReadWrite;
  std::unique_ptr<DriveFile> file;
  if (const DriveFault fault = TheDrive().Open(drivePath, mode, file); fault != DriveFault::None)
    return Failing(OpenError(fault), path);
  return TakeHandle(*slot, std::move(file), path, handle);
}

DosError DosCreate(std::string_view path, DosHandle& handle) {
  std::string drivePath;
  bool exists;
  if (const DosError error = ResolveDosFile(path, drivePath, exists)) return Failing(error, path);
  // Looked for before the drive is asked, so a full table creates nothing. The slot counts as free
  // until TakeHandle fills it, so a failed call has nothing to give back.
  OpenFile* slot = FreeSlot();
  if (!slot) return Failing(DosTooManyOpenFiles, path);
  std::unique_ptr<DriveFile> file;
  // The file itself would be made, so a name not found is its directory,
  // gone from under the program (docs/quirks.md).
  if (const DriveFault fault = TheDrive().Create(drivePath, file); fault != DriveFault::None)
    return Failing(fault == DriveFault::NotFound ? DosPathNotFound : OpenError(fault), path);
  return TakeHandle(*slot, std::move(file), path, handle);
}

DosError DosRead(DosHandle handle, void* buffer, std::uint32_t count, std::uint32_t& got) {
  got = 0;
  OpenFile* file = FileOf(handle);
  if (!file) return DosInvalidHandle;
  const DriveFault fault = file->file->ReadAt(file->position, buffer, count, got);
  if (fault != DriveFault::None)
    return Failing(fault == DriveFault::Denied ? DosAccessDenied : DosReadFault, file->name);
  // Moves by what was read, not by what was asked, so the next read follows on after a short one.
  file->position += got;
  return DosOk;
}

DosError DosWrite(DosHandle handle, const void* buffer, std::uint32_t count) {
  OpenFile* file = FileOf(handle);
  if (!file) return DosInvalidHandle;
  const DriveFault fault = file->file->WriteAt(file->position, buffer, count);
  if (fault != DriveFault::None)
    return Failing(fault == DriveFault::Denied ? DosAccessDenied : DosWriteFault, file->name);
  file->position += count;
  return DosOk;
}

DosError DosSeek(DosHandle handle, std::int32_t offset, DosSeekFrom from, std::uint32_t& position) {
  OpenFile* file = FileOf(handle);
  if (!file) return DosInvalidHandle;
  std::int64_t base = 0;
  if (from == DosSeekFrom::Current) base = static_cast<std::int64_t>(file->position);
  if (from == DosSeekFrom::End) {
    std::uint64_t size;
    if (file->file->Size(size) != DriveFault::None) return Failing(DosSeekError, file->name);
    base = static_cast<std::int64_t>(size);
  }
  // Summed in 64 bits, so the range check sees the true target. In a file of 100 bytes, -10 from
  // the end gives 90, while -101 gives -1 and is refused with the position unchanged.
  const std::int64_t target = base + offset;
  if (target < 0 || target > INT32_MAX) return Failing(DosSeekError, file->name);
  file->position = static_cast<std::uint64_t>(target);
  position = static_cast<std::uint32_t>(target);
  return DosOk;
}

DosError DosFileSize(DosHandle handle, std::uint32_t& size) {
  OpenFile* file = FileOf(handle);
  if (!file) return DosInvalidHandle;
  std::uint64_t bytes;
  if (file->file->Size(bytes) != DriveFault::None) return Failing(DosReadFault, file->name);
  // A larger file is reported as INT32_MAX, which is also the furthest DosSeek goes.
  size = static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, INT32_MAX));
  return DosOk;
}

DosError DosClose(DosHandle handle) {
  OpenFile* file = FileOf(handle);
  if (!file) return DosInvalidHandle;
  const DriveFault fault = file->file->Close();
  // Taken out before the slot is reset, for Failing to use. The slot is freed even when closing
  // fails, so the handle is no longer valid either way.
  const std::string name = std::move(file->name);
  *file = OpenFile{};
  return fault == DriveFault::None ? DosOk : Failing(DosWriteFault, name);
}
