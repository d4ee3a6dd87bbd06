/*
 * Reads and writes a byte string that others may hold too, so a change made through one open file
 * shows in the rest. Both pointers lead to the same string, and a null writable_ is what makes a
 * file read only.
 */
#include "platform/host/drives/memory_file.h"

#include <algorithm>
#include <cstring>

MemoryFile::MemoryFile(std::shared_ptr<const std::string> bytes) : bytes_(std::move(bytes)) {}

// bytes_ copies the pointer before writable_ moves it away, which relies on the order the members
// are declared in.
MemoryFile::MemoryFile(std::shared_ptr<std::string> bytes, std::function<void()> wrote,
                       std::function<void()> closedAfterWriting)
    : bytes_(bytes),
      writable_(std::move(bytes)),
      wrote_(std::move(wrote)),
      closedAfterWriting_(std::move(closedAfterWriting)) {}

DriveFault MemoryFile::ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count,
                              std::uint32_t& got) {
  const std::uint64_t size = bytes_->size();
  // With 10 bytes held, reading 5 from offset 8 gets 2; from offset 10 on it gets 0, without a
  // fault.
  got = offset >= size ? 0
                       : static_cast<std::uint32_t>(std::min<std::uint64_t>(count, size - offset));
  if (got) std::memcpy(buffer, bytes_->data() + offset, got);
  return DriveFault::None;
}

DriveFault MemoryFile::WriteAt(std::uint64_t offset, const void* buffer, std::uint32_t count) {
  if (!writable_) return DriveFault::Denied;
  if (offset + count > writable_->max_size()) return DriveFault::WriteFailed;
  // Writing 4 bytes at offset 12 of a 10-byte file makes it 16 long, with bytes 10 and 11 zero.
  if (offset + count > writable_->size()) writable_->resize(offset + count);
  if (count) std::memcpy(writable_->data() + offset, buffer, count);
  changed_ = true;
  if (wrote_) wrote_();
  return DriveFault::None;
}

DriveFault MemoryFile::Size(std::uint64_t& size) {
  size = bytes_->size();
  return DriveFault::None;
}

DriveFault MemoryFile::Close() {
  if (changed_ && closedAfterWriting_) closedAfterWriting_();
  return DriveFault::None;
}
